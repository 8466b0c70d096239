// The text region kept inside the projection, the label's place in it and
// the rules of the projected text size.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "projection/pagefitter.h"
#include "projection/textregion.h"

#include <QTest>

Q_DECLARE_METATYPE(TextRegion)

namespace {

QString text(const TextRegion &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

} // namespace

class TstTextRegion : public QObject
{
    Q_OBJECT

private slots:
    // 1024 x 768 at 15 twips per pixel (scale 0.74) and 800 x 600 (1.0).
    void clampsRegionToProjection_data()
    {
        QTest::addColumn<int>("screenW");
        QTest::addColumn<int>("screenH");
        QTest::addColumn<float>("scale");
        QTest::addColumn<TextRegion>("region");
        QTest::addColumn<TextRegion>("expected");
        const int w1024 = 15360, h768 = 11520, w800 = 12000, h600 = 9000;
        QTest::newRow("inside") << w1024 << h768 << 0.74f << TextRegion{500, 500, 10000, 8000}
                                << TextRegion{500, 500, 10000, 8000};
        // 11520 - 900 / 0.74 = 10303.78; its top 0 keeps it inside.
        QTest::newRow("too high") << w1024 << h768 << 0.74f << TextRegion{500, 0, 10000, 12000}
                                  << TextRegion{500, 0, 10000, 10304};
        // Too high at top 500: the new height still runs past the bottom.
        QTest::newRow("too high, then past the bottom")
            << w1024 << h768 << 0.74f << TextRegion{500, 1500, 10000, 12000} << TextRegion{500, 270, 10000, 10304};
        QTest::newRow("past the right edge") << w1024 << h768 << 0.74f << TextRegion{6000, 500, 10000, 8000}
                                             << TextRegion{405, 500, 10000, 8000};
        QTest::newRow("past the bottom") << w1024 << h768 << 0.74f << TextRegion{500, 4000, 10000, 8000}
                                         << TextRegion{500, 270, 10000, 8000};
        // 15360 - 600 / 0.74 = 14549.19, then left + width is past the edge.
        QTest::newRow("too wide") << w1024 << h768 << 0.74f << TextRegion{1000, 500, 16000, 8000}
                                  << TextRegion{405, 500, 14549, 8000};
        // Exactly at the edges is inside: the tests are strictly greater.
        QTest::newRow("exactly the projection") << w1024 << h768 << 0.74f << TextRegion{0, 0, w1024, h768}
                                                << TextRegion{0, 0, w1024, h768};
        QTest::newRow("800, too high") << w800 << h600 << 1.0f << TextRegion{300, 0, 11000, 9500}
                                       << TextRegion{300, 0, 11000, 8100};
        QTest::newRow("800, too wide") << w800 << h600 << 1.0f << TextRegion{1000, 100, 12500, 8000}
                                       << TextRegion{300, 100, 11400, 8000};
        QTest::newRow("800, past right and bottom") << w800 << h600 << 1.0f << TextRegion{2000, 2000, 11000, 8000}
                                                    << TextRegion{300, 200, 11000, 8000};
    }
    void clampsRegionToProjection()
    {
        QFETCH(int, screenW);
        QFETCH(int, screenH);
        QFETCH(float, scale);
        QFETCH(TextRegion, region);
        QFETCH(TextRegion, expected);
        QCOMPARE(text(TextRegions::clamp(region, screenW, screenH, scale)), text(expected));
    }

    // The clamped values are written back into the set, for every later
    // entry with that view; a view outside the set is left alone.
    void clampWritesBackIntoTheSet()
    {
        screenGeometry().screenW = 15360;
        screenGeometry().screenH = 11520;
        screenGeometry().fontScale = 0.74f;
        viewRegions().left = {0, 500, 7000};
        viewRegions().top = {0, 0, 4000};
        viewRegions().width = {0, 10000, 10000};
        viewRegions().height = {0, 12000, 8000};
        viewRegions().justify = {0, 2, 6};
        QVERIFY(TextRegions::clampView(1));
        QVERIFY(TextRegions::clampView(2));
        QVERIFY(!TextRegions::clampView(3));
        QVERIFY(!TextRegions::clampView(-1));
        QCOMPARE(viewRegions().height[1], 10304);
        QCOMPARE(viewRegions().left[2], 405);
        QCOMPARE(viewRegions().top[2], 270);
        QCOMPARE(viewRegions().justify[2], short(6));
        QCOMPARE(TextRegions::ofView(2)->left, 405);
    }

    void alignmentOfJustifyCode()
    {
        for (short j = 0; j < 8; ++j)
            QCOMPARE(TextRegions::alignmentFor(j), short(j % 4));
    }

    void labelTopInRegion_data()
    {
        QTest::addColumn<int>("justify");
        QTest::addColumn<double>("labelHeight");
        QTest::addColumn<double>("top");
        // 6000 / 2 - 2000 / 2 + 1000 - 400
        QTest::newRow("centred") << 2 << 2000.0 << 2600.0;
        QTest::newRow("centred, odd height") << 0 << 1001.0 << 3099.5;
        QTest::newRow("code 3 is still centred") << 3 << 2000.0 << 2600.0;
        QTest::newRow("top anchored") << 6 << 2000.0 << 1000.0;
        QTest::newRow("code 4") << 4 << 5000.0 << 1000.0;
    }
    void labelTopInRegion()
    {
        QFETCH(int, justify);
        QFETCH(double, labelHeight);
        QFETCH(double, top);
        const TextRegion region{500, 1000, 9000, 6000, short(justify)};
        QCOMPARE(TextRegions::labelTop(region, labelHeight), top);
    }

    void sizeFromTheSizeBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("size");
        QTest::newRow("plain") << "40" << 40;
        QTest::newRow("leading number") << "36pt" << 36;
        QTest::newRow("half to even down") << "40.5" << 40;
        QTest::newRow("half to even up") << "41.5" << 42;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "big" << 0;
        QTest::newRow("16-bit limit") << "32767" << 32767;
    }
    void sizeFromTheSizeBox()
    {
        QFETCH(QString, box);
        QFETCH(int, size);
        QCOMPARE(TextSize::fromBox(box), std::optional<short>(short(size)));
    }

    void sizeBeyondSixteenBitsIsNone()
    {
        QVERIFY(!TextSize::fromBox("32768"));
        QVERIFY(!TextSize::fromBox("-40000"));
    }

    void arialBlackSkips44And56()
    {
        const QString black = QStringLiteral("Arial Black");
        QCOMPARE(TextSize::arialBlackUp(black, 44), short(45));
        QCOMPARE(TextSize::arialBlackUp(black, 56), short(57));
        QCOMPARE(TextSize::arialBlackUp(black, 45), short(45));
        QCOMPARE(TextSize::arialBlackDown(black, 44), short(43));
        QCOMPARE(TextSize::arialBlackDown(black, 56), short(55));
        // Only that exact name.
        QCOMPARE(TextSize::arialBlackUp(QStringLiteral("Arial"), 44), short(44));
        QCOMPARE(TextSize::arialBlackDown(QStringLiteral("arial black"), 56), short(56));
    }

    void appliedSizeIsScaled()
    {
        QCOMPARE(TextSize::applied(40, 1.0f), 40.0f);
        QVERIFY(qAbs(TextSize::applied(40, 0.74f) - 54.054f) < 0.001f);
    }
};

QTEST_APPLESS_MAIN(TstTextRegion)
#include "tst_textregion.moc"
