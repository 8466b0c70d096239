#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/programwindows.h"
#include "pictures/picturespanel.h"
#include "common/plancontrols.h"

#include "common/xvfb.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "plan/frmmail.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "settings/frmdefaults.h"
#include "reports/reportspanel.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <map>

namespace programwindows {

namespace {

using Opener = std::function<void(FrmChorus *)>;

const std::map<QString, Opener> &openers()
{
    static const std::map<QString, Opener> all = {
        {QStringLiteral("Define Filter"), [](FrmChorus *m) { m->mnuFilter->trigger(); }},
        {QStringLiteral("Edit Categories"), [](FrmChorus *m) { controls::trigger(m, "mnuEditCategories"); }},
        {QStringLiteral("Options"), [](FrmChorus *m) { ShowOptionsDialog(m); }},
        {QStringLiteral("Cantiva"), [](FrmChorus *m) { m->mnuHelpAbout_Click(); }},
        // The update check's answer: a newer version.
        {QStringLiteral("--- Cantiva Update Notification ---"),
         [](FrmChorus *m) { m->Inet1_Finished(QStringLiteral("3.2.100")); }},
        {QStringLiteral("--- Cantiva Upgrade Notification ---"),
         [](FrmChorus *m) { m->Inet1_Finished(QStringLiteral("4.0.000")); }},
        {QStringLiteral("Create File"), [](FrmChorus *m) { m->reportsPanel()->mnuCreateList_Click(); }},
        {QStringLiteral("Display Key Functions"), [](FrmChorus *m) { m->mnuDisplayCmds_Click(); }},
        {QStringLiteral("Print Service Plan"), [](FrmChorus *m) { m->reportsPanel()->mnuSongPlan_Click(); }},
        {QStringLiteral("Songs Used"), [](FrmChorus *m) { m->reportsPanel()->mnuTopTwenty_Click(); }},
        // A plan of the current entry to preview.
        {QStringLiteral("Service Plan Preview/Edit"),
         [](FrmChorus *m) {
             m->planPanel()->popAddToPlan_Click();
             m->planPanel()->mnuPlanEdit_Click();
         }},
        // The plan preview's "Set up mail recipients", over the main window.
        {QStringLiteral("Set up E-Mail Recipients"),
         [](FrmChorus *m) {
             FrmMail mail(m);
             mail.exec();
         }},
        // The print-out's title box, after Yes to printing the list.
        {QStringLiteral("Print List"),
         [](FrmChorus *m) {
             MsgBoxRecorder *boxes = MsgBoxRecorder::current();
             if (boxes) {
                 boxes->queueAnswer(MsgResult::Yes);
                 boxes->showInputBoxes = true;
             }
             m->reportsPanel()->mnuPrintSongList_Click();
             if (boxes)
                 boxes->showInputBoxes = false;
         }},
        {QStringLiteral("Background Picture and Display Text Region"), [](FrmChorus *m) { m->picturesPanel()->cmdPicture_Click(); }},
        // Display of the list's first entry with the small monitor on, in
        // dual-screen mode.
        {QStringLiteral("Display Screen"),
         [](FrmChorus *m) {
             settingsState().showMonitor = true;
             m->datPrimaryRS->recordset().moveFirst();
             m->displayPanel()->cmdDisplay_Click();
         }},
    };
    return all;
}

} // namespace

QStringList titles()
{
    return {QStringLiteral("Define Filter"),
            QStringLiteral("Edit Categories"),
            QStringLiteral("Options"),
            QStringLiteral("Cantiva"),
            QStringLiteral("--- Cantiva Update Notification ---"),
            QStringLiteral("--- Cantiva Upgrade Notification ---"),
            QStringLiteral("Create File"),
            QStringLiteral("Display Key Functions"),
            QStringLiteral("Print Service Plan"),
            QStringLiteral("Songs Used"),
            QStringLiteral("Service Plan Preview/Edit"),
            QStringLiteral("Set up E-Mail Recipients"),
            QStringLiteral("Print List"),
            QStringLiteral("Background Picture and Display Text Region"),
            QStringLiteral("Display Screen")};
}

QWidget *shownWindow(const QString &title)
{
    // Not the main window, whose caption the About window shares.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title && !qobject_cast<FrmChorus *>(w))
            return w;
    return nullptr;
}

bool withWindow(FrmChorus *m, const QString &title, const std::function<void(QWidget *)> &look, int ms)
{
    const auto it = openers().find(title);
    if (it == openers().end())
        return false;
    bool done = false;
    QElapsedTimer waited;
    waited.start();
    // Looks again a little later while the window is not there yet: the
    // command that opens it may be letting events run on its way.
    std::function<void()> poll = [&] {
        QWidget *w = shownWindow(title);
        if (!w && waited.elapsed() < ms) {
            QTimer::singleShot(50, m, poll);
            return;
        }
        look(w);
        // Closed past its own buttons: a modal dialog's loop ends.
        if (QWidget *still = shownWindow(title)) {
            if (auto *d = qobject_cast<QDialog *>(still))
                d->done(0);
            else
                still->hide();
        }
        done = true;
    };
    QTimer::singleShot(0, m, poll);
    it->second(m);
    xtest::waitFor([&] { return done; }, ms + 30000);
    return true;
}

} // namespace programwindows
