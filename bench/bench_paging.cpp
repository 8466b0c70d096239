// One page step on the projection: the next key on an entry of four
// verses and a chorus (1C2C3C4C), each part two pages, walked from the
// first page to the end and again. The main window runs on the
// 20,000-entry database. Each projection size runs in a child process
// whose offscreen projector screen has that size; the median is printed.
#include "platform/outlinehost.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchWalk(width, height);

    DisplayOnProjection(m);
    QApplication::processEvents();
    Screen2 *w = screen2();

    std::vector<double> steps;
    std::vector<double> painted;
    while (steps.size() < 201) {
        if (w->lblScreen[0]->caption().isEmpty()) {
            // The walk has passed its end: the entry again from its start.
            DisplayOnProjection(m);
            QApplication::processEvents();
        }
        const KeyTiming t = timeKey(w, gKeyNext);
        steps.push_back(t.keyMs);
        painted.push_back(t.paintedMs);
    }
    std::printf("%4d x %-4d  one page step: median %6.2f ms (90%% %6.2f ms); with the page painted: median %6.2f ms\n",
                width, height, percentileMs(steps, 50), percentileMs(steps, 90), percentileMs(painted, 50));

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize);
}
