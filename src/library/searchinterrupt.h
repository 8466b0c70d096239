#pragma once
// Keeps a search from holding the window. While a SearchInterrupt lives,
// a statement running on its connection gives way every few milliseconds
// once it has run for a moment: the window is painted, and the operator's
// input is held back (so nothing else runs SQL on the connection in the
// middle of the statement) and delivered again after the statement. A
// keystroke into the window of the search box ends the statement: the
// search is dropped, and the keystroke then runs as usual (typically
// changing the search text, which starts the next search). A read ahead
// (Kind::ReadAhead) gives way sooner and more often, and any keystroke or
// click ends it. Once the
// search's rows are read, finish() ends the giving way: what runs then
// (the list shown, the record change, which may paint the window itself)
// runs whole, never inside a pause of its own.
//
//   SearchInterrupt guard(db->checkedHandle(), txtSearch);
//   connect(datPrimaryRS, &DataControl::rowsAboutToReset, &guard, &SearchInterrupt::finish);
//   dbStep([&] { datPrimaryRS->refresh(); });
//   if (guard.dropped()) ...      // the list is as it was
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
class QEvent;
class QWidget;

class SearchInterrupt : public QObject
{
public:
    // How long a statement runs before it starts to give way, and how
    // often it gives way after that: a key typed meanwhile shows within
    // a few frames.
    static constexpr int kMomentMs = 20;
    static constexpr int kYieldEveryMs = 20;

    // A read ahead of what the operator asked for (the search's rows read
    // during its wait): it gives way at once and every few milliseconds,
    // and any key or click ends it, not only a key into the search box.
    static constexpr int kAheadYieldEveryMs = 4;
    enum class Kind { Search, ReadAhead };

    SearchInterrupt(sqlite3 *db, QWidget *searchBox, Kind kind = Kind::Search);
    ~SearchInterrupt() override;
    SearchInterrupt(const SearchInterrupt &) = delete;
    SearchInterrupt &operator=(const SearchInterrupt &) = delete;

    // A keystroke arrived while the statement ran, and ended it.
    bool dropped() const { return m_dropped; }
    // From now on statements on the connection neither give way nor end.
    // The input held back so far still goes on when the guard ends.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int progress(void *self);
    void giveWay();

    sqlite3 *m_db;
    QPointer<QWidget> m_box;
    QElapsedTimer m_clock;
    qint64 m_lastYield = 0;
    bool m_inYield = false;
    bool m_dropped = false;
    Kind m_kind = Kind::Search;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};
