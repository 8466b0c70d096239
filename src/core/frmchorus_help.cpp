// The Help menu (About, the help file, the maker's web pages, the update
// check) and the View menu's desktop items.
#include "core/appstate.h"
#include "core/dialog.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/makersite.h"
#include "core/module1.h"
#include "core/startup.h"
#include "core/updatecheck.h"
#include "pictures/picturepath.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/operatormonitor.h"
#include "platform/twips.h"
#include "reports/frmdisplaykeys.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QUrl>

QString FrmChorus::helpFile()
{
    const QString onDisk = PicturePath::findEntry(ProgramFolder(), QStringLiteral("cantiva.html"), false);
    return QDir(ProgramFolder()).filePath(onDisk.isEmpty() ? QStringLiteral("cantiva.html") : onDisk);
}

void FrmChorus::showHelp(const QString &anchor)
{
    QUrl url = QUrl::fromLocalFile(helpFile());
    url.setFragment(anchor);
    QDesktopServices::openUrl(url);
}

void FrmChorus::mnuHelpAbout_Click()
{
    appState().splashIsAbout = true;
    FrmSplash *about = frmSplash();
    about->Prog->hide();
    about->show();
    about->raise();
    about->activateWindow();
}

void FrmChorus::mnuContents_Click()
{
    showHelp(QStringLiteral("contents"));
}

void FrmChorus::mnuDisplayCmds_Click()
{
    // The key help stays in front of the main window while the operator
    // works on; opened again it comes back to the window's corner.
    FrmDisplayKeys *keys = frmDisplayKeys();
    if (keys->parentWidget() != this)
        keys->setParent(this, keys->windowFlags());
    keys->move(pos());
    keys->setFixedHeight(Twips::toPixelsYRounded(9000));
    const QScreen *screen = this->screen();
    if (screen && Twips::fromPixelsX(screen->geometry().width(), screen) > 18200)
        keys->move(OperatorMonitor::geometry().left(), pos().y());
    keys->show();
    keys->raise();
}

void FrmChorus::OpenWebPage(const QString &sURL)
{
    QDesktopServices::openUrl(QUrl(sURL));
}

void FrmChorus::mnuVisitUserGroup_Click()
{
    OpenWebPage(MakerSite::page(QStringLiteral("/users.htm")).toString());
}

void FrmChorus::mnuVisitVornhold_Click()
{
    OpenWebPage(MakerSite::page(QStringLiteral("/support.htm")).toString());
}

void FrmChorus::mnuHelpResource1_Click()
{
    OpenWebPage(MakerSite::page(QStringLiteral("/Resource1.htm")).toString());
}

void FrmChorus::mnuHelpResource2_Click()
{
    OpenWebPage(MakerSite::page(QStringLiteral("/Resource2.htm")).toString());
}

void FrmChorus::mnuHideDesktopIcons_Click()
{
    mnuHideDesktopIcons->setChecked(!mnuHideDesktopIcons->isChecked());
    if (mnuHideDesktopIcons->isChecked())
        Info1->hideDesktopIcons();
    else
        Info1->showDesktopIcons();
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Hide Desktop Icons"),
                mnuHideDesktopIcons->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void FrmChorus::mnuShowTaskBar_Click()
{
    mnuShowTaskBar->setChecked(!mnuShowTaskBar->isChecked());
    appState().showTaskBar = mnuShowTaskBar->isChecked();
    if (appState().showTaskBar)
        Info1->showTaskBar();
    else
        Info1->hideTaskBar();
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("TaskBar"),
                appState().showTaskBar ? QStringLiteral("True") : QStringLiteral("False"));
    ActivateMainWindow();
}

void FrmChorus::CheckForUpdates()
{
    // The answer is handled when it comes (Inet1_Finished); nothing waits.
    Inet1->start(MakerSite::page(QStringLiteral("/version.txt")));
}

bool FrmChorus::Inet1_Finished(const QString &reply)
{
    const UpdateCheck::Outcome o = UpdateCheck::evaluate(
        reply, SettingsStore::readNumber(QStringLiteral("Reminder"), QStringLiteral("Upgrade"), 0) != 0,
        SettingsStore::readNumber(QStringLiteral("Reminder"), QStringLiteral("Update"), 0) != 0);
    switch (o.kind) {
    case UpdateCheck::Outcome::NoConnection:
        help.sReminder = o.reminder;
        MsgBox(QStringLiteral("No connection to Internet"), MsgButtons::OK, MsgIcon::Information, 1,
               QStringLiteral("Cantiva Update Service"));
        break;
    case UpdateCheck::Outcome::Upgrade:
    case UpdateCheck::Outcome::Update: {
        help.sReminder = o.reminder;
        Dialog *d = dialog();
        d->lblInfo->setText(o.info);
        d->setWindowTitle(o.caption);
        d->chkRemind->setText(o.remindCaption);
        d->show();
        d->raise();
        break;
    }
    case UpdateCheck::Outcome::Nothing:
        break;
    }
    return o.result;
}
