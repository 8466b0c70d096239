// The search box: the quick find on titles while one to three characters
// are typed, the delayed full search from four on, the box's keys and
// focus, the Clear button and "Only Search Favourites".
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "plan/planstate.h"
#include "platform/longwork.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entryindexes.h"
#include "library/entrylistmodel.h"
#include "library/listread.h"
#include "library/searchinterrupt.h"
#include "library/searchquery.h"
#include "platform/datacontrol.h"
#include "platform/eventhook.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/runningpresentation.h"
#include "presentation/presentationpanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <limits>

namespace {

// Runs the search box's key and focus handlers. `inFocus` is set while the
// box itself takes a focus.
bool searchBoxEvent(FrmChorus *w, bool &inFocus, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The box takes the focus first (a Tab into it selects its text),
        // then the handler puts the caret at the end.
        if (inFocus)
            return false;
        inFocus = true;
        static_cast<QObject *>(w->txtSearch)->event(event);
        inFocus = false;
        w->txtSearch_GotFocus();
        return true;
    }
    case QEvent::ShortcutOverride: {
        // The Edit menu's Ctrl+A (Add to Favourites) wins over the box's
        // own select-all: left unaccepted, the shortcut runs.
        auto *e = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(e->keyCombination());
        if (w->mnuAddToSongBook && pressed == w->mnuAddToSongBook->shortcut()) {
            e->ignore();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool used = w->txtSearch_KeyDown(VirtualKeyFromEvent(e), ShiftStateFromQt(e->modifiers()));
        if (used)
            return true;
        const QString text = e->text();
        if (text.size() == 1)
            w->txtSearch_KeyPress(text.at(0).unicode());
        return false;
    }
    default:
        return false;
    }
}

} // namespace

void FrmChorus::setUpSearchAndFavourites()
{
    // The Clear button points at the box beside it.
    cmdClear = new QPushButton(QStringLiteral("Clear  >"), FrameSearch);
    cmdClear->setToolTip(QStringLiteral("Clear the search text."));
    cmdClear->setAutoDefault(false);
    Twips::place(cmdClear, 120, 240, 855, 345);
    Twips::place(txtSearch, 1035, 255, 2985, 315);
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    txtSearch->setMaxLength(std::numeric_limits<int>::max());
    EventHook::install(this, {txtSearch}, {QEvent::FocusIn, QEvent::ShortcutOverride, QEvent::KeyPress},
                       [this, inFocus = false](QObject *, QEvent *e) mutable {
                           return searchBoxEvent(this, inFocus, e);
                       });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Also when the load ticks the box from the settings.
    connect(chkSongBook, &QCheckBox::toggled, this, [this] { chkSongBook_Click(); });

    // The favourite commands stand in the Edit menu before "Clear Attention".
    mnuAddToSongBook = new QAction(QStringLiteral("Add to Favourites"), this);
    mnuAddToSongBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuRemoveFromSongBook = new QAction(QStringLiteral("Remove from Favourites"), this);
    mnuRemoveFromSongBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuEdit->insertActions(MnuClearAttention, {mnuAddToSongBook, mnuRemoveFromSongBook});
    connect(mnuAddToSongBook, &QAction::triggered, this, [this] { mnuAddToSongBook_Click(); });
    connect(mnuRemoveFromSongBook, &QAction::triggered, this, [this] { mnuRemoveFromSongBook_Click(); });
    connect(MnuClearAttention, &QAction::triggered, this, [this] { MnuClearAttention_Click(); });
}

void FrmChorus::txtSearch_Change()
{
    Timer1->stop();
    m_entryListPanel->endFavouritesListing();
    m_entryListPanel->setSearchHighlight(false);
    search.bSearchChangedInactive = false;

    QString text = txtSearch->text();
    if (text.isEmpty())
        return;
    // Esc typed in the grid arrives as a character: it empties the box
    // (whose own change ends above) and searches for the empty text.
    if (text.endsWith(QChar(27))) {
        txtSearch->clear();
        text.clear();
    }
    if (!gMainWindowActive) {
        search.bSearchChangedInactive = !text.isEmpty();
        return;
    }
    planState().planListed = false;

    if (text.isEmpty()) {
        if (planState().planMode) {
            Timer1->stop();
            if (planListHook)
                planListHook();
        } else {
            Timer1->start(SearchQuery::kDelayMs);
        }
        return;
    }
    if (text.size() <= SearchQuery::kQuickFindMaxLength) {
        // The first title of the list, in its order, that begins with the
        // text; the rows stay as they are. No match leaves the row alone.
        dbStep([&] {
            jet::Recordset &rs = datPrimaryRS->recordset();
            if (rs.fieldIndex(QStringLiteral("Title")) < 0)
                return;
            const SearchQuery::QuickFind find = SearchQuery::quickFind(text);
            const int i = rs.findPosition(find.criterion, find.params, 0, +1);
            if (i >= 0 && rs.absolutePosition() != i)
                rs.setAbsolutePosition(i);
        });
        return;
    }
    Timer1->start(SearchQuery::kDelayMs);
}

void FrmChorus::runSearchChangedInactive()
{
    // After the activation's own work (the list takes the focus; at
    // start-up the list is read again), so that a quick find stays.
    if (search.bSearchChangedInactive && gMainWindowActive)
        QTimer::singleShot(0, this, [this] {
            if (search.bSearchChangedInactive && gMainWindowActive)
                txtSearch_Change();
        });
}

void FrmChorus::Timer1_Timer()
{
    // Not during a long piece of work (it ticks the event loop, and the
    // search would read the list under it): the wait starts again, so the
    // search typed meanwhile runs once the work has ended.
    if (LongWork::running()) {
        Timer1->start(SearchQuery::kDelayMs);
        return;
    }
    search.sSearchText = SearchQuery::doubledQuotes(txtSearch->text());
    DoSearch();
}

void FrmChorus::DoSearch()
{
    Timer1->stop();
    gPlanStepFromScreen = false;
    // A keystroke into this window while the search runs drops it: the
    // list stays as it was, and the search starts again after the delay
    // (the keystroke itself, run after this, usually changes the text and
    // restarts the delay anyway).
    bool dropped = false;
    bool failed = false;
    dbStep([&] {
        const QString previousSource = datPrimaryRS->recordSource();
        const jet::SqlParams previousParams = datPrimaryRS->recordSourceParams();
        const SearchQuery::Lookup lookup =
            SearchQuery::lookupFor(search.sSearchText, gDb && EntryIndexes::hasTextIndex(*gDb));
        datPrimaryRS->setRecordSource(SearchQuery::fullSearchSource(chkSongBook->isChecked(), lookup),
                                      SearchQuery::fullSearchParams(search.sSearchText));
        const auto db = datPrimaryRS->database();
        SearchInterrupt guard(db ? db->handle() : nullptr, txtSearch);
        // Only the reading of the rows gives way. The list shown and the
        // record change after it run whole: they may paint the window
        // themselves (a tab following the found entry), and a pause inside
        // that paint would paint the window again within it.
        connect(datPrimaryRS, &DataControl::rowsAboutToReset, &guard, &SearchInterrupt::finish);
        try {
            datPrimaryRS->refresh();
        } catch (const jet::Error &e) {
            if (!guard.dropped()) {
                // The list keeps what it showed; its caption is not set
                // over rows this search did not find.
                failed = true;
                ListRead::failed(*datPrimaryRS, previousSource, previousParams, e);
                return;
            }
            dropped = true;
            datPrimaryRS->setRecordSource(previousSource, previousParams);
        }
    });
    if (dropped) {
        Timer1->start(SearchQuery::kDelayMs);
        return;
    }
    if (failed)
        return;
    entryListPanel()->setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(), SearchQuery::captionSuffix()));
    FindText();
    Timer1->stop();
}

bool FrmChorus::txtSearch_KeyDown(int keyCode, int shift)
{
    if (keyCode == Vk::Escape) {
        txtSearch->clear();
        return true;
    }
    const bool moves = keyCode == Vk::Down || keyCode == Vk::Up || keyCode == Vk::Next || keyCode == Vk::Prior;
    if (moves) {
        entryListPanel()->grid()->setFocus();
        jet::Recordset &rs = datPrimaryRS->recordset();
        const int rows = rs.recordCount();
        const int position = rs.absolutePosition();
        QTableView *grid = entryListPanel()->grid();
        const int col = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        auto gridTo = [&](int row) { grid->setCurrentIndex(entryListPanel()->model()->index(row, col)); };
        if (keyCode == Vk::Down) {
            if (rs.hasCurrent() && position < rows - 1)
                gridTo(position + 1);
            if (rs.eof() && !rs.hasCurrent()) {
                dbStep([&] {
                    datPrimaryRS->refresh();
                    datPrimaryRS->recordset().moveLast();
                });
            }
        } else if (keyCode == Vk::Up) {
            if (rs.hasCurrent() && position >= 1)
                gridTo(position - 1);
        } else if (shift == 0 || shift == 1) {
            // Shift alone goes to the ends; no modifier pages by ten, as
            // the grid's own page keys do.
            entryListPanel()->TDBGrid1_OnPageKeys(keyCode, shift);
        }
    }
    if (keyCode != Vk::Oem5)
        txtSearch->setFocus();
    return moves;
}

void FrmChorus::txtSearch_KeyPress(int keyAscii)
{
    if (keyAscii == '\\')
        DoBibleVerse();
}

void FrmChorus::txtSearch_GotFocus()
{
    txtSearch->setCursorPosition(int(txtSearch->text().size()));
    gMainWindowActive = true;
    runSearchChangedInactive();
    if (gPPShowRunning) {
        FlushKeyStates();
        try {
            if (Presentation::viewState() != RunningPresentation::Running && !gSlideShowPaused) {
                Presentation::trySetViewState(RunningPresentation::BlackScreen);
                Presentation::trySetViewState(RunningPresentation::Running);
                Presentation::trySetAdvanceMode(RunningPresentation::UseSlideTimings);
                presentationPanel->watchShow(false);
            }
        } catch (const PresentationGone &) {
        }
    }
    Live(false);
}

void FrmChorus::cmdClear_Click()
{
    txtSearch->clear();
    txtSearch->setFocus();
}

void FrmChorus::chkSongBook_Click()
{
    if (!txtSearch->text().isEmpty())
        DoSearch();
}
