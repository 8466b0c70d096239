// A search of a large entry table no index narrows is read in ranges of
// rowids, by the list's connection and helper connections on threads of
// their own; so are the entries the text index gives a search through it,
// each range's sought one by one: the rows and their order are those of
// the plain query with entries matching at the first and last rowid of a
// range, a range left empty and rows deleted; a keystroke ends the search
// with every helper stopped, and closing the database during the search
// leaves no thread.
#include "common/listrows.h"
#include "library/searchinterrupt.h"
#include "library/searchquery.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"
#include "platform/recordset/rowidranges.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>
#include <optional>
#include <limits>

#include <sqlite3.h>

using namespace jet;
using namespace listrows;

namespace {

// Threads of the process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Whether a statement reading a range of rowids ran on a connection; what
// is to happen once the first one starts (the plan asked for aside).
class RangesSeen
{
public:
    explicit RangesSeen(sqlite3 *h, std::function<void()> atFirst = {}) : m_h(h), m_atFirst(std::move(atFirst))
    {
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &trace, this);
    }
    ~RangesSeen() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    bool seen = false;
    bool given = false;   // ranges of the rowids given (of the text index)

private:
    static int trace(unsigned, void *self, void *stmt, void *)
    {
        auto *me = static_cast<RangesSeen *>(self);
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
        if (!me->seen && sql && std::strstr(sql, ":jetRangeFrom") && std::strncmp(sql, "EXPLAIN", 7) != 0) {
            me->seen = true;
            me->given = std::strstr(sql, ":jetRangeIds") != nullptr;
            if (me->m_atFirst)
                me->m_atFirst();
        }
        return 0;
    }
    sqlite3 *m_h;
    std::function<void()> m_atFirst;
};

} // namespace

class TstRecordsetRanges : public QObject, public ListFixture
{
    Q_OBJECT

    // The list's entries added to the fixture's, as the program adds
    // them: rowids far enough apart to be read in ranges.
    void addEntries()
    {
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 7000) "
            "INSERT INTO Chorus (Title, TitleX, Author, Verse1, Category) "
            "SELECT 'More ' || (i * 7919 % 900), 'More ' || (i * 7919 % 900), 'Writer ' || i, "
            "CASE WHEN i % 31 = 0 THEN 'Grace upon grace' ELSE 'Be still my soul' END, "
            "CASE i % 3 WHEN 0 THEN 'Praise' WHEN 1 THEN 'Advent' ELSE NULL END FROM n"));
    }
    QVector<RowidRange> ranges() const
    {
        const QVariant low = db->scalar(QStringLiteral("Select min(Ref) from Chorus"));
        const QVariant high = db->scalar(QStringLiteral("Select max(Ref) from Chorus"));
        return rowidRanges(low.toLongLong(), high.toLongLong(), rangedPassReaders());
    }
    // The full search of every entry by the Like matcher alone.
    static QString searchSource() { return SearchQuery::fullSearchSource(false, SearchQuery::Lookup::Matcher); }
    // The full search of the entries the text index gives, by the matcher.
    static QString indexedSource(bool favouritesOnly = false)
    {
        return SearchQuery::fullSearchSource(favouritesOnly, SearchQuery::Lookup::IndexThenMatcher);
    }
    // The search by its lookup (a row's "lookup" column) and a text it
    // is ranged for.
    static QString sourceFor(const QString &lookup)
    {
        return lookup == QLatin1String("text index") ? indexedSource() : searchSource();
    }
    static QString rangedText(const QString &lookup)
    {
        return lookup == QLatin1String("text index") ? QStringLiteral("[gm]race") : QStringLiteral("gr*ce");
    }
    static void addLookupRows()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addRow("matcher") << QStringLiteral("matcher");
        QTest::addRow("text index") << QStringLiteral("text index");
    }

    // Gives the entries at each end of every range what `markEnd` (an
    // update of the entry whose Ref it is given) sets, then empties the
    // second range or deletes every third entry and the first and last,
    // as `layout` says. False (the test failed) with fewer than 3 ranges.
    bool layOutRanges(const QString &layout, const QString &markEnd)
    {
        const QVector<RowidRange> r = ranges();
        if (r.size() < 3) {
            QTest::qFail("fewer than 3 ranges", __FILE__, __LINE__);
            return false;
        }
        for (const RowidRange &range : r)
            for (qint64 ref : {range.from, range.to})
                db->execute(markEnd, {ref});
        if (layout == QLatin1String("empty range")) {
            db->execute(QStringLiteral("Delete from Chorus where Ref between ? and ?"), {r.at(1).from, r.at(1).to});
        } else if (layout == QLatin1String("deleted rows")) {
            db->execute(QStringLiteral("Delete from Chorus where Ref % 3 = 0"));
            db->execute(QStringLiteral("Delete from Chorus where Ref in (Select min(Ref) from Chorus union Select max(Ref) from Chorus)"));
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        if (rangedPassReaders() < 2)
            QSKIP("one processor: no helper reads beside the list's connection");
        makeTemplate();
    }
    void init() { openCopy(); }
    void cleanup() { closeCopy(); }

    // The ranges cover every rowid from the first to the last once, in
    // order, also for rowids below zero and the widest span there is.
    void rangesCoverTheRowids_data()
    {
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<int>("readers");
        QTest::addRow("one reader") << qint64(1) << qint64(9000) << 1;
        QTest::addRow("four readers") << qint64(1) << qint64(100000) << 4;
        QTest::addRow("narrow") << qint64(10) << qint64(2058) << 4;
        QTest::addRow("one rowid") << qint64(5) << qint64(5) << 4;
        QTest::addRow("below zero") << qint64(-50000) << qint64(50000) << 3;
        QTest::addRow("widest") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << 4;
    }
    void rangesCoverTheRowids()
    {
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        QFETCH(int, readers);
        const QVector<RowidRange> r = rowidRanges(low, high, readers);
        QVERIFY(!r.isEmpty());
        QVERIFY(r.size() <= 8 * readers);
        QCOMPARE(r.first().from, low);
        QCOMPARE(r.last().to, high);
        for (qsizetype i = 0; i < r.size(); ++i) {
            QVERIFY(r.at(i).from <= r.at(i).to);
            if (i > 0)
                QCOMPARE(r.at(i).from, r.at(i - 1).to + 1);
        }
    }

    // A search read in ranges lists what the plain query gives: entries
    // matching at the first and last rowid of each range, a range with no
    // entry left, many rows deleted, the first and last entry deleted;
    // titles that tie.
    void searchesAsThePlainQuery_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("search");
        for (const char *layout : {"range edges", "empty range", "deleted rows"})
            for (const char *search : {"gr*ce", "[gm]race", "ra#e", "zq*x"})
                QTest::addRow("%s, %s", layout, search) << QString::fromLatin1(layout) << QString::fromLatin1(search);
    }
    void searchesAsThePlainQuery()
    {
        QFETCH(QString, layout);
        QFETCH(QString, search);
        addEntries();
        addSearchTies();
        // An entry at each end of every range holds what each search
        // but the last finds.
        if (!layOutRanges(layout, QStringLiteral("Update Chorus set Verse2='Amazing grace, ra5e' where Ref=?")))
            return;
        const QString sql = searchSource();
        const SqlParams params = SearchQuery::fullSearchParams(search);
        const QList<Row> plain = plainRows(*db, sql, params);
        RangesSeen seen(db->checkedHandle());
        const Recordset rs = db->openRecordset(sql, params);
        QVERIFY(seen.seen);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // A search through the text index reads the entries it gives in
    // ranges and lists what the plain query gives: entries matching at the
    // ends of every range, candidates the matcher turns down (the index's
    // runs hold, the pattern does not), a range left empty, rows deleted,
    // only favourites (a condition before the index's), no candidate at
    // all and candidates of which none matches.
    void indexedSearchesAsThePlainQuery_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("favouritesOnly");
        QTest::addColumn<bool>("ranged");
        struct Search {
            const char *text;
            bool ranged;
        };
        for (const char *layout : {"range edges", "empty range", "deleted rows"}) {
            for (const Search &search : {Search{"am*race", true}, Search{"[gm]race", true}, Search{"zq*race", true},
                                         Search{"zq*xyz", false}}) {
                for (const bool favourites : {false, true})
                    QTest::addRow("%s, %s%s", layout, search.text, favourites ? ", favourites" : "")
                        << QString::fromLatin1(layout) << QString::fromLatin1(search.text) << favourites << search.ranged;
            }
        }
    }
    void indexedSearchesAsThePlainQuery()
    {
        QFETCH(QString, layout);
        QFETCH(QString, search);
        QFETCH(bool, favouritesOnly);
        QFETCH(bool, ranged);
        addEntries();
        addSearchTies();
        if (!layOutRanges(layout,
                          QStringLiteral("Update Chorus set Verse2='Amazing grace, ra5e', Songbook=-1 where Ref=?")))
            return;
        const QString sql = indexedSource(favouritesOnly);
        const SqlParams params = SearchQuery::fullSearchParams(search);
        const QList<Row> plain = plainRows(*db, sql, params);
        RangesSeen seen(db->checkedHandle());
        const Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(seen.seen, ranged);
        QCOMPARE(seen.given, ranged);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // A keystroke into the search box's window ends the search read in
    // ranges: the list's connection fails, every helper thread is stopped
    // and gone, and the next search reads in ranges again, whole.
    void keystrokeStopsTheHelpers_data() { addLookupRows(); }
    void keystrokeStopsTheHelpers()
    {
        QFETCH(QString, lookup);
        addEntries();
        QWidget window;
        auto *box = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString sql = sourceFor(lookup);
        const SqlParams params = SearchQuery::fullSearchParams(rangedText(lookup));
        const QList<Row> plain = plainRows(*db, sql, params);
        const int threads = threadCount();
        {
            // Once the list's connection reads its first range, the search
            // has run for a moment (its statement gives way at once) and a
            // key is typed.
            std::optional<SearchInterrupt> guard;
            RangesSeen seen(db->checkedHandle(), [&] {
                guard.emplace(db->checkedHandle(), box);
                QTest::qSleep(SearchInterrupt::kMomentMs + 5);
                QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
            });
            QVERIFY_THROWS_EXCEPTION(Error, db->openRecordset(sql, params));
            QVERIFY(seen.seen);
            QVERIFY(guard->dropped());
            QCOMPARE(threadCount(), threads);
        }
        RangesSeen seen(db->checkedHandle());
        const Recordset rs = db->openRecordset(sql, params);
        QVERIFY(seen.seen);
        QCOMPARE(seen.given, lookup == QLatin1String("text index"));
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
        QCOMPARE(threadCount(), threads);
    }

    // The database closed while a search reads in ranges (by something
    // the search gave way to): no crash, and no thread left.
    void closingDuringTheSearch_data() { addLookupRows(); }
    void closingDuringTheSearch()
    {
        QFETCH(QString, lookup);
        addEntries();
        QWidget window;
        auto *box = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int threads = threadCount();
        bool closed = false;
        {
            std::optional<SearchInterrupt> guard;
            RangesSeen seen(db->checkedHandle(), [&] {
                guard.emplace(db->checkedHandle(), box);
                QTest::qSleep(SearchInterrupt::kMomentMs + 5);
                QMetaObject::invokeMethod(
                    box,
                    [&] {
                        db->close();
                        closed = true;
                    },
                    Qt::QueuedConnection);
            });
            try {
                db->openRecordset(sourceFor(lookup), SearchQuery::fullSearchParams(rangedText(lookup)));
            } catch (const Error &) {
            }
            QVERIFY(seen.seen);
            QCOMPARE(seen.given, lookup == QLatin1String("text index"));
        }
        QVERIFY(closed);
        QVERIFY(!db->isOpen());
        QCOMPARE(threadCount(), threads);
        // The connection is gone with its lock: the file opens again, for
        // this program alone, and reads.
        db = Workspace::defaultWorkspace().openDatabase(fx->filePath(QStringLiteral("test.sdb")), true, false);
        QVERIFY(db && db->isOpen());
        QVERIFY(!plainRows(*db, sourceFor(lookup), SearchQuery::fullSearchParams(rangedText(lookup))).isEmpty());
    }
};

QTEST_MAIN(TstRecordsetRanges)
#include "tst_recordsetranges.moc"
