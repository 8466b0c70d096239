// One page step on the projection: the next key on an entry of four
// verses and a chorus (1C2C3C4C), each part two pages, walked from the
// first page to the end and again. The main window runs on the
// 20,000-entry database. Each projection size runs in a child process
// whose offscreen projector screen has that size; the median is printed.
#include "platform/outlinehost.h"
#include "platform/vkeys.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchMainWindow(width, height);
    gSequenceVisible = true;
    gKeyNext = Vk::Down;
    gKeyPrev = Vk::Up;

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
        int key = gKeyNext;
        int shift = 0;
        QElapsedTimer timer;
        timer.start();
        w->Form_KeyDown(key, shift);
        steps.push_back(timer.nsecsElapsed() / 1e6);
        w->repaint();
        painted.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    std::sort(painted.begin(), painted.end());
    std::printf("%4d x %-4d  one page step: median %6.2f ms (90%% %6.2f ms); with the page painted: median %6.2f ms\n",
                width, height, steps[steps.size() / 2], steps[steps.size() * 9 / 10], painted[painted.size() / 2]);

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize);
}
