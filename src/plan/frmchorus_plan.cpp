// The service plan on the main window: Add to Plan and Remove from Plan
// of the list's pop-up menu, the plan-number cell of the list, the
// renumbering after each change (Timer2), Show Plan and Clear Plan, and
// saving and loading plan files.
#include "core/dbglobals.h"
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/listread.h"
#include "library/projectionlink.h"
#include "live/livelinks.h"
#include "plan/frmpreview.h"
#include "plan/planfile.h"
#include "plan/planloader.h"
#include "plan/plansave.h"
#include "plan/planstate.h"
#include "plan/plantable.h"
#include "plan/planpassage.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"
#include "settings/optionsvalues.h"
#include "bible/bibletreemodel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <optional>

namespace {

const QString kPath = QStringLiteral("Path");
const QString kSongPlan = QStringLiteral("Song Plan");
const QString kNotNamed = QStringLiteral("Not named");

// The plan-number cell's editor: whole numbers only. Opening it is the
// edit's start, committing it the cell's edit done; the list itself is
// never written by it.
class PlanNumberDelegate : public QStyledItemDelegate
{
public:
    explicit PlanNumberDelegate(FrmChorus *w) : QStyledItemDelegate(w), m_w(w) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        m_w->TDBGrid1_OnCellEditStart(index.column());
        auto *e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        e->setText(index.data(Qt::DisplayRole).toString());
        e->selectAll();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        m_w->TDBGrid1_OnCellEditDone(index.column(), static_cast<QLineEdit *>(editor)->text());
    }

private:
    FrmChorus *m_w;
};

// The plan name from the plan label; a blank label names no plan.
QString currentPlanName(const QLabel *lblPlan)
{
    return planNameOfLabel(lblPlan->text());
}

// The current list row's plan row id: its PlanID when the list carries
// it, else the row of its entry with its number.
qint64 currentPlanRow(jet::Recordset &rs, int ref, double number)
{
    if (rs.fieldIndex(QStringLiteral("PlanID")) >= 0) {
        const QVariant id = rs.value(QStringLiteral("PlanID"));
        if (id.isValid() && !id.isNull())
            return id.toLongLong();
    }
    if (number == 0)
        return 0;
    return PlanTable(*gDb).rowIdOf(ref, number).value_or(0);
}

// The main window in front with the list focused.
void bringToFront(FrmChorus *w)
{
    w->raise();
    w->activateWindow();
    w->entryListPanel()->grid()->setFocus();
}

} // namespace

std::function<QString(const QString &, const QString &)> FrmChorus::choosePlanFileToSave =
    [](const QString &initialFolder, const QString &presetName) {
        QFileDialog d(frmChorusLoaded() ? frmChorus() : nullptr);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilter(QStringLiteral("Cantiva Plan(*.pln)"));
        d.setDefaultSuffix(QStringLiteral("pln"));
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.setDirectory(initialFolder);
        if (!presetName.isEmpty())
            d.selectFile(presetName);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

std::function<QString(const QString &)> FrmChorus::choosePlanFileToLoad = [](const QString &initialFolder) {
    QFileDialog d(frmChorusLoaded() ? frmChorus() : nullptr);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(QStringLiteral("Cantiva Plan(*.pln)"));
    d.setDefaultSuffix(QStringLiteral("pln"));
    d.setDirectory(initialFolder);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
};

void FrmChorus::setUpServicePlan()
{
    QWidget *c = centralWidget();
    // The plan label leaves room for the two plan buttons on its right.
    Twips::place(lblPlan, 4920, 4260, 4320, 420);
    cmdPlan = new QPushButton(QStringLiteral("Show Pla&n"), c);
    cmdPlan->setToolTip(QStringLiteral("Show only service plan."));
    Twips::place(cmdPlan, 9300, 4290, 1200, 345);
    cmdClearPlan = new QPushButton(QStringLiteral("Clear P&lan"), c);
    cmdClearPlan->setToolTip(QStringLiteral("Clear service plan."));
    Twips::place(cmdClearPlan, 10560, 4290, 1200, 345);
    for (QPushButton *b : {cmdPlan, cmdClearPlan}) {
        b->setAutoDefault(false);
        b->show();
    }

    mnuViewSongPlan = new QAction(QStringLiteral("Service P&lan"), this);
    mnuView->insertAction(m_entryListPanel->attentionItem(), mnuViewSongPlan);
    mnuPlanEdit = new QAction(QStringLiteral("Service Plan Email/Print Editor"), this);
    mnuView->insertAction(m_entryListPanel->attentionItem(), mnuPlanEdit);
    connect(mnuPlanEdit, &QAction::triggered, this, [this] { mnuPlanEdit_Click(); });
    QAction *exit = mnuExit;
    mnuSaveSongPlan = new QAction(QStringLiteral("Save Service Plan as..."), this);
    mnuLoadSongPlan = new QAction(QStringLiteral("Load Service Plan..."), this);
    mnuFile->insertActions(exit, {mnuSaveSongPlan, mnuLoadSongPlan});
    mnuFile->insertSeparator(exit);

    connect(cmdPlan, &QPushButton::clicked, this, [this] { cmdPlan_Click(); });
    connect(cmdClearPlan, &QPushButton::clicked, this, [this] { cmdClearPlan_Click(); });
    connect(mnuViewSongPlan, &QAction::triggered, this, [this] { cmdPlan_Click(); });
    connect(mnuSaveSongPlan, &QAction::triggered, this, [this] { mnuSaveSongPlan_Click(); });
    connect(mnuLoadSongPlan, &QAction::triggered, this, [this] { mnuLoadSongPlan_Click(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    Timer2->setSingleShot(true);

    entryListPanel()->grid()->setItemDelegateForColumn(EntryList::ColOrder, new PlanNumberDelegate(this));
    entryListPanel()->grid()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::SelectedClicked);

    planListHook = [this] { cmdPlan_Click(); };
    LiveLinks::hooks().pressPlan = [this] { cmdPlan_Click(); };
}

// ---- The plan preview --------------------------------------------------------

void FrmChorus::mnuPlanEdit_Click()
{
    BusyCursor::setBusy();
    dbStep([&] { datPrimaryRS->updateRecord(); });
    FrmPreview preview(this);
    if (preview.Form_Load())
        preview.exec();
    BusyCursor::setNormal();
}

// ---- Show Plan and Clear Plan --------------------------------------------

void FrmChorus::cmdPlan_Click()
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    short p = 0;
    if (planState().planMode) {
        dbStep([&] {
            datPrimaryRS->refresh();
            if (rs.hasCurrent())
                p = short(NumberText::roundHalfEven(EntryList::numberOf(rs.value(QStringLiteral("PlanNumber")))));
        });
    }
    if (!ListRead::from(*datPrimaryRS, PlanTable::listQuery()))
        return;
    txtSearch->clear();
    const int rows = datPrimaryRS->recordset().recordCount();
    if (!plan.bLoadingPlan && rows == 0) {
        MsgBox(QStringLiteral("No Planned Service!\r\n\r\nTo add to Plan:\r\n"
                              "Right Click on an item then select \"Add to Plan.\""),
               MsgButtons::OK, MsgIcon::Exclamation);
        lblPlan->setText(QStringLiteral(" "));
        entryListPanel()->cmdShowAll_Click();
        return;
    }
    planState().planMode = true;
    planState().planListed = true;
    m_entryListPanel->endFavouritesListing();
    entryListPanel()->setListCaption(EntryList::caption(rows, QStringLiteral(" - Service Plan -")));
    entryListPanel()->grid()->setFocus();
    if (p >= 1) {
        dbStep([&] { datPrimaryRS->recordset().findFirst(QStringLiteral("PlanNumber=?"), {p}); });
        if (ProjectionLink::screen2Visible() && screen2Loaded())
            screen2()->setFocus();
        if (gPPShowRunning) {
            if (gSmallScreenShown && frmSmallScreenLoaded())
                frmSmallScreen()->setFocus();
            else
                LiveLinks::ppFocus();
        }
    }
}

void FrmChorus::cmdClearPlan_Click()
{
    try {
        datPrimaryRS->updateRecord();
        PlanTable plan(*gDb);
        if (plan.rowCount() == 0) {
            MsgBox(QStringLiteral("No Plan to clear!"), MsgButtons::OK, MsgIcon::Exclamation);
            entryListPanel()->grid()->setFocus();
            return;
        }
        if (MsgBox(QStringLiteral("Are you sure you want to CLEAR ALL the planned items?"), MsgButtons::YesNo,
                   MsgIcon::Question, 2)
            == MsgResult::No) {
            entryListPanel()->grid()->setFocus();
            return;
        }
        datPrimaryRS->updateRecord();
        plan.clear();
        datPrimaryRS->refresh();
        lblPlan->setText(QStringLiteral(" "));
        txtSearch->clear();
        datPrimaryRS->refresh();
        planState().planMode = false;
        planState().planListed = false;
        entryListPanel()->cmdShowAll_Click();
    } catch (const jet::Error &e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

// ---- Adding and removing --------------------------------------------------

void FrmChorus::popAddToPlan_Click()
{
    if (planLabelIsBlank(lblPlan->text()))
        lblPlan->setText(planLabelOf(kNotNamed));
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (!rs.hasCurrent() || !gDb)
        return;
    bool planWasEmpty = false;
    bool defaults = false;
    int ref = 0;
    dbStep([&] {
        ref = rs.value(QStringLiteral("Ref")).toInt();
        PlanTable plan(*gDb);
        planWasEmpty = !plan.maxNumber();
        // A new plan: the options are read again, the default items with them.
        if (planWasEmpty)
            LoadOptionValues();
        defaults = plan.add(ref, currentPlanName(lblPlan), gDefaultPlanRefs.mid(1));
    });
    if (planWasEmpty) {
        cmdPlan_Click();
        if (!defaults)
            return;
    }
    if (planState().planMode) {
        dbStep([&] { datPrimaryRS->refresh(); });
    } else if (!planWasEmpty) {
        // The entry's row shows its new number.
        dbStep([&] {
            datPrimaryRS->refresh();
            datPrimaryRS->recordset().findFirst(QStringLiteral("C.Ref=?"), {ref});
        });
    }
    txtSearch->clear();
}

void FrmChorus::popRemoveFromPlan_Click()
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (!rs.hasCurrent())
        return;
    const double number = EntryList::numberOf(rs.value(QStringLiteral("PlanNumber")));
    if (!(number > 0))
        return;
    plan.iOldPlanNumber = short(NumberText::roundHalfEven(number));
    plan.lPlanEditRef = rs.value(QStringLiteral("Ref")).toInt();
    dbStep([&] { plan.lPlanEditRow = currentPlanRow(rs, plan.lPlanEditRef, number); });
    plan.sngNewPlanNumber = 0;
    plan.bPlanEditPending = true;
    plan.bPlanCellEditing = false;
    Timer2->start();
}

// ---- The plan-number cell -------------------------------------------------

void FrmChorus::TDBGrid1_OnCellEditStart(int column)
{
    if (column != EntryList::ColOrder) {
        plan.bPlanCellEditing = false;
        return;
    }
    plan.bPlanCellEditing = true;
    jet::Recordset &rs = datPrimaryRS->recordset();
    plan.iOldPlanNumber = rs.hasCurrent() ? short(NumberText::roundHalfEven(
                                           EntryList::numberOf(rs.value(QStringLiteral("PlanNumber")))))
                                     : 0;
}

void FrmChorus::TDBGrid1_OnCellEditDone(int column, const QVariant &value)
{
    if (column != EntryList::ColOrder || !plan.bPlanCellEditing)
        return;
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (!rs.hasCurrent())
        return;
    Image1->hide();
    lblTest2->hide();
    m_entryListPanel->setAllowCellUpdate(true);
    plan.sngNewPlanNumber = float(NumberText::leadingNumber(value.toString()));
    plan.lPlanEditRef = rs.value(QStringLiteral("Ref")).toInt();
    plan.lPlanEditRow = 0;
    dbStep([&] { plan.lPlanEditRow = currentPlanRow(rs, plan.lPlanEditRef, plan.iOldPlanNumber); });
    plan.bPlanEditPending = true;
    Timer2->start();
}

void FrmChorus::TDBGrid1_OnUpdateDone()
{
    m_entryListPanel->setAllowCellUpdate(false);
    dbStep([&] { datPrimaryRS->updateRecord(); });
    if (planLabelIsBlank(lblPlan->text()))
        lblPlan->setText(planLabelOf(kNotNamed));
    entryListPanel()->grid()->setFocus();
}

void FrmChorus::Timer2_Timer()
{
    // Not while a plan loads: the renumbering waits for the next tick.
    if (LongWork::running())
        return;
    Timer2->stop();
    Image1->hide();
    lblTest2->hide();
    PlanTable::Renumbering r;
    r.oldNumber = plan.iOldPlanNumber;
    r.rowsDeleted = plan.bPlanRowsDeleted;
    r.defaultRefs = gDefaultPlanRefs.mid(1);
    r.planName = currentPlanName(lblPlan);
    bool written = false;
    if (plan.bPlanEditPending) {
        plan.bPlanEditPending = false;
        int cancel = 0;
        // A typed number passes the list's guard; a removal is the plan's own.
        if (plan.bPlanCellEditing)
            entryListPanel()->TDBGrid1_OnEditRequest(EntryList::ColOrder, QVariant(plan.iOldPlanNumber), cancel);
        plan.bPlanCellEditing = false;
        if (!cancel) {
            r.edit = PlanTable::Edit{plan.lPlanEditRow, plan.lPlanEditRef, double(plan.sngNewPlanNumber)};
            written = true;
        }
    }
    int k = 0;
    if (gDb)
        dbStep([&] { k = PlanTable(*gDb).renumber(r); });
    if (written)
        TDBGrid1_OnUpdateDone();
    m_entryListPanel->discardNextSave();
    cmdPlan_Click();
    if (planState().planListed)
        dbStep([&] { datPrimaryRS->recordset().findFirst(QStringLiteral("PlanNumber=?"), {k}); });
    plan.bPlanRowsDeleted = false;
    Timer3->start();
}

// ---- Plan files -------------------------------------------------------------

void FrmChorus::mnuSaveSongPlan_Click()
{
    dbStep([&] { datPrimaryRS->updateRecord(); });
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
    const QString preset = plan.firstPlanName.isEmpty() || plan.firstPlanName == kNotNamed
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
    lblPlan->setText(planLabelOf(name));
    dbStep([&] { PlanTable(*gDb).rename(name.left(40)); });
    bringToFront(this);
}

void FrmChorus::mnuLoadSongPlan_Click()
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
    std::optional<LongWork> work(std::in_place, QStringLiteral("Loading the service plan..."), this);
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
    loader.bibleLoaded = gBibleLoaded;
    loader.createPassage = [this](qint32 first, qint32 last) {
        if (!gBibleLoaded || !m_biblePanel->bibleModel())
            return 0;
        const BibleTree &tree = m_biblePanel->bibleModel()->tree();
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
    lblPlan->setText(planLabelOf(name));
    SetCancel_Update();
    BusyCursor::setNormal();
    bringToFront(this);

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
