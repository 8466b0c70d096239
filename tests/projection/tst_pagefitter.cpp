// Page fitting without a window: a label whose lines are each 20 twips per
// point high (800 twips at 40 points) plus twice an offset of 30, in a
// region that holds a given number of lines. The real label with Arial is
// tested in tst_screen2.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "projection/pagefitter.h"
#include "projection/pagelines.h"
#include "projection/projectionstate.h"
#include "projection/screen2state.h"

#include <QTest>

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kOffset = 30;

double linesHigh(int lines, double points)
{
    return lines * points * kTwipsPerPoint + 2 * kOffset;
}

// Sizes itself like the OutLine control: its height is always its text's
// height plus twice the offset; it is as wide as it is set, or as its
// widest word when that is wider (`wordWidthPerPoint` x size).
class FakeLabel final : public PageLabel
{
public:
    QString caption;
    double setW = 0;
    double left = 0;
    double top = 0;
    float size = 40;
    QString font = QStringLiteral("Arial");
    double wordWidthPerPoint = 0;
    int captionsSet = 0;

    void setCaption(const QString &text) override
    {
        caption = text;
        ++captionsSet;
    }
    double width() const override { return std::max(setW, wordWidthPerPoint * size); }
    double height() const override { return linesHigh(int(caption.count(QStringLiteral("\r\n"))) + 1, size); }
    void setWidth(double twips) override { setW = twips; }
    void setHeight(double) override {}
    void setLeft(double twips) override { left = twips; }
    void setTop(double twips) override { top = twips; }
    QString fontName() override { return font; }
    float fontSize() override { return size; }
    void setFontSize(float points) override { size = points; }
};

struct Walk
{
    QStringList pages;
    QList<int> firstLines;
    bool done = false;
};

} // namespace

class TstPageFitter : public QObject
{
    Q_OBJECT

    FakeLabel *m_label = nullptr;
    PageFitter *m_fitter = nullptr;
    QList<float> m_sizesApplied;
    int m_partsEnded = 0;
    int m_fitTests = 0;

    // View 1: left 500, top 1000, width 10000, the given height; part in slot 1.
    void setUp(const QStringList &lines, double regionHeight, short size = 40, short justify = 2)
    {
        viewRegions().left = {0, 500};
        viewRegions().top = {0, 1000};
        viewRegions().width = {0, 10000};
        viewRegions().height = {0, int(regionHeight)};
        viewRegions().justify = {0, justify};
        projectionState().shownView = 1;
        screenGeometry().fontScale = 1.0f;
        projectionState().screenFontSize = size;
        m_label->size = size;
        std::array<QString, 10> parts;
        parts[1] = lines.join(QStringLiteral("\r\n"));
        PageLines::fillTable(parts);
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
    }

    // Pages through slot 1 as paging does: each page starts where the last
    // one left projectionState().lineNo. Stops at the part's last page, or
    // after 20 pages.
    Walk walk()
    {
        Walk w;
        for (int i = 0; i < 20; ++i) {
            projectionState().pageFirstLine = projectionState().lineNo;
            w.firstLines << projectionState().lineNo;
            m_fitter->DoDisplay(1);
            w.pages << m_label->caption;
            if (projectionState().verseDone) {
                w.done = true;
                break;
            }
        }
        return w;
    }

private slots:
    void init()
    {
        m_label = new FakeLabel;
        m_fitter = new PageFitter(*m_label);
        m_sizesApplied.clear();
        m_partsEnded = 0;
        m_fitTests = 0;
        m_fitter->sizeApplied = [this](float points) { m_sizesApplied << points; };
        m_fitter->partEnded = [this](int) { ++m_partsEnded; };
        m_fitter->fitTested = [this] { ++m_fitTests; };
        screen2State() = Screen2State{};
        projectionState().verseDone = false;
    }
    void cleanup()
    {
        delete m_fitter;
        delete m_label;
    }

    void pagesAPart_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("linesInRegion");
        QTest::addColumn<QStringList>("pages"); // lines of a page joined by "/"
        QTest::addColumn<int>("lastLineNo");

        QTest::newRow("all lines fit") << QStringList{"A", "B", "C"} << 4 << QStringList{"A/B/C"} << 3;
        // Four of five fit: the last line does not stand alone.
        QTest::newRow("five lines, four fit") << QStringList{"1", "2", "3", "4", "5"} << 4
                                              << QStringList{"1/2/3", "4/5"} << 5;
        QTest::newRow("six lines, four fit") << QStringList{"1", "2", "3", "4", "5", "6"} << 4
                                             << QStringList{"1/2/3/4", "5/6"} << 6;
        QTest::newRow("page break") << QStringList{"A", "B", "", "C"} << 4 << QStringList{"A/B", "C"} << 4;
        QTest::newRow("page break mid-part") << QStringList{"A", "", "B", "C", "D"} << 4
                                             << QStringList{"A", "B/C/D"} << 5;
        // The empty line no longer fits under the full page: the next page
        // skips it.
        QTest::newRow("break after a full page") << QStringList{"1", "2", "3", "4", "", "5"} << 4
                                                 << QStringList{"1/2/3/4", "5"} << 6;
        // Two empty lines at the top of a page: the second opens it.
        QTest::newRow("two empty lines at the top") << QStringList{"1", "2", "3", "4", "", "", "B"} << 4
                                                    << QStringList{"1/2/3/4", "/B"} << 7;
        QTest::newRow("two lines, one fits") << QStringList{"A", "B"} << 1 << QStringList{"A", "B"} << 2;
        QTest::newRow("three lines, two fit") << QStringList{"1", "2", "3"} << 2 << QStringList{"1", "2/3"} << 3;
        QTest::newRow("one line") << QStringList{"Only"} << 4 << QStringList{"Only"} << 1;
        QTest::newRow("empty part") << QStringList{} << 4 << QStringList{""} << 2;
    }
    void pagesAPart()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, linesInRegion);
        QFETCH(QStringList, pages);
        QFETCH(int, lastLineNo);
        // Between linesInRegion and linesInRegion + 1 lines high.
        setUp(lines, (linesHigh(linesInRegion, 40) + linesHigh(linesInRegion + 1, 40)) / 2);

        const Walk w = walk();
        QStringList shown;
        for (const QString &p : w.pages)
            shown << QString(p).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
        QCOMPARE(shown, pages);
        QVERIFY(w.done);
        QCOMPARE(projectionState().lineNo, lastLineNo);
        QVERIFY(screen2State().bNoMoreLines);
        QCOMPARE(m_partsEnded, 1);
        // No shrinking was needed.
        QCOMPARE(projectionState().screenFontSize, short(40));
        QVERIFY(m_sizesApplied.isEmpty());
        QVERIFY(m_fitTests > 0);
    }

    // Not even the first line fits: the size drops a point at a time and the
    // page restarts at its first line.
    void shrinksUntilTheFirstLineFits_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fitsAt"); // the largest size whose one line fits
        QTest::addColumn<QList<float>>("applied");
        QTest::newRow("Arial") << "Arial" << 40 << 37 << QList<float>{39, 38, 37};
        QTest::newRow("Arial at 45") << "Arial" << 45 << 43 << QList<float>{44, 43};
        QTest::newRow("Arial Black from 45") << "Arial Black" << 45 << 43 << QList<float>{43};
        QTest::newRow("Arial Black from 57") << "Arial Black" << 57 << 55 << QList<float>{55};
        QTest::newRow("Arial Black to 42") << "Arial Black" << 57 << 42
                                           << QList<float>{55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 43, 42};
    }
    void shrinksUntilTheFirstLineFits()
    {
        QFETCH(QString, font);
        QFETCH(int, size);
        QFETCH(int, fitsAt);
        QFETCH(QList<float>, applied);
        setUp({"A", "B"}, linesHigh(1, fitsAt), short(size));
        m_label->font = font;
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
        m_fitter->DoDisplay(1);
        QCOMPARE(projectionState().screenFontSize, short(fitsAt));
        QCOMPARE(m_sizesApplied, applied);
        QCOMPARE(m_label->caption, QStringLiteral("A"));
        QCOMPARE(projectionState().lineNo, 2);
        QVERIFY(!projectionState().verseDone);
    }

    // A size far too large for the region does not take a trial per point:
    // the page comes out at the same size as stepping down would give, after
    // a few dozen trials at most.
    void hugeSizeFindsTheFittingSizeQuickly_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("fitsAt");
        QTest::newRow("3000 to 60") << 3000 << 60;
        QTest::newRow("32767 to 150") << 32767 << 150;
        QTest::newRow("250 to 199") << 250 << 199;
        QTest::newRow("32767, nothing fits") << 32767 << 0;
    }
    void hugeSizeFindsTheFittingSizeQuickly()
    {
        QFETCH(int, size);
        QFETCH(int, fitsAt);
        setUp({"A", "B"}, fitsAt > 0 ? linesHigh(1, fitsAt) : 10, short(size));
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
        m_fitTests = 0;
        m_fitter->DoDisplay(1);
        QCOMPARE(projectionState().screenFontSize, short(fitsAt > 0 ? fitsAt : TextSize::kSmallest));
        QCOMPARE(m_label->caption, QStringLiteral("A"));
        QVERIFY2(m_fitTests < 40, qPrintable(QString::number(m_fitTests)));
    }

    // At the smallest size a line that still does not fit is shown alone,
    // and the walk goes on to the end of the part.
    void smallestSizeStillPagesOn()
    {
        setUp({"A", "B", "C"}, 100, 12);
        const Walk w = walk();
        QCOMPARE(w.pages, (QStringList{"A", "B", "C"}));
        QCOMPARE(w.firstLines, (QList<int>{1, 2, 3}));
        QVERIFY(w.done);
        QCOMPARE(projectionState().screenFontSize, TextSize::kSmallest);
        QCOMPARE(m_partsEnded, 1);
        // The size went straight down to 8 (no size between fits) and
        // stayed there; no page tried more than the size it starts at and
        // the smallest, and the next line.
        QCOMPARE(m_sizesApplied.first(), 8.0f);
        QCOMPARE(m_sizesApplied.count(8.0f), 3);
        QVERIFY2(m_fitTests <= 3 * 3, qPrintable(QString::number(m_fitTests)));
    }

    // A line that does not fit even at the smallest size (a verse of one
    // line of thousands of words) is shown as wide as the region, whatever
    // width an earlier page left: with none before it, it was 0 wide and
    // the projection stayed blank.
    void smallestSizeTakesTheRegionWidth_data()
    {
        QTest::addColumn<int>("widthBefore");
        QTest::newRow("first page") << 0;
        QTest::newRow("after a narrower page") << 3000;
    }
    void smallestSizeTakesTheRegionWidth()
    {
        QFETCH(int, widthBefore);
        setUp({"A", "B"}, 100, 12);
        m_fitter->lTextWidth = widthBefore;
        m_fitter->DoDisplay(1);
        QCOMPARE(m_label->caption, QStringLiteral("A"));
        QCOMPARE(projectionState().screenFontSize, TextSize::kSmallest);
        QCOMPARE(m_fitter->lTextWidth, 10000);
        QCOMPARE(m_label->setW, 10000.0);
    }

    // A label wider than the region (a long word) is narrowed in steps of
    // 100 twips, down to 1000 below the region width; still wider than
    // that, the page does not fit and the text shrinks.
    void tooWideALabelShrinksTheText()
    {
        setUp({"Word"}, 4000, 40);
        m_label->wordWidthPerPoint = 10400.0 / 40; // 10400 at 40, 9880 at 38
        QString word = QStringLiteral("Word");
        QVERIFY(!m_fitter->DisplayOK(word));
        QCOMPARE(m_fitter->lTextWidth, 8900);

        m_fitter->DoDisplay(1);
        QCOMPARE(projectionState().screenFontSize, short(38));
        QCOMPARE(m_fitter->lTextWidth, 10000);
        QCOMPARE(m_label->setW, 10000.0);
    }

    void placesThePageVertically_data()
    {
        QTest::addColumn<int>("justify");
        QTest::addColumn<int>("lines");
        QTest::newRow("centred, one line") << 2 << 1;
        QTest::newRow("centred, three lines") << 1 << 3;
        QTest::newRow("top") << 6 << 3;
    }
    void placesThePageVertically()
    {
        QFETCH(int, justify);
        QFETCH(int, lines);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QString::number(i);
        setUp(text, 6000, 40, short(justify));
        m_fitter->DoDisplay(1);
        const double height = linesHigh(lines, 40);
        const double expected = justify > 3 ? 1000 : 3000 - height / 2 + 1000 - 400;
        QCOMPARE(m_label->top, expected);
        QCOMPARE(m_label->left, 500.0);
    }

    // A page reached again after a break starts fresh: the page break of the
    // last page does not close the next one.
    void pageBreakStateLastsOnePage()
    {
        setUp({"A", "", "B", "C"}, 4000);
        m_fitter->DoDisplay(1);
        QVERIFY(m_fitter->bPageClosed);
        projectionState().pageFirstLine = projectionState().lineNo;
        m_fitter->DoDisplay(1);
        QVERIFY(!m_fitter->bPageBreak);
        QCOMPARE(m_label->caption, QStringLiteral("B\r\nC"));
    }
};

QTEST_APPLESS_MAIN(TstPageFitter)
#include "tst_pagefitter.moc"
