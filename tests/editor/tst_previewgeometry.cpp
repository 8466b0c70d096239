// The preview's placing of the title in the view's text region, the
// title's alignment, and the verse panel's stops and rows.
#include "editor/previewgeometry.h"

#include <QTest>

class TstPreviewGeometry : public QObject
{
    Q_OBJECT

private slots:
    // One view's region at two projection sizes, in the preview's space.
    void place_data()
    {
        QTest::addColumn<double>("screenW");
        QTest::addColumn<double>("screenH");
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("800 x 600") << 12000.0 << 9000.0 << QRectF(600, 450, 10800, 7470)
                                   << QRectF(768, 576, 13824, 9061.6);
        QTest::newRow("1920 x 1080") << 28800.0 << 16200.0 << QRectF(1440, 810, 25920, 13446)
                                     << QRectF(768, 576, 13824, 9061.6);
    }
    void place()
    {
        QFETCH(double, screenW);
        QFETCH(double, screenH);
        QFETCH(QRectF, region);
        QFETCH(QRectF, placed);
        const auto p = PreviewGeometry::place({region.left(), region.top(), region.width(), region.height()},
                                              screenW, screenH);
        QVERIFY(p.left && p.top && p.width && p.height);
        QCOMPARE(*p.left, placed.left());
        QCOMPARE(*p.top, placed.top());
        QCOMPARE(*p.width, placed.width());
        QVERIFY(qAbs(*p.height - placed.height()) < 1e-6);
        // On a box of 1024 x 768 pixels the space is 15 units a pixel.
        QCOMPARE(PreviewGeometry::toBox(p, QRect(), QSize(1024, 768)), QRect(51, 38, 922, 604));
    }

    // A zero projection size leaves those sides where they were.
    void zeroScreen()
    {
        const auto p = PreviewGeometry::place({600, 450, 10800, 7470}, 0, 9000);
        QVERIFY(!p.left && !p.width && p.top && p.height);
        QCOMPARE(PreviewGeometry::toBox(p, QRect(5, 6, 70, 80), QSize(1024, 768)).left(), 5);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("justify");
        QTest::addColumn<int>("alignment");
        QTest::newRow("0 left") << 0 << int(Qt::AlignLeft);
        QTest::newRow("2 centre") << 2 << int(Qt::AlignHCenter);
        QTest::newRow("5 right, top") << 5 << int(Qt::AlignRight);
        QTest::newRow("6 centre, top") << 6 << int(Qt::AlignHCenter);
    }
    void alignment()
    {
        QFETCH(int, justify);
        QFETCH(int, alignment);
        QCOMPARE(int(PreviewGeometry::alignment(justify)), alignment);
    }

    void snap_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stop");
        for (const auto &[v, s] : {std::pair{0, 0}, {9, 0}, {10, 19}, {25, 19}, {29, 19}, {30, 38}, {48, 38},
                                   {49, 57}, {50, 57}, {57, 57}, {58, 76}, {60, 76}, {76, 76}})
            QTest::addRow("%d", v) << v << s;
    }
    void snap()
    {
        QFETCH(int, value);
        QFETCH(int, stop);
        QCOMPARE(PreviewGeometry::snap(value), stop);
        QCOMPARE(PreviewGeometry::isStop(value), value == stop);
    }

    void rows()
    {
        // Chorus, bridge, ending, then verses 1 to 7.
        QCOMPARE(PreviewGeometry::rowOf(0), 0);
        QCOMPARE(PreviewGeometry::rowOf(9), 1);
        QCOMPARE(PreviewGeometry::rowOf(8), 2);
        QCOMPARE(PreviewGeometry::rowOf(1), 3);
        QCOMPARE(PreviewGeometry::rowOf(7), 9);
        QCOMPARE(PreviewGeometry::boxTop(3, 0), 60.0 + 2880);
        QCOMPARE(PreviewGeometry::labelTop(3, 0), 240.0 + 2880);
        QCOMPARE(PreviewGeometry::boxTop(4, 0) - PreviewGeometry::boxTop(4, 76), 3838.0);
        QCOMPARE(PreviewGeometry::boxTop(4, 0) - PreviewGeometry::boxTop(4, 19), 959.5);
    }
};

QTEST_MAIN(TstPreviewGeometry)
#include "tst_previewgeometry.moc"
