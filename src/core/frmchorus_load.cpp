// The main window's load sequence.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

namespace {

QString stageText()
{
    return QString::number(double(gStartupStage), 'g', 7);
}

QString defaultChooser()
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Cantiva database"), ProgramFolder(),
                                        QStringLiteral("Cantiva database (*.sdb)"));
}

} // namespace

std::function<QString()> FrmChorus::chooseDatabaseFile = defaultChooser;

QString FrmChorus::generatedNumber()
{
    return QStringLiteral("Cantiva Generated Number: ") + stageText();
}

bool FrmChorus::databaseCheckLoop()
{
    // A failed connection is never retried by itself: the operator picks
    // another database or ends the program.
    for (;;) {
        BusyCursor::setNormal();
        QApplication::processEvents();
        if (frmSplashLoaded())
            frmSplash()->setStatus(QString());
        MsgBox(QStringLiteral("You must select a valid Cantiva database\r\n") + generatedNumber(), MsgButtons::OK,
               MsgIcon::Exclamation);
        if (MsgBox(QStringLiteral("Do you wish to choose another database?"), MsgButtons::YesNo,
                   MsgIcon::Question)
            != MsgResult::Yes)
            return false;
        const QString chosen = chooseDatabaseFile ? chooseDatabaseFile() : QString();
        if (!chosen.isEmpty()) {
            gDatabasePath = chosen;
            return true;
        }
    }
}

void FrmChorus::formLoad()
{
    m_loadSucceeded = false;
    Timer1->stop();

    gStartupStage = 1005;
    gSlideImagesLoaded = false;

    gStartupStage = 1006;
    frmSplash()->setStatus(QStringLiteral("Loading Database: "));
    frmSplash()->setProgress(1);

    gStartupStage = 9;
    gFormLoading = true;

    gStartupStage = 10;
    if (gDatabasePath.isEmpty())
        gDatabasePath = ProgramPath(QStringLiteral("VezurEZ3.sdb"));
    frmSplash()->setStatus(QStringLiteral("Loading Database: "));
    frmSplash()->setProgress(4);

    // The connection point.
    for (;;) {
        BusyCursor::setBusy();
        gStartupStage = 15;
        if (dbConnect())
            break;
        if (!databaseCheckLoop()) {
            gFormLoading = false;
            BusyCursor::setNormal();
            return;
        }
    }

    // The options read at start-up that loading needs.
    gLoadBible = SettingsStore::readBoolean(QStringLiteral("Defaults"), QStringLiteral("LoadBible"), true);
    gStartBible = QStringLiteral("KJV");
    FillBibleMenu();
    if (gFormLoading)
        frmSplash()->setProgress(70);

    // The list: all entries.
    gStartupStage = 27;
    try {
        datPrimaryRS->setRecordSource(QStringLiteral(
            "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref order by C.TitleX"));
        datPrimaryRS->refresh();
    } catch (const jet::Error &) {
    }

    gStartupStage = 54;
    setWindowTitle(QStringLiteral("Cantiva"));
    gStartupStage = 57;
    if (gFormLoading)
        frmSplash()->setProgress(100);
    gFormLoading = false;
    gStartupStage = 60;
    SSTab1->setCurrentIndex(0);
    gStartupStage = 62;
    m_loadSucceeded = true;
}
