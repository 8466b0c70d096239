#include "common/mainwindow.h"

#include "bible/biblestate.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/programfolder.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QTest>

namespace mainwindow {

FrmChorus *loadOn(const QString &dbPath)
{
    appState().databasePath = dbPath;
    return frmChorus();
}

FrmChorus *loadIn(const QString &folder, const QString &dbPath)
{
    SetProgramFolder(folder);
    return loadOn(dbPath);
}

bool show(FrmChorus *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    unloadFrmSplash();
    return true;
}

bool activate(FrmChorus *w)
{
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

FrmChorus *open(const QString &folder, const QString &dbPath)
{
    FrmChorus *w = loadIn(folder, dbPath);
    if (!w || !w->loadSucceeded()) {
        qWarning("The main window's load failed on %s", qPrintable(dbPath));
        return nullptr;
    }
    if (!show(w)) {
        qWarning("The main window was shown but never exposed");
        return nullptr;
    }
    return w;
}

void unload()
{
    unloadFrmChorus();
    unloadFrmSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    jet::Workspace::defaultWorkspace().close();
    gDb.reset();
    gBibleDb.reset();
    gWs = nullptr;
}

void resetStartupGlobals()
{
    appState().databasePath.clear();
    bibleState().loaded = false;
    bibleState().name.clear();
    settingsState().startBible.clear();
    settingsState().loadBible = false;
    appState().starting = false;
    appState().firstRun = false;
    appState().formLoading = false;
    appState().startupStage = 0;
    planState().planMode = false;
    planState().planListed = false;
    SetProgramFolder(QString());
    BusyCursor::setNormal();
}

void tearDown()
{
    unload();
    resetStartupGlobals();
}

} // namespace mainwindow
