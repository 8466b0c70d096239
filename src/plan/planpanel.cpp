// The service plan panel: the plan label and buttons, Add to Plan and
// Remove from Plan of the list's pop-up menu, the plan-number cell of the
// list and the renumbering after each change (Timer2). The plan files and
// the plan preview are in planpanel_files.cpp.
#include "plan/planpanel.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/listread.h"
#include "library/projectionlink.h"
#include "live/livelinks.h"
#include "plan/planstate.h"
#include "plan/plantable.h"
#include "platform/datacontrol.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "presentation/presentationstate.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/optionsvalues.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace {

const QString kNotNamed = QStringLiteral("Not named");

// The plan-number cell's editor: whole numbers only. Opening it is the
// edit's start, committing it the cell's edit done; the list itself is
// never written by it.
class PlanNumberDelegate : public QStyledItemDelegate
{
public:
    explicit PlanNumberDelegate(PlanPanel *panel, QObject *parent) : QStyledItemDelegate(parent), m_panel(panel) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        m_panel->TDBGrid1_OnCellEditStart(index.column());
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
        m_panel->TDBGrid1_OnCellEditDone(index.column(), static_cast<QLineEdit *>(editor)->text());
    }

private:
    PlanPanel *m_panel;
};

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

} // namespace

PlanPanel::PlanPanel(Host host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("planPanel"));
    // The renumbering runs once, a moment after the change that asks for it.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

PlanPanel::~PlanPanel()
{
    // No plan label is shown any more.
    planState().planLabel.clear();
}

void PlanPanel::buildLabel(QWidget *parent)
{
    lblPlan = new QLabel(QStringLiteral(" "), parent);
    lblPlan->setObjectName(QStringLiteral("lblPlan"));
    Twips::place(lblPlan, 4920, 4260, 6840, 420);
    planState().planLabel = lblPlan->text();
}

void PlanPanel::setUp(QWidget *parent, const Menus &menus)
{
    // The plan label leaves room for the two plan buttons on its right.
    Twips::place(lblPlan, 4920, 4260, 4320, 420);
    cmdPlan = new QPushButton(QStringLiteral("Show Pla&n"), parent);
    cmdPlan->setObjectName(QStringLiteral("cmdPlan"));
    cmdPlan->setToolTip(QStringLiteral("Show only service plan."));
    Twips::place(cmdPlan, 9300, 4290, 1200, 345);
    cmdClearPlan = new QPushButton(QStringLiteral("Clear P&lan"), parent);
    cmdClearPlan->setObjectName(QStringLiteral("cmdClearPlan"));
    cmdClearPlan->setToolTip(QStringLiteral("Clear service plan."));
    Twips::place(cmdClearPlan, 10560, 4290, 1200, 345);
    for (QPushButton *b : {cmdPlan, cmdClearPlan}) {
        b->setAutoDefault(false);
        b->show();
    }

    mnuViewSongPlan = new QAction(QStringLiteral("Service P&lan"), m_host.window);
    mnuViewSongPlan->setObjectName(QStringLiteral("mnuViewSongPlan"));
    menus.view->insertAction(menus.viewBefore, mnuViewSongPlan);
    mnuPlanEdit = new QAction(QStringLiteral("Service Plan Email/Print Editor"), m_host.window);
    mnuPlanEdit->setObjectName(QStringLiteral("mnuPlanEdit"));
    menus.view->insertAction(menus.viewBefore, mnuPlanEdit);
    connect(mnuPlanEdit, &QAction::triggered, this, [this] { mnuPlanEdit_Click(); });
    mnuSaveSongPlan = new QAction(QStringLiteral("Save Service Plan as..."), m_host.window);
    mnuSaveSongPlan->setObjectName(QStringLiteral("mnuSaveSongPlan"));
    mnuLoadSongPlan = new QAction(QStringLiteral("Load Service Plan..."), m_host.window);
    mnuLoadSongPlan->setObjectName(QStringLiteral("mnuLoadSongPlan"));
    menus.file->insertActions(menus.fileBefore, {mnuSaveSongPlan, mnuLoadSongPlan});
    menus.file->insertSeparator(menus.fileBefore);

    connect(cmdPlan, &QPushButton::clicked, this, [this] { cmdPlan_Click(); });
    connect(cmdClearPlan, &QPushButton::clicked, this, [this] { cmdClearPlan_Click(); });
    connect(mnuViewSongPlan, &QAction::triggered, this, [this] { cmdPlan_Click(); });
    connect(mnuSaveSongPlan, &QAction::triggered, this, [this] { mnuSaveSongPlan_Click(); });
    connect(mnuLoadSongPlan, &QAction::triggered, this, [this] { mnuLoadSongPlan_Click(); });
    connect(menus.addToPlan, &QAction::triggered, this, [this] { popAddToPlan_Click(); });
    connect(menus.removeFromPlan, &QAction::triggered, this, [this] { popRemoveFromPlan_Click(); });

    m_host.grid->setItemDelegateForColumn(EntryList::ColOrder, new PlanNumberDelegate(this, m_host.grid));
    m_host.grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::SelectedClicked);

    LiveLinks::hooks().pressPlan = [this] { cmdPlan_Click(); };
    ownDialogs(m_host.window);
}

QString PlanPanel::planLabel() const
{
    return lblPlan->text();
}

void PlanPanel::setPlanLabel(const QString &text)
{
    lblPlan->setText(text);
    planState().planLabel = text;
}

void PlanPanel::placeLabel(int left, int top, int width, int height)
{
    Twips::place(lblPlan, left, top, width, height);
}

void PlanPanel::setButtonsEnabled(bool on)
{
    for (QPushButton *b : {cmdPlan, cmdClearPlan})
        if (b)
            b->setEnabled(on);
}

void PlanPanel::renumberAfterDeletion(bool fromStart)
{
    if (fromStart)
        plan.iOldPlanNumber = 1;
    plan.bPlanRowsDeleted = true;
    Timer2->start();
}

void PlanPanel::bringToFront()
{
    QWidget *w = m_host.window;
    w->raise();
    w->activateWindow();
    m_host.grid->setFocus();
}

// ---- Show Plan and Clear Plan --------------------------------------------

void PlanPanel::cmdPlan_Click()
{
    jet::Recordset &rs = m_host.list->recordset();
    short p = 0;
    if (planState().planMode) {
        dbStep([&] {
            m_host.list->refresh();
            if (rs.hasCurrent())
                p = short(NumberText::roundHalfEven(EntryList::numberOf(rs.value(QStringLiteral("PlanNumber")))));
        });
    }
    if (!ListRead::from(*m_host.list, PlanTable::listQuery()))
        return;
    m_host.clearSearch();
    const int rows = m_host.list->recordset().recordCount();
    if (!plan.bLoadingPlan && rows == 0) {
        MsgBox(QStringLiteral("No Planned Service!\r\n\r\nTo add to Plan:\r\n"
                              "Right Click on an item then select \"Add to Plan.\""),
               MsgButtons::OK, MsgIcon::Exclamation);
        setPlanLabel(QStringLiteral(" "));
        m_host.showAll();
        return;
    }
    planState().planMode = true;
    planState().planListed = true;
    m_host.favouritesNotListed();
    m_host.setListCaption(EntryList::caption(rows, QStringLiteral(" - Service Plan -")));
    m_host.grid->setFocus();
    if (p >= 1) {
        dbStep([&] { m_host.list->recordset().findFirst(QStringLiteral("PlanNumber=?"), {p}); });
        if (ProjectionLink::screen2Visible() && screen2Loaded())
            screen2()->setFocus();
        if (presentationState().showRunning) {
            if (projectionState().smallScreenShown && frmSmallScreenLoaded())
                frmSmallScreen()->setFocus();
            else
                LiveLinks::ppFocus();
        }
    }
}

void PlanPanel::cmdClearPlan_Click()
{
    try {
        m_host.list->updateRecord();
        PlanTable plan(*gDb);
        if (plan.rowCount() == 0) {
            MsgBox(QStringLiteral("No Plan to clear!"), MsgButtons::OK, MsgIcon::Exclamation);
            m_host.grid->setFocus();
            return;
        }
        if (MsgBox(QStringLiteral("Are you sure you want to CLEAR ALL the planned items?"), MsgButtons::YesNo,
                   MsgIcon::Question, 2)
            == MsgResult::No) {
            m_host.grid->setFocus();
            return;
        }
        m_host.list->updateRecord();
        plan.clear();
        m_host.list->refresh();
        setPlanLabel(QStringLiteral(" "));
        m_host.clearSearch();
        m_host.list->refresh();
        planState().planMode = false;
        planState().planListed = false;
        m_host.showAll();
    } catch (const jet::Error &e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

// ---- Adding and removing --------------------------------------------------

void PlanPanel::popAddToPlan_Click()
{
    if (planLabelIsBlank(lblPlan->text()))
        setPlanLabel(planLabelOf(kNotNamed));
    jet::Recordset &rs = m_host.list->recordset();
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
        defaults = plan.add(ref, planNameOfLabel(lblPlan->text()), settingsState().defaultPlanRefs.mid(1));
    });
    if (planWasEmpty) {
        cmdPlan_Click();
        if (!defaults)
            return;
    }
    if (planState().planMode) {
        dbStep([&] { m_host.list->refresh(); });
    } else if (!planWasEmpty) {
        // The entry's row shows its new number.
        dbStep([&] {
            m_host.list->refresh();
            m_host.list->recordset().findFirst(QStringLiteral("C.Ref=?"), {ref});
        });
    }
    m_host.clearSearch();
}

void PlanPanel::popRemoveFromPlan_Click()
{
    jet::Recordset &rs = m_host.list->recordset();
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

void PlanPanel::TDBGrid1_OnCellEditStart(int column)
{
    if (column != EntryList::ColOrder) {
        plan.bPlanCellEditing = false;
        return;
    }
    plan.bPlanCellEditing = true;
    jet::Recordset &rs = m_host.list->recordset();
    plan.iOldPlanNumber = rs.hasCurrent() ? short(NumberText::roundHalfEven(
                                           EntryList::numberOf(rs.value(QStringLiteral("PlanNumber")))))
                                     : 0;
}

void PlanPanel::TDBGrid1_OnCellEditDone(int column, const QVariant &value)
{
    if (column != EntryList::ColOrder || !plan.bPlanCellEditing)
        return;
    jet::Recordset &rs = m_host.list->recordset();
    if (!rs.hasCurrent())
        return;
    m_host.hidePreview();
    m_host.allowCellUpdate(true);
    plan.sngNewPlanNumber = float(NumberText::leadingNumber(value.toString()));
    plan.lPlanEditRef = rs.value(QStringLiteral("Ref")).toInt();
    plan.lPlanEditRow = 0;
    dbStep([&] { plan.lPlanEditRow = currentPlanRow(rs, plan.lPlanEditRef, plan.iOldPlanNumber); });
    plan.bPlanEditPending = true;
    Timer2->start();
}

void PlanPanel::TDBGrid1_OnUpdateDone()
{
    m_host.allowCellUpdate(false);
    dbStep([&] { m_host.list->updateRecord(); });
    if (planLabelIsBlank(lblPlan->text()))
        setPlanLabel(planLabelOf(kNotNamed));
    m_host.grid->setFocus();
}

void PlanPanel::Timer2_Timer()
{
    // Not while a plan loads: the renumbering waits for the next tick.
    if (LongWork::running())
        return;
    Timer2->stop();
    m_host.hidePreview();
    PlanTable::Renumbering r;
    r.oldNumber = plan.iOldPlanNumber;
    r.rowsDeleted = plan.bPlanRowsDeleted;
    r.defaultRefs = settingsState().defaultPlanRefs.mid(1);
    r.planName = planNameOfLabel(lblPlan->text());
    bool written = false;
    if (plan.bPlanEditPending) {
        plan.bPlanEditPending = false;
        int cancel = 0;
        // A typed number passes the list's guard; a removal is the plan's own.
        if (plan.bPlanCellEditing)
            m_host.editRequest(EntryList::ColOrder, QVariant(plan.iOldPlanNumber), cancel);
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
    m_host.discardNextSave();
    cmdPlan_Click();
    if (planState().planListed)
        dbStep([&] { m_host.list->recordset().findFirst(QStringLiteral("PlanNumber=?"), {k}); });
    plan.bPlanRowsDeleted = false;
    m_host.refreshPreview();
}

// ---- Plan files -------------------------------------------------------------
