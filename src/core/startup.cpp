#include "core/startup.h"

#include "bible/biblepanel.h"
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "platform/twips.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

void ActivateMainWindow()
{
    if (!frmChorusLoaded())
        return;
    FrmChorus *w = frmChorus();
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
}

int Main(SingleInstance &instance)
{
    // 1. One instance per user. Taking the instance lock first leaves no
    // moment in which a second start finds nobody and runs too.
    if (!instance.listen() && (instance.runningElsewhere() || instance.previousInstance())) {
        SetApplicationTitle(QStringLiteral("...Wrong"));
        frmSplash()->setWindowTitle(QStringLiteral("...Wrong"));
        MsgBox(QStringLiteral("Cantiva is already running"), MsgButtons::OK, MsgIcon::Information);
        instance.activatePrevious();
        unloadFrmSplash();
        return 0;
    }
    // The projection draws its text with the registered outline control.
    if (const QString problem = OutlineHost::startupProblem(); !problem.isEmpty()) {
        MsgBox(problem, MsgButtons::OK, MsgIcon::Critical);
        return 1;
    }
    QObject::connect(&instance, &SingleInstance::activateRequested, &ActivateMainWindow);

    // 2, 3.
    BusyCursor::setBusy();
    appState().starting = true;

    // 4. First run: the outline depth has never been written.
    const double depth = NumberText::leadingNumber(
        GetSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth"), QStringLiteral("99")));
    if (depth == 99) {
        appState().firstRun = true;
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth"), QStringLiteral("1"));
    }

    // 5. The program must run from its installation folder.
    if (!QFileInfo(ProgramPath(QStringLiteral("KJV.bdb"))).isFile()) {
        BusyCursor::setNormal();
        MsgBox(QStringLiteral(" You cannot run 'Cantiva.exe' from this location."), MsgButtons::OK,
               MsgIcon::Critical);
        return 1;
    }

    // 6. The primary screen in twips.
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        screenGeometry().primaryHeight = qRound(Twips::fromPixelsY(primary->geometry().height()));
        screenGeometry().primaryWidth = qRound(Twips::fromPixelsX(primary->geometry().width()));
    }

    // 7, 8. The splash.
    frmSplash()->show();
    QApplication::processEvents();
    frmSplash()->setProgress(1);

    // 9. The main window's load sequence.
    FrmChorus *main = frmChorus();
    if (!main->loadSucceeded()) {
        unloadFrmSplash();
        // Quitting after a failed start-up runs the shutdown too.
        main->Form_QueryUnload();
        unloadFrmChorus();
        BusyCursor::setNormal();
        return 0;
    }

    // 10. The start-up Bible.
    if (settingsState().loadBible) {
        frmSplash()->setStatus(QStringLiteral("Loading Bible: ") + QStringLiteral("KJV"));
        frmSplash()->setProgress(1);
        main->biblePanel()->LoadBible(settingsState().startBible);
    }

    // 11.
    appState().startupStage = 64;
    frmSplash()->lblProg->repaint();
    frmSplash()->setProgress(99);

    // 12 to 14.
    main->show();
    main->repaint();
    QApplication::processEvents();
    unloadFrmSplash();
    appState().starting = false;

    // 15. Read the list again; its record change fills the window.
    try {
        if (main->datPrimaryRS)
            main->datPrimaryRS->refresh();
    } catch (...) {
        logSkipped(std::source_location::current());
    }

    // 16 to 18.
    appState().startupStage = 68;
    main->setVisible(true);
    ActivateMainWindow();
    appState().startupStage = 999;
    BusyCursor::setNormal();

    // The shutdown also runs when the session ends without the window
    // being closed first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, main, [main] { main->Form_QueryUnload(); });

    // 19. The update check runs only when the operator switched it on.
    if (main->mnuAutoCheck && main->mnuAutoCheck->isChecked())
        main->CheckForUpdates();
    return -1;
}
