// The service plan panel's plan files and preview: Save Service Plan as,
// Load Service Plan and the plan's Email/Print editor.
#include "plan/planpanel.h"

#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "plan/frmpreview.h"
#include "plan/planfile.h"
#include "plan/planloader.h"
#include "plan/planpassage.h"
#include "plan/plansave.h"
#include "plan/plantable.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace {

const QString kPath = QStringLiteral("Path");
const QString kSongPlan = QStringLiteral("Song Plan");
const QString kPlanNotNamed = QStringLiteral("Not named");

// The window the plan file dialogs open over: the last panel's.
QPointer<QWidget> &dialogOwnerSlot()
{
    static QPointer<QWidget> owner;
    return owner;
}

QWidget *dialogOwner()
{
    return dialogOwnerSlot().data();
}

} // namespace

void PlanPanel::ownDialogs(QWidget *window)
{
    dialogOwnerSlot() = window;
}

std::function<QString(const QString &, const QString &)> PlanPanel::choosePlanFileToSave =
    [](const QString &initialFolder, const QString &presetName) {
        QFileDialog d(dialogOwner());
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilter(QStringLiteral("Cantiva Plan(*.pln)"));
        d.setDefaultSuffix(QStringLiteral("pln"));
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.setDirectory(initialFolder);
        if (!presetName.isEmpty())
            d.selectFile(presetName);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

std::function<QString(const QString &)> PlanPanel::choosePlanFileToLoad = [](const QString &initialFolder) {
    QFileDialog d(dialogOwner());
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(QStringLiteral("Cantiva Plan(*.pln)"));
    d.setDefaultSuffix(QStringLiteral("pln"));
    d.setDirectory(initialFolder);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
};

// ---- The plan preview --------------------------------------------------------

void PlanPanel::mnuPlanEdit_Click()
{
    BusyCursor::setBusy();
    dbStep([&] { m_host.list->updateRecord(); });
    FrmPreview preview(m_host.window);
    if (preview.Form_Load())
        preview.exec();
    BusyCursor::setNormal();
}

// ---- Plan files -------------------------------------------------------------

void PlanPanel::mnuSaveSongPlan_Click()
{
    dbStep([&] { m_host.list->updateRecord(); });
    PlanSave::Plan plan;
    try {
        plan = PlanSave::gather(*gDb);
    } catch (const jet::Error &) {
        return;
    }
    if (plan.records.isEmpty()) {
        MsgBox(QStringLiteral("No Planned service!"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A comma in the font or picture name would shift the fields after it.
    QString problem;
    int bad = -1;
    const auto bytes = PlanFile::write(plan.records, &problem, &bad);
    if (!bytes) {
        const QString what = problem == QLatin1String("font")      ? QStringLiteral("its font name holds a comma")
                             : problem == QLatin1String("picture") ? QStringLiteral("its picture name holds a comma")
                             : problem == QLatin1String("character")
                                 ? QStringLiteral("it holds a character that a plan file cannot hold")
                                 : QStringLiteral("one of its values holds a comma or a line break");
        MsgBox(QStringLiteral("The service plan cannot be saved: item %1 (%2) - %3.")
                   .arg(bad + 1)
                   .arg(plan.titles.value(bad), what),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString preset = plan.firstPlanName.isEmpty() || plan.firstPlanName == kPlanNotNamed
                               ? QString()
                               : ProgramPath(plan.firstPlanName + QStringLiteral(".pln"));
    QString path = choosePlanFileToSave(GetSetting(kPath, kSongPlan, ProgramFolder()), preset);
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    if (info.suffix().isEmpty() && !info.fileName().endsWith(QLatin1Char('.'))) {
        path += QStringLiteral(".pln");
        info = QFileInfo(path);
    }
    SaveSetting(kPath, kSongPlan, QDir::toNativeSeparators(info.absolutePath()));
    const QString title = info.fileName();
    if (title.isEmpty())
        return;
    if (info.exists()
        && MsgBox(QStringLiteral("This Service Plan exists, - Do you want to OVERWRITE it?"), MsgButtons::YesNo,
                  MsgIcon::Question, 1)
               == MsgResult::No)
        return;
    QString error;
    if (!PlanSave::writeFile(path, *bytes, &error)) {
        MsgBox(QStringLiteral("The service plan could not be saved:\r\n") + error, MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    const QString name = PlanFile::planNameOfTitle(title);
    setPlanLabel(planLabelOf(name));
    dbStep([&] { PlanTable(*gDb).rename(name.left(40)); });
    bringToFront();
}

void PlanPanel::mnuLoadSongPlan_Click()
{
    const QString path = choosePlanFileToLoad(GetSetting(kPath, kSongPlan, ProgramFolder()));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    SaveSetting(kPath, kSongPlan, QDir::toNativeSeparators(info.absolutePath()));
    const QString title = info.fileName();
    if (title.isEmpty())
        return;
    if (!title.endsWith(QLatin1String(".pln"), Qt::CaseSensitive)) {
        MsgBox(QStringLiteral("Invalid Service Plan file"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QFile file(path);
    if (!info.exists() || !file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("This Service Plan file doesn't exist"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // A file of many lines keeps the window painted while it is read and
    // loaded.
    std::optional<LongWork> work(std::in_place, QStringLiteral("Loading the service plan..."), m_host.window);
    const PlanFile::Contents contents = work->inThread([&bytes] { return PlanFile::read(bytes); });
    // A file that is not a plan changes nothing.
    if (!contents.compatible) {
        work.reset();
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("This is not a compatible service plan") + QStringLiteral("\r\n\r\nLine %1")
                                                                            .arg(contents.incompatibleLine),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString name = PlanFile::planNameOfTitle(title);
    BusyCursor::setBusy();
    plan.bLoadingPlan = true;
    PlanLoader loader(*gDb);
    loader.bibleLoaded = bibleState().loaded;
    loader.createPassage = [this](qint32 first, qint32 last) {
        if (!bibleState().loaded || !m_host.bibleModel())
            return 0;
        const BibleTree &tree = m_host.bibleModel()->tree();
        if (!tree.contains(first) || !tree.contains(last))
            return 0;
        return PlanPassage::create(*gDb, tree.text(first), tree.text(last), first, last);
    };
    PlanLoadOutcome out;
    loader.progress = [&work](qsizetype done, qsizetype total) { work->tick(done, total); };
    try {
        out = loader.apply(contents, name);
        work.reset();
    } catch (const jet::Error &e) {
        work.reset();
        plan.bLoadingPlan = false;
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("The service plan could not be loaded:\r\n") + e.description(), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    cmdPlan_Click();
    plan.bLoadingPlan = false;
    setPlanLabel(planLabelOf(name));
    m_host.setCancelUpdate();
    BusyCursor::setNormal();
    bringToFront();

    if (out.bibleNotLoaded)
        MsgBox(QStringLiteral("Bible not loaded!"), MsgButtons::OK, MsgIcon::Information);
    if (out.presentationMissing)
        MsgBox(QStringLiteral("PowerPoint file needs to be added locally!"), MsgButtons::OK, MsgIcon::Information);
    if (out.entryMissing) {
        const QString last = contents.lines.isEmpty() ? QString() : contents.lines.last().sequenceField;
        MsgBox(planCannotLocateMessage(last), MsgButtons::OK, MsgIcon::Information);
        if (out.sequenceChanged)
            MsgBox(QStringLiteral("Because of this action some 'sequences' may need correction in the loaded plan."),
                   MsgButtons::OK, MsgIcon::Exclamation);
    }
    if (out.linesRefused > 0)
        MsgBox(PlanFile::refusedLinesReport(contents), MsgButtons::OK, MsgIcon::Exclamation);
    if (out.linesLeftOut()) {
        cmdPlan_Click();
        // The renumbering closes the gaps of the lines left out.
        plan.bPlanEditPending = false;
        plan.iOldPlanNumber = 0;
        Timer2->start();
    }
}
