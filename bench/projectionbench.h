#pragma once
// The main window of the projection benchmarks, on the 20,000-entry
// database: loaded with the geometry of a dual-screen setup whose
// projector has the given size, and the bound boxes holding a hymn of
// four long verses and a chorus (1C2C3C4C) in Arial 40 with an outline.
// The including target defines CANTIVA_PROGRAM_FOLDER, CANTIVA_BENCH_DB and
// CANTIVA_CLASS_REGISTRY_FILE.
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/programfolder.h"
#include "platform/vkeys.h"
#include "projection/projectioncolour.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include "benchutil.h"
#include "projectorsizes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <functional>

inline const char *const kBenchVerse =
    "When peace like a river attendeth my way,\n"
    "When sorrows like sea billows roll;\n"
    "Whatever my lot, thou hast taught me to say,\n"
    "It is well, it is well with my soul.\n"
    "\n"
    "Though Satan should buffet, though trials should come,\n"
    "Let this blest assurance control,\n"
    "That Christ has regarded my helpless estate,\n"
    "And hath shed his own blood for my soul.";

// Loads the main window and sets the projection up for a width x height
// projector. The main window's load sets the geometry from the settings:
// the projection's size is set after it.
inline FrmChorus *loadBenchMainWindow(int width, int height)
{
    FrmChorus *m = frmChorus();
    unloadFrmSplash();

    screenGeometry().dualScreen = true;
    screenGeometry().displayRes800 = width == 800;
    screenGeometry().primaryWidth = 1024 * 15;
    screenGeometry().primaryHeight = 768 * 15;
    ProjectionSize::applyPixels(QSize(width, height));
    settingsState().outlineDepth = 30;
    settingsState().outlineColour1 = 0xFF0000;
    settingsState().outlineColour2 = 0xFFFFFF;
    displaySettings().musicVisible = true;
    // View 1 as a new database has it: 5% in, 90% x 83%.
    viewRegions().left = {0, screenGeometry().screenW * 5 / 100};
    viewRegions().top = {0, screenGeometry().screenH * 5 / 100};
    viewRegions().width = {0, screenGeometry().screenW * 90 / 100};
    viewRegions().height = {0, screenGeometry().screenH * 83 / 100};
    viewRegions().justify = {0, 2};
    viewRegions().fontColour = {0, 0xFFFFFF};
    m->SSTab1->setCurrentIndex(0);
    auto verse = [m](int i) {
        return controls::control<QPlainTextEdit>(m, qPrintable(QStringLiteral("txtVerse%1").arg(i)));
    };
    for (int i = 0; i < 10; ++i)
        verse(i)->setPlainText(QString::fromUtf8(kBenchVerse));
    controls::control<QLineEdit>(m, "txtSequence")->setText(QStringLiteral("1C2C3C4C"));
    controls::control<QLineEdit>(m, "txtFontSize")->setText(QStringLiteral("40"));
    controls::control<QLineEdit>(m, "txtView")->setText(QStringLiteral("1"));
    controls::control<QLineEdit>(m, "txtRef")->setText(QStringLiteral("0"));
    controls::control<QCheckBox>(m, "chkOutline")->setChecked(true);
    QFont f = controls::control<QLabel>(m, "lblTest")->font();
    f.setFamily(QStringLiteral("Arial"));
    controls::control<QLabel>(m, "lblTest")->setFont(f);
    ProjectionColour::setForeColour(controls::control<QLabel>(m, "lblTest"), 0x00FFFF);
    ProjectionColour::setBackColour(controls::control<QLabel>(m, "lblTest"), 0x400000);
    return m;
}

// loadBenchMainWindow() for runs that walk the entry with keys: the
// sequence letters shown, Down and Up the next and previous keys.
inline FrmChorus *loadBenchWalk(int width, int height)
{
    FrmChorus *m = loadBenchMainWindow(width, height);
    displaySettings().sequenceVisible = true;
    displaySettings().keyNext = Vk::Down;
    displaySettings().keyPrev = Vk::Up;
    return m;
}

// One key pressed on the projection `w` and the window painted again:
// the milliseconds until the key was handled and until the page was
// painted.
struct KeyTiming {
    double keyMs;
    double paintedMs;
};
inline KeyTiming timeKey(Screen2 *w, int key)
{
    int shift = 0;
    QElapsedTimer timer;
    timer.start();
    w->Form_KeyDown(key, shift);
    const double keyMs = timer.nsecsElapsed() / 1e6;
    w->repaint();
    return {keyMs, timer.nsecsElapsed() / 1e6};
}

// Unloads the projection and the main window.
inline void unloadBenchWindows()
{
    unloadScreen2();
    unloadFrmChorus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// runPerProjectorSize with the program folder and the benchmark database.
inline int runProjectionBench(int argc, char *argv[], const std::function<int(int width, int height)> &run,
                              const QList<std::pair<int, int>> &sizes = {{800, 600}, {1920, 1080}})
{
    return runPerProjectorSize(
        argc, argv, CANTIVA_CLASS_REGISTRY_FILE,
        [] {
            SetProgramFolder(privateProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER), false));
            appState().databasePath = QStringLiteral(CANTIVA_BENCH_DB);
        },
        run, sizes);
}
