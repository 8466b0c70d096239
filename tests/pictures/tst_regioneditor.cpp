// The thumbnail grid of the pictures dialog and its text region editor:
// positions, scroll ranges, dragging and resizing within the preview, and
// the way a region goes to the projection and back.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/regioneditor.h"
#include "pictures/thumbnailgrid.h"
#include "pictures/viewregions.h"

#include <QTest>

Q_DECLARE_METATYPE(PreviewRect)

class TstRegionEditor : public QObject
{
    Q_OBJECT

    static RegionEditor at(double left, double top, double width, double height, int x = 1000, int y = 1000)
    {
        RegionEditor r;
        r.rect = PreviewRect{left, top, width, height};
        r.mouseDown(x, y);
        return r;
    }

private slots:
    void gridPositions()
    {
        QCOMPARE(ThumbnailGrid::position(0), QPoint(5, 3));
        QCOMPARE(ThumbnailGrid::position(1), QPoint(52, 3));
        QCOMPARE(ThumbnailGrid::position(2), QPoint(100, 3));
        QCOMPARE(ThumbnailGrid::position(3), QPoint(5, 44));
        QCOMPARE(ThumbnailGrid::position(14), QPoint(100, 3 + 41 * 4));
        QCOMPARE(ThumbnailGrid::position(15), QPoint(5, 3 + 41 * 5));
        QCOMPARE(ThumbnailGrid::position(18), QPoint(5, 3 + 41 * 6));
        QCOMPARE(ThumbnailGrid::canvasTop(0), 10);
        QCOMPARE(ThumbnailGrid::canvasTop(2), 10 - 1230);
    }

    void scrollMaximum_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("whileLoading"); // after the last one is made
        QTest::addColumn<int>("atTheEnd");
        QTest::newRow("15") << 15 << -1 << 0;
        QTest::newRow("16") << 16 << 0 << 1;
        QTest::newRow("17") << 17 << 1 << 1;
        QTest::newRow("18") << 18 << 1 << 1;
        QTest::newRow("19") << 19 << 1 << 2;
        QTest::newRow("200") << 200 << 62 << 62;
    }
    void scrollMaximum()
    {
        QFETCH(int, pictures);
        QFETCH(int, whileLoading);
        QFETCH(int, atTheEnd);
        QCOMPARE(ThumbnailGrid::maximumWhileLoading(pictures), whileLoading);
        QCOMPARE(ThumbnailGrid::maximum(pictures), atTheEnd);
    }

    // One mouse move from (1000, 1000) with the left or right button.
    void mouseMoves_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<PreviewRect>("before");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<PreviewRect>("after");
        // Dragging.
        QTest::newRow("drag right and down") << 1 << PreviewRect{1000, 1000, 1000, 800} << QPoint(1100, 1050)
                                             << PreviewRect{1100, 1050, 1000, 800};
        QTest::newRow("drag left stops at 200") << 1 << PreviewRect{250, 1000, 1000, 800} << QPoint(900, 1000)
                                                << PreviewRect{200, 1000, 1000, 800};
        QTest::newRow("drag right to 3405 puts the edge at 3605")
            << 1 << PreviewRect{2300, 1000, 1000, 800} << QPoint(1105, 1000) << PreviewRect{2605, 1000, 1000, 800};
        QTest::newRow("drag down with the bottom at 2341") << 1 << PreviewRect{1000, 1541, 1000, 800}
                                                           << QPoint(1000, 1010) << PreviewRect{1000, 1691, 1000, 800};
        QTest::newRow("drag up at 150 stays") << 1 << PreviewRect{1000, 150, 1000, 800} << QPoint(1000, 900)
                                              << PreviewRect{1000, 150, 1000, 800};
        QTest::newRow("fast drag up may pass 150") << 1 << PreviewRect{1000, 200, 1000, 800} << QPoint(1000, 800)
                                                   << PreviewRect{1000, 0, 1000, 800};
        // Resizing.
        QTest::newRow("narrow") << 2 << PreviewRect{1000, 1000, 1000, 800} << QPoint(900, 1000)
                                << PreviewRect{1000, 1000, 900, 800};
        QTest::newRow("narrow at 500 gives 500") << 2 << PreviewRect{1000, 1000, 450, 800} << QPoint(990, 1000)
                                                 << PreviewRect{1000, 1000, 500, 800};
        QTest::newRow("shorten to 300 or less gives 300")
            << 2 << PreviewRect{1000, 1000, 1000, 350} << QPoint(1000, 900) << PreviewRect{1000, 1000, 1000, 300};
        QTest::newRow("widen past the edge sets it at 3605")
            << 2 << PreviewRect{2000, 1000, 1405, 800} << QPoint(1010, 1000) << PreviewRect{2000, 1000, 1605, 800};
        QTest::newRow("widen to 3605 or more puts the edge at 3655")
            << 2 << PreviewRect{200, 1000, 3000, 800} << QPoint(1700, 1000) << PreviewRect{200, 1000, 3455, 800};
        QTest::newRow("lengthen past the bottom") << 2 << PreviewRect{1000, 1600, 1000, 800} << QPoint(1000, 1200)
                                                  << PreviewRect{1000, 1600, 1000, 891};
        QTest::newRow("a negative width is refused")
            << 2 << PreviewRect{3900, 1000, 1000, 800} << QPoint(1100, 1000) << PreviewRect{3900, 1000, 1000, 800};
    }
    void mouseMoves()
    {
        QFETCH(int, button);
        QFETCH(PreviewRect, before);
        QFETCH(QPoint, to);
        QFETCH(PreviewRect, after);
        RegionEditor r = at(before.left, before.top, before.width, before.height);
        const auto pointer = button == 1 ? r.drag(to.x(), to.y()) : r.resize(to.x(), to.y());
        QCOMPARE(r.rect, after);
        if (button == 1) {
            QCOMPARE(pointer, RegionEditor::Pointer::Move);
            // The grabbed point stays under the pointer.
            QCOMPARE(r.xPos, 1000);
        } else if (to.x() != 1000) {
            QCOMPARE(r.xPos, to.x());
        }
    }

    void maximumSizeAndMouseUp()
    {
        RegionEditor r = at(500, 500, 600, 600, 17, 23);
        r.maximumSize();
        QCOMPARE(r.rect, (PreviewRect{193, 150, 3466, 2400}));
        r.mouseUp();
        QCOMPARE(r.xPos, 0);
        QCOMPARE(r.yPos, 0);
    }

    void justification_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("top");
        QTest::addColumn<int>("written");
        QTest::newRow("0") << 0 << false << false << 0;
        QTest::newRow("4") << 4 << false << true << 4;
        QTest::newRow("2") << 2 << true << false << 2;
        QTest::newRow("6") << 6 << true << true << 6;
        QTest::newRow("1") << 1 << true << false << 2;
        QTest::newRow("3") << 3 << true << false << 2;
        QTest::newRow("5") << 5 << true << false << 2;
        QTest::newRow("7") << 7 << true << false << 2;
    }
    void justification()
    {
        QFETCH(int, stored);
        QFETCH(bool, centre);
        QFETCH(bool, top);
        QFETCH(int, written);
        const Justification j = Justification::fromCode(stored);
        QCOMPARE(j.centre, centre);
        QCOMPARE(j.top, top);
        QCOMPARE(j.code(), written);
    }

    // A region read from the set and written back comes out as it was,
    // whole twips rounded half to even; a top above 150 comes to 150 only
    // where a chosen thumbnail shows it.
    void projectionRoundTrip()
    {
        screenGeometry().screenW = 28800; // 1920 x 1080 pixels
        screenGeometry().screenH = 16200;
        viewRegions().left = {0, 1440, 0};
        viewRegions().top = {0, 810, 300};
        viewRegions().width = {0, 25920, 14400};
        viewRegions().height = {0, 13446, 8100};
        RegionEditor r;
        r.rect = RegionEditor::fromView(1, false);
        QCOMPARE(r.toProjection(), (ProjectionRect{1440, 810, 25920, 13446}));
        QCOMPARE(RegionEditor::fromView(2, false).top, 300.0 / 16200 * 2570);
        QCOMPARE(RegionEditor::fromView(2, true).top, 150.0);
        QCOMPARE(RegionEditor::fromView(7, false), PreviewRect{});

        // A half twip goes to the even neighbour.
        screenGeometry().screenW = 3855 * 2;
        r.rect = PreviewRect{0.25, 0, 0.75, 0};
        QCOMPARE(r.toProjection().left, 0);
        QCOMPARE(r.toProjection().width, 2);

        // Per cents keep 15 significant digits.
        QCOMPARE(RegionPercent(1, 3), 33.3333333333333);
        QCOMPARE(RegionPercent(810, 16200), 5.0);
        viewRegions().left.clear();
        viewRegions().top.clear();
        viewRegions().width.clear();
        viewRegions().height.clear();
    }
};

QTEST_APPLESS_MAIN(TstRegionEditor)
#include "tst_regioneditor.moc"
