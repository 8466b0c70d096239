// The entry list grid: its layout, colours, sorting by heading, paging,
// typing to search, the mouse and pop-up menu, and the row change.
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "library/filterpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/projectionlink.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/presentationpanel.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

namespace {

const QString kHeadingTip = QStringLiteral("Click any Heading (and hold SHIFT) to change sort order.");

// Turns the grid's key, mouse, focus and tip events into the window's
// grid handlers.
class GridEvents : public QObject
{
public:
    explicit GridEvents(FrmChorus *w) : QObject(w), m_w(w) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QTableView *grid = m_w->TDBGrid1;
        QWidget *header = grid->horizontalHeader()->viewport();
        QWidget *cells = grid->viewport();
        // A disabled list (an add or edit under way) takes no keys and no
        // clicks: the filter sees them before the list drops them.
        if (!grid->isEnabled()) {
            switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return false;
            default:
                break;
            }
        }
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == grid)
                m_w->TDBGrid1_GotFocus();
            break;
        case QEvent::KeyPress:
            if (watched == grid)
                return keyPress(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (watched == cells || watched == header)
                mouse(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            break;
        case QEvent::ToolTip:
            if (watched == cells || watched == header) {
                tip(watched == cells, static_cast<QHelpEvent *>(event));
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool keyPress(QKeyEvent *e)
    {
        const int vk = VirtualKeyFromEvent(e);
        const int shift = ShiftStateFromQt(e->modifiers());
        if (vk == Vk::Next || vk == Vk::Prior) {
            m_w->TDBGrid1_OnPageKeys(vk, shift);
            // The grid does not page a second time.
            return true;
        }
        const QString text = e->text();
        if (text.size() != 1)
            return false;
        const int ch = text.at(0).unicode();
        // Enter belongs to the default button; other control keys but
        // Backspace and Esc are not typed characters.
        if (ch == 8 || ch == 27 || ch >= 32) {
            m_w->TDBGrid1_OnTypeToSearch(ch);
            return true;
        }
        return false;
    }

    void mouse(QWidget *from, QMouseEvent *e)
    {
        const QPoint p = from->mapTo(m_w->TDBGrid1, e->position().toPoint());
        const double x = Twips::fromPixelsX(p.x());
        const double y = Twips::fromPixelsY(p.y());
        const int shift = ShiftStateFromQt(e->modifiers());
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        if (e->type() == QEvent::MouseButtonPress)
            m_w->TDBGrid1_OnMousePress(button, shift, x, y);
        else if (e->type() == QEvent::MouseMove)
            m_w->TDBGrid1_OnMouseHover(button, shift, x, y);
        else
            m_w->TDBGrid1_OnMouseRelease(button, shift, x, y);
    }

    void tip(bool overCells, QHelpEvent *e)
    {
        QTableView *grid = m_w->TDBGrid1;
        QString text;
        QWidget *on = overCells ? grid->viewport() : grid->horizontalHeader()->viewport();
        if (overCells) {
            const QModelIndex index = grid->indexAt(e->pos());
            text = index.isValid() ? m_w->TDBGrid1_CellTip(index) : grid->toolTip();
        } else {
            text = grid->toolTip();
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), text, on);
    }

    FrmChorus *m_w;
};

} // namespace

void FrmChorus::setupEntryList()
{
    QWidget *c = centralWidget();
    auto place = [](QWidget *w, double l, double t, double wd, double h) {
        Twips::place(w, l, t, wd, h);
        return w;
    };
    cmdShowAll = new QPushButton(QStringLiteral("&Show All"), c);
    cmdShowAll->setToolTip(QStringLiteral("Show all entries in the database."));
    place(cmdShowAll, 10320, 2040, 1440, 345);
    cmdSongBook = new QPushButton(QStringLiteral("Fa&vourites"), c);
    cmdSongBook->setToolTip(QStringLiteral("Show only the Favourites."));
    place(cmdSongBook, 10320, 2400, 1440, 345);
    for (QPushButton *b : {cmdShowAll, cmdSongBook})
        b->setAutoDefault(false);
    // The filter panel's Edit Categories and View Filter follow them.
    m_filterPanel->buildViewButtons(c);

    // Menus.
    QAction *firstView = mnuView->actions().value(0);
    mnuViewAllSongs = new QAction(QStringLiteral("All"), this);
    mnuViewSongbook = new QAction(QStringLiteral("Fa&vourites"), this);
    mnuAttention = new QAction(QStringLiteral("Items Needing Attention"), this);
    mnuNotSung = new QAction(QStringLiteral("Listed in Favourites, but not used"), this);
    mnuFilter = new QAction(QStringLiteral("Filter"), this);
    mnuCategories = new QAction(QStringLiteral("Categories"), this);
    mnuView->insertActions(firstView, {mnuViewAllSongs, mnuViewSongbook, mnuAttention, mnuNotSung, mnuFilter,
                                       mnuCategories});
    mnuView->insertSeparator(firstView);
    mnuDeleteSong = mnuEdit->addAction(QStringLiteral("Delete Song"));
    MnuClearAttention = mnuEdit->addAction(QStringLiteral("Clear Attention"));
    mnuPrint = new QMenu(QStringLiteral("&Print"), this);
    menuBar()->insertMenu(mnuBible->menuAction(), mnuPrint);

    // The pop-up menu, in its order around the copy item.
    popAddToPlan = new QAction(QStringLiteral("Add to Plan"), this);
    popRemoveFromPlan = new QAction(QStringLiteral("Remove from Plan"), this);
    popViewTopSongs = new QAction(QStringLiteral("View Songs Used"), this);
    popAddToSongBook = new QAction(QStringLiteral("Add to Favourites"), this);
    popRemoveFromSongbook = new QAction(QStringLiteral("Remove From Favourites"), this);
    popEditCategories = new QAction(QStringLiteral("Edit Categories"), this);
    popEditFilter = new QAction(QStringLiteral("View Filter"), this);
    popCancel = new QAction(QStringLiteral("Cancel"), this);
    popMenu->insertActions(popcopyToClipboard, {popAddToPlan, popRemoveFromPlan});
    popMenu->insertSeparator(popcopyToClipboard);
    popMenu->insertAction(popcopyToClipboard, popViewTopSongs);
    popMenu->insertSeparator(popcopyToClipboard);
    popMenu->insertActions(popcopyToClipboard, {popAddToSongBook, popRemoveFromSongbook});
    popMenu->insertSeparator(popcopyToClipboard);
    popMenu->insertActions(popcopyToClipboard, {popEditCategories, popEditFilter});
    popMenu->insertSeparator(popcopyToClipboard);
    popMenu->addAction(popCancel);

    connect(cmdShowAll, &QPushButton::clicked, this, [this] { cmdShowAll_Click(); });
    connect(cmdSongBook, &QPushButton::clicked, this, [this] { cmdSongBook_Click(); });
    connect(mnuViewAllSongs, &QAction::triggered, this, [this] { cmdShowAll_Click(); });
    connect(mnuViewSongbook, &QAction::triggered, this, [this] { cmdSongBook_Click(); });
    connect(mnuAttention, &QAction::triggered, this, [this] { mnuAttention_Click(); });
    connect(mnuNotSung, &QAction::triggered, this, [this] { mnuNotSung_Click(); });

    // The grid.
    entryListModel = new EntryListModel(datPrimaryRS, this);
    TDBGrid1->setModel(entryListModel);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TDBGrid1->setSortingEnabled(false);
    TDBGrid1->setWordWrap(false);
    QHeaderView *header = TDBGrid1->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(int(QFontMetrics(header->font()).lineSpacing() * 1.5) + 6);
    for (int col = 0; col < EntryList::ColumnCount; ++col) {
        TDBGrid1->setColumnWidth(col, Twips::toPixelsXRounded(EntryList::columnWidth(col)));
        TDBGrid1->setColumnHidden(col, !EntryList::columnShown(col));
    }
    TDBGrid1->setMouseTracking(true);
    TDBGrid1->viewport()->setMouseTracking(true);
    header->viewport()->setMouseTracking(true);
    auto *events = new GridEvents(this);
    TDBGrid1->installEventFilter(events);
    TDBGrid1->viewport()->installEventFilter(events);
    header->viewport()->installEventFilter(events);
    connect(header, &QHeaderView::sectionClicked, this, [this](int col) { TDBGrid1_OnHeadingClick(col); });
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (entryList.bSyncingGrid || !current.isValid())
                    return;
                jet::Recordset &rs = datPrimaryRS->recordset();
                if (rs.absolutePosition() != current.row()) {
                    dbStep([&] { rs.setAbsolutePosition(current.row()); });
                    // A move the data control refused leaves the grid on its row.
                    if (rs.absolutePosition() != current.row()) {
                        syncGridToRecord();
                        return;
                    }
                }
                TDBGrid1_OnRowChange();
            });

    connect(datPrimaryRS, &DataControl::recordChange, this, [this] {
        datPrimaryRS_OnRecordChange();
        syncGridToRecord();
        // The preview follows every move, not only the grid's: a search,
        // a list mode, a tab, Cancel, the plan steps of the projection.
        if (!appState().formLoading && !appState().starting && !m_editorPanel->adding() && datPrimaryRS->recordset().hasCurrent()) {
            m_editorPanel->SetUpViewPosition();
            Timer3->start();
        }
        // A presentation entry shows its thumbnails however the list came
        // onto it: a move in the grid, a new list, a plan step.
        if (!appState().formLoading && !appState().starting)
            presentationPanel->showRowPresentation();
    });
    connect(datPrimaryRS, &DataControl::validate, this,
            [this](int &action, bool &save) { datPrimaryRS_OnRecordValidate(action, save); });
    // The data control's error notification: its proposed response stands.
    connect(datPrimaryRS, &DataControl::error, this, [](int, int &) {});
}

void FrmChorus::syncGridToRecord()
{
    const jet::Recordset &rs = datPrimaryRS->recordset();
    entryList.bSyncingGrid = true;
    if (rs.hasCurrent()) {
        const int col = TDBGrid1->currentIndex().isValid() ? TDBGrid1->currentIndex().column() : 0;
        const QModelIndex index = entryListModel->index(rs.absolutePosition(), col);
        TDBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
        TDBGrid1->scrollTo(index);
    } else {
        TDBGrid1->selectionModel()->clear();
    }
    entryList.bSyncingGrid = false;
}

// ---- handlers -------------------------------------------------------------

void FrmChorus::TDBGrid1_GotFocus()
{
    if (SSTab1->currentIndex() == 1)
        help.HelpContextID = 1020;
    Live(false);
    appState().mainWindowActive = true;
    m_searchPanel->runSearchChangedInactive();
}

void FrmChorus::TDBGrid1_OnRefreshCategories()
{
    m_filterPanel->refreshCategories();
}

void FrmChorus::TDBGrid1_OnEditRequest(int column, const QVariant &, int &cancel)
{
    if (!entryList.bAllowCellUpdate) {
        cancel = 1;
        return;
    }
    if (entryList.bTypedToSearch && column == EntryList::ColOrder) {
        cancel = 1;
        const int row = TDBGrid1->currentIndex().row();
        TDBGrid1->setCurrentIndex(entryListModel->index(row, EntryList::ColKey));
        entryList.bTypedToSearch = false;
    }
}

void FrmChorus::TDBGrid1_OnCellText(bool fullyShown, QString &tip)
{
    if (fullyShown)
        tip.clear();
}

QString FrmChorus::TDBGrid1_CellTip(const QModelIndex &index)
{
    QString tip = index.data(Qt::DisplayRole).toString();
    const int margin = TDBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TDBGrid1) + 1;
    const int needed = TDBGrid1->fontMetrics().horizontalAdvance(tip) + 2 * margin;
    const bool fullyShown = needed <= TDBGrid1->visualRect(index).width();
    TDBGrid1_OnCellText(fullyShown, tip);
    return tip;
}

void FrmChorus::TDBGrid1_OnHeadingClick(int column)
{
    if (planState().planMode)
        return;
    // Only the ordering is replaced: the condition, with its literals and
    // bound values, stays as it was.
    if (!datPrimaryRS->recordSourceOrder().isEmpty())
        datPrimaryRS->setOrder(EntryList::sortClause(entryListModel->columns().value(column), entryList.bSortDescending));
    dbStep([&] { datPrimaryRS->refresh(); });
}

namespace {

// The grid row that is the k-th visible row (0 the top one); -1 when the
// grid shows no such row.
int visibleRow(QTableView *grid, int k)
{
    const int top = grid->rowAt(0);
    if (top < 0)
        return -1;
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (last < 0)
        last = grid->model()->rowCount() - 1;
    return top + k <= last ? top + k : -1;
}

} // namespace

void FrmChorus::TDBGrid1_OnPageKeys(int keyCode, int shift)
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    const int n = rs.recordCount();
    if (n == 0 || (keyCode != Vk::Next && keyCode != Vk::Prior))
        return;
    const int col = TDBGrid1->currentIndex().isValid() ? TDBGrid1->currentIndex().column() : 0;
    // Moves of the grid itself, so that the grid's row change runs.
    auto gridTo = [&](int row) { TDBGrid1->setCurrentIndex(entryListModel->index(row, col)); };
    const int pos = rs.absolutePosition();
    if (shift == 1) {
        gridTo(keyCode == Vk::Next ? n - 1 : 0);
        return;
    }
    if (keyCode == Vk::Next) {
        if (pos + 10 < n) {
            const int top = visibleRow(TDBGrid1, 0);
            if (top >= 0)
                gridTo(top);
            const int target = rs.absolutePosition() + 10;
            if (target >= n) {
                dbStep([&] {
                    datPrimaryRS->refresh();
                    datPrimaryRS->recordset().moveLast();
                });
            } else {
                gridTo(target);
            }
        } else {
            gridTo(n - 1);
        }
    } else {
        if (pos > 10) {
            const int tenth = visibleRow(TDBGrid1, 9);
            if (tenth >= 0)
                gridTo(tenth);
            const int target = rs.absolutePosition() - 10;
            if (target < 0)
                dbStep([&] { datPrimaryRS->refresh(); });
            else
                gridTo(target);
        } else {
            gridTo(0);
        }
    }
}

void FrmChorus::TDBGrid1_OnTypeToSearch(int charCode)
{
    if (charCode == '\\') {
        DoBibleVerse();
        return;
    }
    entryList.bTypedToSearch = true;
    const int row = TDBGrid1->currentIndex().row();
    if (row >= 0)
        TDBGrid1->setCurrentIndex(entryListModel->index(row, EntryList::ColKey));
    m_searchPanel->typeToSearch(charCode);
}

void FrmChorus::TDBGrid1_OnMousePress(int, int shift, double, double y)
{
    entryList.bSortDescending = shift == 1;
    entryList.bTypedToSearch = false;
    const int yInCells = Twips::toPixelsYRounded(y) - TDBGrid1->viewport()->geometry().top();
    if (yInCells < 0)
        return;
    const int row = TDBGrid1->rowAt(yInCells);
    if (row < 0)
        return;
    const int col = TDBGrid1->currentIndex().isValid() ? TDBGrid1->currentIndex().column() : 0;
    TDBGrid1->setCurrentIndex(entryListModel->index(row, col));
}

void FrmChorus::TDBGrid1_OnMouseHover(int, int, double x, double y)
{
    TDBGrid1->setToolTip(y < 280 && x < 600 ? kHeadingTip : QString());
}

void FrmChorus::TDBGrid1_OnMouseRelease(int button, int, double x, double y)
{
    if (button != 2)
        return;
    entryList.lastPopupPos = TDBGrid1->mapToGlobal(QPoint(Twips::toPixelsXRounded(x), Twips::toPixelsYRounded(y)));
    popMenu->popup(entryList.lastPopupPos);
}

void FrmChorus::TDBGrid1_OnRowChange()
{
    try {
        ChangeColRow();
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (!rs.hasCurrent()) {
            m_filterPanel->setCategoryEditEnabled(false);
            return;
        }
        const QString ppFile = rs.value(QStringLiteral("PowerPointFile")).toString();
        if (!ppFile.isEmpty()) {
            presentationPanel->setFileTitle(EntryList::presentationTitle(ppFile));
            if (!presentationState().noPowerPoint)
                presentationPanel->LoadImages(ProgramPath(QStringLiteral("PowerPoint/") + ppFile));
        }
        if (rs.value(QStringLiteral("Ref")).toInt() == projectionState().shownRef && SSTab1->currentIndex() == 0)
            ProjectionLink::adjustScrollPosition();
        Timer3->start();
    } catch (const jet::Error &) {
        logSkipped();
    }
}

void FrmChorus::ChangeColRow()
{
    mnuDeleteSong->setEnabled(true);
    mnuAdd->setEnabled(true);
    m_editorPanel->SetOtherButtons(true);
    m_editorPanel->endEdit();
    m_searchPanel->FindText();
    dbStep([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed) {
            if (rs.hasCurrent()) {
                planState().rowRef = rs.value(QStringLiteral("Ref")).toInt();
                planState().rowId = rs.fieldIndex(QStringLiteral("PlanID")) >= 0
                                 ? rs.value(QStringLiteral("PlanID")).toLongLong()
                                 : 0;
            }
        } else {
            if (rs.hasCurrent() && !entryList.bKeepLastRef) {
                const int ref = rs.value(QStringLiteral("Ref")).toInt();
                (entryList.bFavouritesListed ? entryList.lLastFavouriteRef : entryList.lLastRef) = ref;
            }
            entryList.bKeepLastRef = false;
        }
    });
    m_editorPanel->SetUpViewPosition();
    if (presentationState().showRunning && !presentationState().noPowerPoint)
        presentationPanel->DoPowerPointView();
    if (SSTab1->currentIndex() == 2 && datPrimaryRS->recordset().hasCurrent())
        presentationPanel->setPreviewEnabled(true);
}
