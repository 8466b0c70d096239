// The search panel: the search box, the quick find on titles while one
// to three characters are typed, the delayed full search from four on, the
// box's keys and focus, the Clear button, "Only Search Favourites" and the
// marking of what was found in the entry's boxes.
#include "library/searchpanel.h"

#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entryindexes.h"
#include "library/listread.h"
#include "library/searchinterrupt.h"
#include "library/searchquery.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/eventhook.h"
#include "platform/longwork.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/presentationstate.h"
#include "presentation/runningpresentation.h"
#include "projection/projectionstate.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

// After the keystroke that armed the search's wait: time for what the key
// itself does (the box, the quick find's move of the list and their paint)
// to reach the screen first, and for the next key of a word being typed to
// come before any row is read. The read takes tens of milliseconds, well
// within the rest of the wait.
constexpr int kReadAheadAfterMs = 100;

} // namespace

SearchPanel::SearchPanel(QObject *parent) : QObject(parent)
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(SearchQuery::kDelayMs);
    Timer1->setSingleShot(true);
    // The search's wait after the last key: a coarse timer may end it up to
    // a twentieth early or late, and the wait is the operator's to count on.
    Timer1->setTimerType(Qt::PreciseTimer);
    // The wait is the operator's, but the rows it ends with need not be
    // read after it: they are read during it, giving way to any key or
    // click, and the search takes them where nothing has changed since.
    m_readAhead = new QTimer(this);
    m_readAhead->setObjectName(QStringLiteral("searchReadAhead"));
    m_readAhead->setSingleShot(true);
    m_readAhead->setInterval(kReadAheadAfterMs);
    connect(m_readAhead, &QTimer::timeout, this, [this] { readAhead(); });
}

void SearchPanel::buildSearchBox(QWidget *parent)
{
    FrameSearch = Twips::placed(new QGroupBox(QStringLiteral("Search"), parent), 4920, 3555, 6840, 660);
    FrameSearch->setObjectName(QStringLiteral("FrameSearch"));
    txtSearch = Twips::placed(new QLineEdit(FrameSearch), 120, 255, 3900, 315);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    chkSongBook = Twips::placed(new QCheckBox(QStringLiteral("Only Search Favourites"), FrameSearch), 4140, 270,
                                2580, 285);
    chkSongBook->setObjectName(QStringLiteral("chkSongBook"));
}

// Runs the search box's key and focus handlers. `inFocus` is set while the
// box itself takes a focus.
bool SearchPanel::searchBoxEvent(bool &inFocus, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The box takes the focus first (a Tab into it selects its text),
        // then the handler puts the caret at the end.
        if (inFocus)
            return false;
        inFocus = true;
        static_cast<QObject *>(txtSearch)->event(event);
        inFocus = false;
        txtSearch_GotFocus();
        return true;
    }
    case QEvent::ShortcutOverride: {
        // The Edit menu's Ctrl+A (Add to Favourites) wins over the box's
        // own select-all: left unaccepted, the shortcut runs.
        auto *e = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(e->keyCombination());
        if (mnuAddToSongBook && pressed == mnuAddToSongBook->shortcut()) {
            e->ignore();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool used = txtSearch_KeyDown(VirtualKeyFromEvent(e), ShiftStateFromQt(e->modifiers()));
        if (used)
            return true;
        const QString text = e->text();
        if (text.size() == 1)
            txtSearch_KeyPress(text.at(0).unicode());
        return false;
    }
    default:
        return false;
    }
}

void SearchPanel::setUp(Host host, const Links &links)
{
    m_host = std::move(host);
    m_entries = links.entries;
    m_clearAttention = links.clearAttention;

    // The Clear button points at the box beside it.
    cmdClear = new QPushButton(QStringLiteral("Clear  >"), FrameSearch);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(QStringLiteral("Clear the search text."));
    cmdClear->setAutoDefault(false);
    Twips::place(cmdClear, 120, 240, 855, 345);
    Twips::place(txtSearch, 1035, 255, 2985, 315);
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    txtSearch->setMaxLength(std::numeric_limits<int>::max());
    EventHook::install(this, {txtSearch}, {QEvent::FocusIn, QEvent::ShortcutOverride, QEvent::KeyPress},
                       [this, inFocus = false](QObject *, QEvent *e) mutable { return searchBoxEvent(inFocus, e); });
    // What follows the list's moves hears of the change first.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        emit searchEdited(text);
        txtSearch_Change();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Also when the load ticks the box from the settings.
    connect(chkSongBook, &QCheckBox::toggled, this, [this] { chkSongBook_Click(); });

    // The favourite commands stand in the Edit menu before "Clear Attention".
    mnuAddToSongBook = new QAction(QStringLiteral("Add to Favourites"), this);
    mnuAddToSongBook->setObjectName(QStringLiteral("mnuAddToSongBook"));
    mnuAddToSongBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuRemoveFromSongBook = new QAction(QStringLiteral("Remove from Favourites"), this);
    mnuRemoveFromSongBook->setObjectName(QStringLiteral("mnuRemoveFromSongBook"));
    mnuRemoveFromSongBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    links.editMenu->insertActions(links.clearAttention, {mnuAddToSongBook, mnuRemoveFromSongBook});
    connect(mnuAddToSongBook, &QAction::triggered, this, [this] { mnuAddToSongBook_Click(); });
    connect(mnuRemoveFromSongBook, &QAction::triggered, this, [this] { mnuRemoveFromSongBook_Click(); });
    connect(links.clearAttention, &QAction::triggered, this, [this] { MnuClearAttention_Click(); });
    connect(links.popupAddFavourite, &QAction::triggered, this, [this] { popAddToSongBook_Click(); });
    connect(links.popupRemoveFavourite, &QAction::triggered, this, [this] { popRemoveFromSongbook_Click(); });
    connect(links.popupCancel, &QAction::triggered, this, [this] { popCancel_Click(); });
}

// ---- the face -----------------------------------------------------------------

void SearchPanel::clearSearch()
{
    txtSearch->clear();
}

void SearchPanel::focusSearch()
{
    txtSearch->setFocus();
}

void SearchPanel::typeToSearch(int charCode)
{
    txtSearch->setFocus();
    QString text = txtSearch->text();
    if (charCode == 8)
        text.chop(1);
    else
        text += QChar(charCode);
    txtSearch->setText(text);
    txtSearch->setCursorPosition(qMin(200, int(text.size())));
}

QWidget *SearchPanel::searchBox() const
{
    return txtSearch;
}

QRect SearchPanel::searchFrameGeometry() const
{
    return FrameSearch->geometry();
}

void SearchPanel::stopSearchDelay()
{
    Timer1->stop();
    m_readAhead->stop();
    if (m_entries)
        m_entries->dropPrepared();
}

bool SearchPanel::searchWaiting() const
{
    return Timer1->isActive();
}

bool SearchPanel::favouritesOnly() const
{
    return chkSongBook->isChecked();
}

void SearchPanel::setFavouritesOnly(bool on)
{
    chkSongBook->setChecked(on);
}

void SearchPanel::enableSearch(bool on)
{
    txtSearch->setEnabled(on);
    chkSongBook->setEnabled(on);
    for (QAction *a : {mnuAddToSongBook, mnuRemoveFromSongBook})
        if (a)
            a->setEnabled(on);
}

void SearchPanel::setGeneralFontFace(const QString &face)
{
    QFont f = txtSearch->font();
    f.setFamily(face);
    f.setBold(false);
    txtSearch->setFont(f);
}

// ---- the handlers -------------------------------------------------------------

void SearchPanel::txtSearch_Change()
{
    Timer1->stop();
    m_readAhead->stop();
    if (m_entries)
        m_entries->dropPrepared();
    m_host.leaveFavourites();
    search.bSearchHighlight = false;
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
    if (!appState().mainWindowActive) {
        search.bSearchChangedInactive = !text.isEmpty();
        return;
    }
    planState().planListed = false;

    if (text.isEmpty()) {
        if (planState().planMode) {
            Timer1->stop();
            m_host.showPlan();
        } else {
            Timer1->start(SearchQuery::kDelayMs);
            m_readAhead->start();
        }
        return;
    }
    if (text.size() <= SearchQuery::kQuickFindMaxLength) {
        // The first title of the list, in its order, that begins with the
        // text; the rows stay as they are. No match leaves the row alone.
        bool moved = false;
        dbStep([&] {
            jet::Recordset &rs = m_entries->recordset();
            if (rs.fieldIndex(QStringLiteral("Title")) < 0)
                return;
            const SearchQuery::QuickFind find = SearchQuery::quickFind(text);
            TimingProbe::mark("quick find: begins");
            const int i = rs.findPosition(find.criterion, find.params, 0, +1);
            TimingProbe::mark("quick find: found");
            if (i >= 0 && rs.absolutePosition() != i) {
                rs.setAbsolutePosition(i);
                moved = true;
            }
            TimingProbe::mark("quick find: moved");
        });
        // The box's letter, the list at its new row and the entry's boxes
        // reach the screen in one paint, rather than in two or three as
        // each settles what it put off: once the box has asked for its own
        // paint, after this change of its text, and before the window's
        // paints (posted at a lower priority) are due.
        if (moved && m_host.paintNow)
            QMetaObject::invokeMethod(this, [this] { m_host.paintNow(); }, Qt::QueuedConnection);
        return;
    }
    Timer1->start(SearchQuery::kDelayMs);
    m_readAhead->start();
}

void SearchPanel::runSearchChangedInactive()
{
    // After the activation's own work (the list takes the focus; at
    // start-up the list is read again), so that a quick find stays.
    if (search.bSearchChangedInactive && appState().mainWindowActive)
        QTimer::singleShot(0, this, [this] {
            if (search.bSearchChangedInactive && appState().mainWindowActive)
                txtSearch_Change();
        });
}

void SearchPanel::Timer1_Timer()
{
    // Not during a long piece of work (it ticks the event loop, and the
    // search would read the list under it): the wait starts again, so the
    // search typed meanwhile runs once the work has ended.
    if (LongWork::running()) {
        Timer1->start(SearchQuery::kDelayMs);
        return;
    }
    TimingProbe::mark("search: wait over");
    search.sSearchText = SearchQuery::doubledQuotes(txtSearch->text());
    DoSearch();
}

void SearchPanel::DoSearch()
{
    Timer1->stop();
    projectionState().planStepFromScreen = false;
    // A keystroke into this window while the search runs drops it: the
    // list stays as it was, and the search starts again after the delay
    // (the keystroke itself, run after this, usually changes the text and
    // restarts the delay anyway).
    bool dropped = false;
    bool failed = false;
    dbStep([&] {
        const QString previousSource = m_entries->recordSource();
        const jet::SqlParams previousParams = m_entries->recordSourceParams();
        jet::SqlParams params;
        const QString source = searchSource(search.sSearchText, params);
        m_entries->setRecordSource(source, params);
        const auto db = m_entries->database();
        SearchInterrupt guard(db ? db->handle() : nullptr, txtSearch);
        // Only the reading of the rows gives way. The list shown and the
        // record change after it run whole: they may paint the window
        // themselves (a tab following the found entry), and a pause inside
        // that paint would paint the window again within it.
        connect(m_entries, &DataControl::rowsAboutToReset, &guard, &SearchInterrupt::finish);
        try {
            m_entries->refresh();
            TimingProbe::mark("search: list read and shown");
        } catch (const jet::Error &e) {
            if (!guard.dropped()) {
                // The list keeps what it showed; its caption is not set
                // over rows this search did not find.
                failed = true;
                ListRead::failed(*m_entries, previousSource, previousParams, e);
                return;
            }
            dropped = true;
            m_entries->setRecordSource(previousSource, previousParams);
        }
    });
    if (dropped) {
        Timer1->start(SearchQuery::kDelayMs);
        return;
    }
    if (failed)
        return;
    m_host.setListCaption(EntryList::caption(m_entries->recordset().recordCount(), SearchQuery::captionSuffix()));
    FindText();
    Timer1->stop();
    TimingProbe::mark("search: found text marked");
}

QString SearchPanel::searchSource(const QString &searchText, jet::SqlParams &params) const
{
    const SearchQuery::Lookup lookup = SearchQuery::lookupFor(searchText, gDb && EntryIndexes::hasTextIndex(*gDb));
    params = SearchQuery::fullSearchParams(searchText);
    return SearchQuery::fullSearchSource(chkSongBook->isChecked(), lookup);
}

void SearchPanel::readAhead()
{
    // What Timer1_Timer will search for, as it will: the refresh of the
    // search takes these rows where its query is the same and nothing was
    // written since.
    if (!Timer1->isActive() || !m_entries || LongWork::running() || !appState().mainWindowActive)
        return;
    try {
        jet::SqlParams params;
        const QString source = searchSource(SearchQuery::doubledQuotes(txtSearch->text()), params);
        const auto db = m_entries->database();
        if (!db || !db->isOpen())
            return;
        SearchInterrupt guard(db->handle(), txtSearch, SearchInterrupt::Kind::ReadAhead);
        m_entries->prepare(source, params);
        TimingProbe::mark("search: rows read ahead");
    } catch (const jet::Error &) {
        // Given way to a key or a click, or a query the database refuses:
        // the search reads (or fails) after its wait as it always did.
        m_entries->dropPrepared();
    }
}

bool SearchPanel::txtSearch_KeyDown(int keyCode, int shift)
{
    if (keyCode == Vk::Escape) {
        txtSearch->clear();
        return true;
    }
    const bool moves = keyCode == Vk::Down || keyCode == Vk::Up || keyCode == Vk::Next || keyCode == Vk::Prior;
    if (moves) {
        m_host.focusList();
        jet::Recordset &rs = m_entries->recordset();
        const int rows = rs.recordCount();
        const int position = rs.absolutePosition();
        auto gridTo = [&](int row) { m_host.listTo(row); };
        if (keyCode == Vk::Down) {
            if (rs.hasCurrent() && position < rows - 1)
                gridTo(position + 1);
            if (rs.eof() && !rs.hasCurrent()) {
                dbStep([&] {
                    m_entries->refresh();
                    m_entries->recordset().moveLast();
                });
            }
        } else if (keyCode == Vk::Up) {
            if (rs.hasCurrent() && position >= 1)
                gridTo(position - 1);
        } else if (shift == 0 || shift == 1) {
            // Shift alone goes to the ends; no modifier pages by ten, as
            // the grid's own page keys do.
            m_host.listPageKeys(keyCode, shift);
        }
    }
    if (keyCode != Vk::Oem5)
        txtSearch->setFocus();
    return moves;
}

void SearchPanel::txtSearch_KeyPress(int keyAscii)
{
    if (keyAscii == '\\')
        m_host.bibleVerse();
}

void SearchPanel::txtSearch_GotFocus()
{
    txtSearch->setCursorPosition(int(txtSearch->text().size()));
    appState().mainWindowActive = true;
    runSearchChangedInactive();
    if (presentationState().showRunning) {
        FlushKeyStates();
        try {
            if (Presentation::viewState() != RunningPresentation::Running && !presentationState().showPaused) {
                Presentation::trySetViewState(RunningPresentation::BlackScreen);
                Presentation::trySetViewState(RunningPresentation::Running);
                Presentation::trySetAdvanceMode(RunningPresentation::UseSlideTimings);
                m_host.stopShowWatch();
            }
        } catch (const PresentationGone &) {
        }
    }
    m_host.leaveLive();
}

void SearchPanel::cmdClear_Click()
{
    txtSearch->clear();
    txtSearch->setFocus();
}

void SearchPanel::chkSongBook_Click()
{
    if (!txtSearch->text().isEmpty())
        DoSearch();
}

void SearchPanel::FindText()
{
    if (txtSearch->text().size() < 3)
        return;
    m_host.markFound(SearchQuery::markedText(search.sSearchText), search.bSearchHighlight);
    txtSearch->setFocus();
}
