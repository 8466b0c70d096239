// One key command on the projection with the page painted: bigger and
// smaller text (the page laid out again), a colour key, the black screen on
// and off, text off and on, and the restart key, on the hymn of the
// projection benchmarks. Each projection size runs in a child process
// whose offscreen projector screen has that size; medians are printed.
#include "platform/outlinehost.h"
#include "platform/vkeys.h"
#include "settings/displaysettings.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

struct KeyRun {
    const char *name;
    std::vector<int> keys; // pressed in turn
};

int runSize(int width, int height)
{
    loadBenchWalk(width, height);
    displaySettings().fKeyColour = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0040C0, 0x8080FF, 0x00FFFF, 0};

    DisplayOnProjection();
    QApplication::processEvents();
    Screen2 *w = screen2();

    const std::vector<KeyRun> runs = {
        {"bigger / smaller", {Vk::Add, Vk::Subtract}},
        {"colour F6 / F7  ", {Vk::F6, Vk::F7}},
        {"black on / off  ", {Vk::KeyZ, Vk::KeyZ}},
        {"text off / on   ", {Vk::KeyX, Vk::KeyX}},
        {"restart         ", {Vk::KeyR}},
    };
    for (const KeyRun &run : runs) {
        // Each run starts on the entry as Display shows it.
        DisplayOnProjection();
        QApplication::processEvents();
        w = screen2();
        std::vector<double> painted;
        for (std::size_t i = 0; painted.size() < 200; ++i)
            painted.push_back(timeKey(w, run.keys[i % run.keys.size()]).paintedMs);
        std::printf("%4d x %-4d  %s with the page painted: median %6.2f ms (90%% %6.2f ms)\n", width, height,
                    run.name, percentileMs(painted, 50), percentileMs(painted, 90));
    }

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize);
}
