// The first page of the list's entry made ready once the list rests, over
// a phone's photo (4032 x 3024), at 1920 x 1080 and 3840 x 2160: the
// longest the program's event loop is held while it is made ready (what
// a key pressed meanwhile waits at most), the time until it is ready
// after the rest, and the same work done in one piece (the photo read,
// the page fitted and painted at once). Every run lays the page at a
// size not laid before and reads the photo anew, as for an entry not
// shown yet. The main window runs on the 20,000-entry database; each size
// runs in a child process whose offscreen projector screen has that size;
// medians are printed.
#include "core/screengeometry.h"
#include "live/displaypanel.h"
#include "platform/outlinehost.h"
#include "platform/twips.h"
#include "projection/displaypreview.h"
#include "projection/projectionpicture.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 9;

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchMainWindow(width, height);
    QTemporaryDir folder;
    if (!useBenchPhoto(m, folder))
        return 1;
    // The page is made ready for a window shown.
    m->show();
    QApplication::processEvents();
    DisplayPreview *preview = m->displayPanel()->preview();
    if (!preview || !preview->control())
        return 2;
    const QString photo = ProjectionPicture::pathFor(ProgramFolder(), controls::control<QLabel>(m, "lblPictureFile")->text());
    const QSize size(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));

    int fontSize = 40;
    const auto fresh = [&] {
        ProjectionPicture::clearCache();
        controls::control<QLineEdit>(m, "txtFontSize")->setText(QString::number(fontSize++));
    };

    std::vector<double> onePiece;
    for (int i = 0; i < kRuns; ++i) {
        fresh();
        QElapsedTimer t;
        t.start();
        if (ProjectionPicture::load(photo, size).isNull() || !preview->prepareFirstPage())
            return 3;
        onePiece.push_back(t.nsecsElapsed() / 1e6);
    }

    // A timer of no interval beats whenever the event loop is free: the
    // longest gap between its beats is the longest the loop was held.
    std::vector<double> longest, ready;
    for (int i = 0; i < kRuns; ++i) {
        fresh();
        QEventLoop loop;
        QTimer beat;
        beat.setInterval(0);
        QElapsedTimer since, rest;
        double held = 0;
        bool begun = false;
        QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
            held = std::max(held, since.nsecsElapsed() / 1e6);
            since.restart();
            if (!begun && preview->preparing())
                begun = true;
            if (!preview->pending() && !ProjectionPicture::readingAhead())
                loop.quit();
        });
        QObject::connect(preview, &DisplayPreview::begun, &loop, [&] { rest.start(); });
        preview->listMoved();
        since.start();
        beat.start();
        loop.exec();
        if (!begun || !ProjectionPicture::kept(photo, size))
            return 4;
        longest.push_back(held);
        ready.push_back(rest.nsecsElapsed() / 1e6);
    }
    std::printf("%4d x %-4d  first page over a photo made ready: in one piece %7.1f ms;   in steps: loop held at most "
                "%6.1f ms, ready %7.1f ms after the page is fitted\n",
                width, height, percentileMs(onePiece, 50), percentileMs(longest, 50), percentileMs(ready, 50));

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize, {{1920, 1080}, {3840, 2160}});
}
