// A page step at a large projector, in the program: entries of the
// benchmark database (Arial 40 with an outline) on a 1920 x 1080 and a
// 3840 x 2160 projector (offscreen), the next page made ready ahead as
// while the operator reads a page, so its masks are kept. Medians of
//   step     the key handled and the window painted into its pixels (as
//            on the screen, before they go to the X server)
//   part     the part of the window a step repaints (the lines of the page
//            before and of the page after) painted once into an image of
//            the window's size
//   fill     a fill of that part in the window's colour: the least any
//            paint of it costs
// Only steps that show a page count; at an entry's end the list's next
// entry is shown. Each size runs with a plain background, then with a
// phone's photo (4032 x 3024) as every entry's background picture.
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "projection/pagepreview.h"
#include "settings/displaysettings.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int runBackground(FrmChorus *m, int width, int height, const QString &photo)
{
    Screen2 *w = nullptr;
    QImage pixels;
    auto display = [&] {
        if (!photo.isEmpty())
            controls::control<QLabel>(m, "lblPictureFile")->setText(photo);
        DisplayOnProjection();
        QApplication::processEvents();
        w = screen2();
        if (pixels.size() != w->size())
            pixels = QImage(w->size(), QImage::Format_RGB32);
        // The page on the screen painted whole, as Display leaves it.
        w->render(&pixels);
        w->pagePreview()->prepareNextPage();
    };
    display();

    std::vector<double> stepped, painted, filled, areas;
    int entries = 0;
    while (painted.size() < 101 && entries < 1000) {
        const QRegion before = w->lblScreen[0]->textArea().translated(w->lblScreen[0]->widget()->pos());
        int key = displaySettings().keyNext, shift = 0;
        QElapsedTimer t;
        t.start();
        w->Form_KeyDown(key, shift);
        const double stepMs = t.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        if (w->lblScreen[0]->caption().isEmpty()) {
            // The end of the entry: the next entry of the list.
            m->datPrimaryRS->recordset().moveNext();
            if (m->datPrimaryRS->recordset().eof())
                m->datPrimaryRS->recordset().moveFirst();
            ++entries;
            display();
            continue;
        }
        const QRegion area = before + w->lblScreen[0]->textArea().translated(w->lblScreen[0]->widget()->pos());
        stepped.push_back(stepMs);
        t.restart();
        w->render(&pixels, area.boundingRect().topLeft(), area, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painted.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        {
            QPainter p(&pixels);
            p.setClipRegion(area);
            p.fillRect(area.boundingRect(), w->palette().window());
        }
        filled.push_back(t.nsecsElapsed() / 1e6);
        // The next page made ready while the operator reads this one.
        w->pagePreview()->prepareNextPage();
        qint64 px = 0;
        for (const QRect &r : area)
            px += qint64(r.width()) * r.height();
        areas.push_back(double(px) / 1e6);
    }
    if (painted.empty())
        return 1;
    std::printf("%4d x %-4d %-5s  step: median %6.2f ms (90%% %6.2f ms); part: median %6.2f ms (90%% %6.2f ms); "
                "fill: median %5.2f ms; the part: median %.2f million pixels (%zu steps)\n",
                width, height, photo.isEmpty() ? "plain" : "photo", percentileMs(stepped, 50), percentileMs(stepped, 90), percentileMs(painted, 50),
                percentileMs(painted, 90), percentileMs(filled, 50), percentileMs(areas, 50), painted.size());
    return 0;
}

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchWalk(width, height);
    int rc = runBackground(m, width, height, QString());
    QTemporaryDir folder;
    if (rc == 0 && !useBenchPhoto(m, folder))
        rc = 2;
    if (rc == 0) {
        const QString photo = controls::control<QLabel>(m, "lblPictureFile")->text();
        m->datPrimaryRS->recordset().moveFirst();
        rc = runBackground(m, width, height, photo);
    }
    unloadBenchWindows();
    return rc;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize, {{1920, 1080}, {3840, 2160}});
}
