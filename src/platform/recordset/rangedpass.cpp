// The pass of the one-pass read (onepass.cpp) over a large table, read in
// parts: the table's rowids cut into ranges, taken in turn by the list's
// own connection and by a few read-only helpers of it on threads of their
// own (platform/readhelpers.h), each range read by the pass's own
// condition and the parts' rows put together in the order of their
// rowids, as the one pass gives them. A search's condition (the Like
// matcher on a dozen texts of every row) is most of a pass's time, and
// the engine reads a file on separate connections in parallel.
//
// The list's connection reads its ranges on the thread that asked,
// through its own statement: whatever watches it (a search giving way to
// the window every few milliseconds, and ending at a key) watches that.
// A range is a few milliseconds of work; once no range is left, the
// ranges the helpers still read after a short wait are read here too,
// and the helpers leave them: the search does not wait on a helper kept
// from its processor (on a busy machine) without giving way. When the
// list's connection
// fails (the search ended by a key), the helpers are stopped and waited
// for before the error goes on: no thread outlives the read. A range a
// helper could not read is read by the list's connection after the rest.
//
// Taken only for a database opened exclusively (no other program can
// write the file meanwhile), with no transaction open on the connection,
// not in WAL mode (the helpers read the file alone), and for a table
// whose rowids span enough to be worth the threads.
#include "platform/recordset/rowidranges.h"
#include "platform/recordset/sqlparts.h"
#include "platform/recordset/store.h"
#include "platform/readhelpers.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace jet {

namespace {

constexpr int kMostPassHelpers = 3;
constexpr int kRangesEachReader = 8;
constexpr quint64 kLeastRangeWidth = 1024;
constexpr quint64 kMostReserved = 16384;
// How long the list's connection waits for the helpers' last ranges
// before it reads them itself.
constexpr auto kHelpersLastWait = std::chrono::milliseconds(8);

const QString kRangeFromName = QStringLiteral("jetRangeFrom");
const QString kRangeToName = QStringLiteral("jetRangeTo");
const QString kRangeIdsName = QStringLiteral("jetRangeIds");

// A range and what was read of it: by a helper, or here (the list's
// connection took it first, or from a helper slow to end it).
enum RangeOwner { RangeFree, RangeHelper, RangeHelperRead, RangeHere };
struct RangeRead {
    RowidRange range;
    QByteArray ids;   // the rowids given in the range (a JSON array), where only those are read
    std::atomic<int> owner{RangeFree};
    Recordset::Store::PassRows helperRows, rowsHere;
    bool readHere = false;
};

// Stops the helpers' threads and waits for them, however the read ends.
struct PassHelperThreads {
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
    const ReadHelpers *helpers = nullptr;
    void join()
    {
        for (std::thread &t : threads)
            t.join();
        threads.clear();
    }
    ~PassHelperThreads()
    {
        if (threads.empty())
            return;
        stop = true;
        for (sqlite3 *h : helpers->connections())
            sqlite3_interrupt(h);
        join();
    }
};

// Binds a range (and, where the statement reads only the rowids given,
// those of the range: `ids`, a JSON array).
bool bindRowidRange(sqlite3_stmt *s, const RowidRange &r, const QByteArray &ids)
{
    const int from = sqlite3_bind_parameter_index(s, ":jetRangeFrom");
    const int to = sqlite3_bind_parameter_index(s, ":jetRangeTo");
    const int only = sqlite3_bind_parameter_index(s, ":jetRangeIds");
    return sqlite3_reset(s) == SQLITE_OK && from > 0 && to > 0 && sqlite3_bind_int64(s, from, r.from) == SQLITE_OK
        && sqlite3_bind_int64(s, to, r.to) == SQLITE_OK
        && (only == 0 || sqlite3_bind_text(s, only, ids.constData(), int(ids.size()), SQLITE_STATIC) == SQLITE_OK);
}

} // namespace

int rangedPassReaders()
{
    return 1 + std::clamp(QThread::idealThreadCount() - 1, 0, kMostPassHelpers);
}

QVector<RowidRange> rowidRanges(qint64 low, qint64 high, int readers)
{
    // The span as an unsigned number: rowids may be negative, and the
    // span of the widest ones does not fit a signed one.
    const quint64 span = quint64(high) - quint64(low);
    const quint64 count = std::max<quint64>(1, std::min<quint64>(quint64(std::max(readers, 1)) * kRangesEachReader,
                                                                 span / kLeastRangeWidth));
    const quint64 width = span / count + 1;
    QVector<RowidRange> out;
    for (quint64 at = 0;; at += width) {
        const bool last = span - at < width;
        out.append({qint64(quint64(low) + at), last ? high : qint64(quint64(low) + at + width - 1)});
        if (last)
            return out;
    }
}

// The pass (`head`: "SELECT <rowid>, ... FROM <first table> NOT INDEXED",
// then `condition` and the list's parameters) in ranges of rowids; the
// rows into `out` as PassRows::take reads them. Where `given` is not null
// (rowids in ascending order, each once), only the rows of those rowids
// are read, each range's sought in the table one by one. False, nothing
// read, where it is not taken (see the head of the file), and where a row
// cannot be taken (the caller then reads the pass whole and finds out).
// An error of the list's connection while it reads its ranges goes on.
bool Recordset::Store::readPassInRanges(sqlite3 *h, const FirstTable &first, const QString &head, const QString &condition,
                                        const QVector<qint64> *given, bool withJoined, int restFrom, qsizetype restCount,
                                        PassRows &out) const
{
    const int helperCount = rangedPassReaders() - 1;
    if (helperCount <= 0 || !db || !db->isExclusive() || sqlite3_get_autocommit(h) == 0)
        return false;
    if (params.named().contains(kRangeFromName) || params.named().contains(kRangeToName)
        || params.named().contains(kRangeIdsName))
        return false;
    if (given && given->isEmpty())
        return false;

    // The condition keeps its own grouping: each range binds it whole.
    QString rangedSql = head + QStringLiteral(" WHERE ");
    if (!condition.isEmpty())
        rangedSql += QLatin1Char('(') + condition + QStringLiteral(") AND ");
    rangedSql += first.ref + QStringLiteral(".rowid BETWEEN :jetRangeFrom AND :jetRangeTo");
    if (given)
        rangedSql += QStringLiteral(" AND ") + first.ref + QStringLiteral(".rowid IN (SELECT value FROM json_each(:jetRangeIds))");
    std::unique_ptr<RangeRead[]> range;
    qsizetype rangeCount = 0;
    std::shared_ptr<ReadHelpers> helpers;
    std::vector<std::unique_ptr<Statement>> statements;
    std::unique_ptr<Statement> own;
    try {
        Statement mode(h, QStringLiteral("PRAGMA journal_mode"), SqlParams());
        if (!mode.step() || mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return false;
        qint64 low = 0, high = 0;
        if (given) {
            low = given->first();
            high = given->last();
        } else {
            Statement bounds(h, QStringLiteral("SELECT min(rowid), max(rowid) FROM ") + quoteIdent(first.table), SqlParams());
            if (!bounds.step() || sqlite3_column_type(bounds.handle(), 0) != SQLITE_INTEGER)
                return false;
            low = sqlite3_column_int64(bounds.handle(), 0);
            high = sqlite3_column_int64(bounds.handle(), 1);
        }
        if (quint64(high) - quint64(low) < quint64(kLeastRangedSpan))
            return false;
        SqlParams rangedParams = params;
        rangedParams.set(kRangeFromName, low).set(kRangeToName, high);
        if (given)
            rangedParams.set(kRangeIdsName, QStringLiteral("[]"));
        // Each range a search of the table by rowid, not a scan of it: of
        // the rowids given, one by one, where there are.
        QStringList plan;
        Statement explain(h, QStringLiteral("EXPLAIN QUERY PLAN ") + rangedSql, rangedParams);
        while (explain.step())
            plan << explain.value(3).toString();
        const QString search = QStringLiteral("SEARCH ") + first.refName + QStringLiteral(" USING INTEGER PRIMARY KEY");
        if (plan.size() != (given ? 3 : 1) || !plan.first().startsWith(search))
            return false;
        if (given
            && (plan.first() != search + QStringLiteral(" (rowid=?)") || !plan.at(1).startsWith(QStringLiteral("LIST SUBQUERY "))
                || !plan.at(2).startsWith(QStringLiteral("SCAN json_each VIRTUAL TABLE"))))
            return false;

        helpers = ReadHelpers::lend(h, helperCount);
        if (!helpers)
            return false;
        // Each reader's statement, prepared here (a prepare reads the
        // schema); the rows' arrays made here too, at the most a range
        // can hold (within reason: rowids may lie far apart), so that the
        // helpers mostly only fill them.
        own = std::make_unique<Statement>(h, rangedSql, rangedParams);
        for (sqlite3 *helper : helpers->connections())
            statements.push_back(std::make_unique<Statement>(helper, rangedSql, rangedParams));
        const QVector<RowidRange> cut = rowidRanges(low, high, int(helpers->connections().size()) + 1);
        rangeCount = cut.size();
        range.reset(new RangeRead[size_t(rangeCount)]);
        for (qsizetype i = 0; i < rangeCount; ++i) {
            RangeRead &read = range[i];
            read.range = cut.at(i);
            qsizetype most = qsizetype(std::min<quint64>(quint64(read.range.to) - quint64(read.range.from) + 1, kMostReserved));
            if (given) {
                const auto begin = std::lower_bound(given->cbegin(), given->cend(), read.range.from);
                const auto end = std::upper_bound(begin, given->cend(), read.range.to);
                most = std::min<qsizetype>(most, end - begin);
                read.ids.reserve((end - begin) * 8 + 2);
                read.ids.append('[');
                for (auto at = begin; at != end; ++at) {
                    if (at != begin)
                        read.ids.append(',');
                    read.ids.append(QByteArray::number(*at));
                }
                read.ids.append(']');
            }
            read.helperRows.ids.reserve(most);
            if (withJoined)
                read.helperRows.joined.reserve(most);
            read.helperRows.restValues.reserve(most * restCount);
        }
    } catch (const Error &) {
        return false;
    }

    // The first range is the list's connection's: it reads one at least,
    // as the search watching it expects.
    std::atomic<qsizetype> next{1};
    std::atomic<bool> unfit{false};   // a row this read cannot take
    PassHelperThreads threads;
    threads.helpers = helpers.get();
    for (const auto &st : statements) {
        sqlite3_stmt *s = st->handle();
        threads.threads.emplace_back([&, s] {
            while (!threads.stop && !unfit) {
                const qsizetype i = next.fetch_add(1);
                if (i >= rangeCount)
                    break;
                RangeRead &r = range[i];
                int owner = RangeFree;
                if (!r.owner.compare_exchange_strong(owner, RangeHelper))
                    continue;
                if (!bindRowidRange(s, r.range, r.ids))
                    break;   // left unread: the list's connection reads it
                int rc = SQLITE_ROW;
                while (!threads.stop && r.owner.load(std::memory_order_relaxed) == RangeHelper
                       && (rc = sqlite3_step(s)) == SQLITE_ROW) {
                    if (!r.helperRows.take(s, withJoined, restFrom, restCount)) {
                        unfit = true;
                        break;
                    }
                }
                sqlite3_reset(s);
                owner = RangeHelper;
                if (rc == SQLITE_DONE)
                    r.owner.compare_exchange_strong(owner, RangeHelperRead);
                else if (r.owner.load() == RangeHelper)
                    break;   // an error: the list's connection reads it
            }
        });
    }
    // This thread reads ranges through the list's connection as they come,
    // then those the helpers have not read after a moment, then any a
    // helper left unread.
    sqlite3_stmt *s = own->handle();
    auto readHere = [&](RangeRead &r) {
        PassRows &rows = r.rowsHere;
        rows.ids.clear();
        rows.joined.clear();
        rows.restValues.clear();
        if (!bindRowidRange(s, r.range, r.ids))
            return false;
        while (own->step())
            if (!rows.take(s, withJoined, restFrom, restCount))
                return false;
        r.readHere = true;
        return true;
    };
    auto takeHere = [&](RangeRead &r, int from) {
        int owner = from;
        return !r.owner.compare_exchange_strong(owner, RangeHere) || readHere(r);
    };
    for (qsizetype i = 0; !unfit && i < rangeCount; i = next.fetch_add(1))
        if (!takeHere(range[i], RangeFree))
            unfit = true;
    const auto waitUntil = std::chrono::steady_clock::now() + kHelpersLastWait;
    for (qsizetype i = 0; !unfit && i < rangeCount; ++i) {
        while (range[i].owner.load() == RangeHelper && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!takeHere(range[i], RangeHelper))
            unfit = true;
    }
    threads.join();
    if (unfit)
        return false;
    for (qsizetype i = 0; i < rangeCount; ++i) {
        RangeRead &r = range[i];
        if (r.owner.load() != RangeHelperRead && !r.readHere && !readHere(r))
            return false;
    }
    own.reset();
    statements.clear();
    helpers.reset();

    // The parts put together in arrays made once, at their size.
    qsizetype rowCount = 0, valueCount = 0;
    for (qsizetype i = 0; i < rangeCount; ++i) {
        const PassRows &part = range[i].readHere ? range[i].rowsHere : range[i].helperRows;
        rowCount += part.ids.size();
        valueCount += part.restValues.size();
    }
    out.ids.reserve(out.ids.size() + rowCount);
    if (withJoined)
        out.joined.reserve(out.joined.size() + rowCount);
    out.restValues.reserve(out.restValues.size() + valueCount);
    for (qsizetype i = 0; i < rangeCount; ++i) {
        RangeRead &r = range[i];
        if (!out.append(std::move(r.readHere ? r.rowsHere : r.helperRows)))
            return false;
    }
    return true;
}

} // namespace jet
