// Large projectors: Display to the first page painted and one page step
// with the page painted, at 1920 x 1080 and 3840 x 2160 (and 1024 x 768 to
// compare), over a phone's photo (4032 x 3024) as the background picture.
// The main window runs on the 20,000-entry database; each size runs in a
// child process whose offscreen projector screen has that size; medians
// are printed.
#include "core/screengeometry.h"
#include "platform/outlinehost.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchWalk(width, height);

    // The photo lies in a program folder of the benchmark's own.
    QTemporaryDir folder;
    if (!useBenchPhoto(m, folder))
        return 1;

    auto display = [m] {
        DisplayOnProjection();
        QApplication::processEvents();
        screen2()->repaint();
    };
    display();
    if (screen2()->Image1->pixmap().isNull())
        return 2;
    const double shown = medianMs(21, display);

    Screen2 *w = screen2();
    std::vector<double> painted;
    while (painted.size() < 101) {
        if (w->lblScreen[0]->caption().isEmpty())
            display();
        painted.push_back(timeKey(w, displaySettings().keyNext).paintedMs);
    }
    std::printf("%4d x %-4d  over a photo: Display to first page painted: median %7.2f ms   "
                "one page step with the page painted: median %6.2f ms (90%% %6.2f ms)   (size %d, scale %.3f)\n",
                width, height, shown, percentileMs(painted, 50), percentileMs(painted, 90),
                int(projectionState().screenFontSize), double(screenGeometry().fontScale));

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize, {{1024, 768}, {1920, 1080}, {3840, 2160}});
}
