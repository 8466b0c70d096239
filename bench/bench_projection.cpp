// Projection timings: Display to the first page painted (the window already
// there, and created again as after Esc) and one page fit, for an 800 x 600
// and a 1920 x 1080 projection. The main window runs on the 20,000-entry
// database. Each size runs in a child process whose offscreen projector
// screen has that size; medians are printed.
#include "projection/projectionstate.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>

#include <cstdio>

namespace {

int runSize(int width, int height)
{
    FrmChorus *m = loadBenchMainWindow(width, height);
    controls::control<QLineEdit>(m, "txtKey")->setText(QStringLiteral("C"));
    controls::control<QLineEdit>(m, "txtMusic")->setText(QStringLiteral("Philip P. Bliss"));

    // Display, then the events that follow it: the window's exposure and
    // its painting.
    auto display = [m] {
        DisplayOnProjection();
        QApplication::processEvents();
    };
    display();
    const double load = medianMs(21, [] { DisplayOnProjection(); });
    const double paint = medianMs(21, [] { screen2()->repaint(); });

    const double shown = medianMs(21, display);
    const double created = medianMs(11, [&] {
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        display();
    });
    Screen2 *w = screen2();
    const double fit = medianMs(51, [w] {
        projectionState().lineNo = projectionState().pageFirstLine = 1;
        w->DoDisplay(projectionState().verseSlot);
    });
    std::printf("%4d x %-4d  Display to first page painted: %7.2f ms (loading %.2f, painting %.2f)"
                "   after Esc (window created): %7.2f ms   one page fit: %6.2f ms   (size %d)\n",
                width, height, shown, load, paint, created, fit, int(projectionState().screenFontSize));

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize);
}
