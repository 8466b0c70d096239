// One page step on the projection: the next key on an entry of four
// verses and a chorus (1C2C3C4C), each part two pages, walked from the
// first page to the end and again. The entry is made as the operator makes
// it (Add, the boxes typed, Update) in a copy of the 20,000-entry database,
// and shown from the list. Only steps from a page to the next page count;
// the key that passes the entry's end shows it again from its start. Each
// projection size runs in a child process whose offscreen projector screen
// has that size; the median is printed.
#include "core/appstate.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include "benchutil.h"
#include "projectionbench.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

const QString kTitle = QStringLiteral("Bench walk of four verses and a chorus");

// Adds the walked entry through the main window, in the look of
// loadBenchWalk() (Arial 40 with an outline, its colours) as the operator's
// defaults for new entries give it, and leaves the list on it; whether it
// is there.
bool addWalkedEntry(FrmChorus *m)
{
    displaySettings().defFont = QStringLiteral("Arial");
    displaySettings().defForeColour = 0x00FFFF;
    displaySettings().defBackColour = 0x400000;
    settingsState().outlineOn = true;
    m->SSTab1->setCurrentIndex(0);
    controls::click(m, "cmdAdd");
    controls::control<QLineEdit>(m, "txtTitle")->setText(kTitle);
    for (int i = 0; i < 5; ++i)
        controls::control<QPlainTextEdit>(m, qPrintable(QStringLiteral("txtVerse%1").arg(i)))->setPlainText(QString::fromUtf8(kBenchVerse));
    controls::control<QLineEdit>(m, "txtSequence")->setText(QStringLiteral("1C2C3C4C"));
    controls::control<QLineEdit>(m, "txtFontSize")->setText(QStringLiteral("40"));
    controls::click(m, "cmdUpdate");
    QApplication::processEvents();
    const jet::Recordset &rs = m->datPrimaryRS->recordset();
    return rs.hasCurrent() && rs.value(QStringLiteral("Title")).toString() == kTitle;
}

int runSize(int width, int height)
{
    // The entry is written into a copy: the benchmark database stays as
    // every benchmark finds it.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("bench.sdb"));
    if (!QFile::copy(QStringLiteral(CANTIVA_BENCH_DB), db)) {
        std::fprintf(stderr, "cannot copy %s\n", CANTIVA_BENCH_DB);
        return 1;
    }
    appState().databasePath = db;

    FrmChorus *m = loadBenchWalk(width, height);
    if (!addWalkedEntry(m)) {
        std::fprintf(stderr, "the entry made is not the list's current one\n");
        return 2;
    }

    DisplayOnProjection();
    QApplication::processEvents();
    Screen2 *w = screen2();

    std::vector<double> steps;
    std::vector<double> painted;
    int pages = 1, walks = 0, mostPages = 0;
    while (steps.size() < 201) {
        const QString before = w->lblScreen[0]->caption();
        const KeyTiming t = timeKey(w, displaySettings().keyNext);
        if (w->lblScreen[0]->caption().isEmpty()) {
            // The walk has passed its end: the entry again from its start.
            mostPages = std::max(mostPages, pages);
            if (pages < 2) {
                std::fprintf(stderr, "the entry ended after one page\n");
                return 3;
            }
            ++walks;
            pages = 1;
            DisplayOnProjection();
            QApplication::processEvents();
            continue;
        }
        if (w->lblScreen[0]->caption() == before) {
            std::fprintf(stderr, "a step kept the page before\n");
            return 4;
        }
        ++pages;
        steps.push_back(t.keyMs);
        painted.push_back(t.paintedMs);
    }
    std::printf("%4d x %-4d  one page step: median %6.2f ms (90%% %6.2f ms); with the page painted: median %6.2f ms"
                "   (%zu steps, %d walks of %d pages)\n",
                width, height, percentileMs(steps, 50), percentileMs(steps, 90), percentileMs(painted, 50),
                steps.size(), walks, mostPages);

    unloadBenchWindows();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return runProjectionBench(argc, argv, runSize);
}
