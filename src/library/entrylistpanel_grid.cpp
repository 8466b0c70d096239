// The entry list grid: its layout, colours, sorting by heading, paging,
// typing to search, the mouse and pop-up menu, and the row change.
#include "library/entrylistpanel.h"

#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/projectionlink.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

namespace {

const QString kHeadingTip = QStringLiteral("Click any Heading (and hold SHIFT) to change sort order.");

// Turns the grid's key, mouse, focus and tip events into the window's
// grid handlers.
class GridEvents : public QObject
{
public:
    explicit GridEvents(EntryListPanel *w) : QObject(w), m_w(w) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QTableView *grid = m_w->grid();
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
        const QPoint p = from->mapTo(m_w->grid(), e->position().toPoint());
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
        QTableView *grid = m_w->grid();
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

    EntryListPanel *m_w;
};

} // namespace

void EntryListPanel::connectGrid()
{
    entryListModel = new EntryListModel(datPrimaryRS, TDBGrid1);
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
        if (!appState().formLoading && !appState().starting && !m_host.adding() && datPrimaryRS->recordset().hasCurrent()) {
            m_host.setUpViewPosition();
            m_host.startPreview();
        }
        // A presentation entry shows its thumbnails however the list came
        // onto it: a move in the grid, a new list, a plan step.
        if (!appState().formLoading && !appState().starting)
            m_host.showRowPresentation();
    });
    connect(datPrimaryRS, &DataControl::validate, this,
            [this](int &action, bool &save) { datPrimaryRS_OnRecordValidate(action, save); });
    // The data control's error notification: its proposed response stands.
    connect(datPrimaryRS, &DataControl::error, this, [](int, int &) {});
}

void EntryListPanel::syncGridToRecord()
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

void EntryListPanel::TDBGrid1_GotFocus()
{
    if (m_host.currentTab() == 1)
        m_host.setHelpContext(1020);
    m_host.live(false);
    appState().mainWindowActive = true;
    m_host.runSearchChangedInactive();
}

void EntryListPanel::TDBGrid1_OnRefreshCategories()
{
    m_host.refreshCategories();
}

void EntryListPanel::TDBGrid1_OnEditRequest(int column, const QVariant &, int &cancel)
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

void EntryListPanel::TDBGrid1_OnCellText(bool fullyShown, QString &tip)
{
    if (fullyShown)
        tip.clear();
}

QString EntryListPanel::TDBGrid1_CellTip(const QModelIndex &index)
{
    QString tip = index.data(Qt::DisplayRole).toString();
    const int margin = TDBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TDBGrid1) + 1;
    const int needed = TDBGrid1->fontMetrics().horizontalAdvance(tip) + 2 * margin;
    const bool fullyShown = needed <= TDBGrid1->visualRect(index).width();
    TDBGrid1_OnCellText(fullyShown, tip);
    return tip;
}

void EntryListPanel::TDBGrid1_OnHeadingClick(int column)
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

void EntryListPanel::TDBGrid1_OnPageKeys(int keyCode, int shift)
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

void EntryListPanel::TDBGrid1_OnTypeToSearch(int charCode)
{
    if (charCode == '\\') {
        m_host.bibleVerse();
        return;
    }
    entryList.bTypedToSearch = true;
    const int row = TDBGrid1->currentIndex().row();
    if (row >= 0)
        TDBGrid1->setCurrentIndex(entryListModel->index(row, EntryList::ColKey));
    m_host.typeToSearch(charCode);
}

void EntryListPanel::TDBGrid1_OnMousePress(int, int shift, double, double y)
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

void EntryListPanel::TDBGrid1_OnMouseHover(int, int, double x, double y)
{
    TDBGrid1->setToolTip(y < 280 && x < 600 ? kHeadingTip : QString());
}

void EntryListPanel::TDBGrid1_OnMouseRelease(int button, int, double x, double y)
{
    if (button != 2)
        return;
    entryList.lastPopupPos = TDBGrid1->mapToGlobal(QPoint(Twips::toPixelsXRounded(x), Twips::toPixelsYRounded(y)));
    popMenu->popup(entryList.lastPopupPos);
}

void EntryListPanel::TDBGrid1_OnRowChange()
{
    try {
        ChangeColRow();
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (!rs.hasCurrent()) {
            m_host.noRowEntered();
            return;
        }
        const QString ppFile = rs.value(QStringLiteral("PowerPointFile")).toString();
        if (!ppFile.isEmpty())
            m_host.showPresentationFile(ppFile);
        if (rs.value(QStringLiteral("Ref")).toInt() == projectionState().shownRef && m_host.currentTab() == 0)
            ProjectionLink::adjustScrollPosition();
        m_host.startPreview();
    } catch (const jet::Error &) {
        logSkipped();
    }
}

void EntryListPanel::ChangeColRow()
{
    m_host.rowEntered();
    m_host.findText();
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
    m_host.setUpViewPosition();
    if (presentationState().showRunning && !presentationState().noPowerPoint)
        m_host.powerPointView();
    if (m_host.currentTab() == 2 && datPrimaryRS->recordset().hasCurrent())
        m_host.setPreviewEnabled(true);
}
