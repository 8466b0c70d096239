// The sorted read: a list the database would sort whole, read in no order
// and put in the list's order by walking an index that gives it (or, for a
// few rows, by the database sorting just those). The planner (openKeyed()
// in planner.cpp) chooses it for a sorted list its plan sorts with a
// temporary tree, when the list is not windowed. It keeps in the Store
// only the keys of its rows, read at open.
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <QBitArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace jet {

// A list the database sorts whole (its ties by the first table's
// rowid) whose order an index gives: its rows are read in no order,
// by the plan that serves its condition best (a text index, say), and
// put in the list's order without sorting them: by walking that index
// over every row of the first table and keeping the rows read, or, for
// a few rows, by the database sorting just those. A partial index
// serves where its condition holds for every row read. False where
// no index gives the order (the caller reads the list as it is).
bool Recordset::Store::readSortedApart(sqlite3 *h)
{
    if (keyWidth > 2)
        return false;
    QVector<OrderTerm> userTerms;
    if (!parseOrderTerms(parts.order, userTerms))
        return false;
    QString firstFrom = keyedQuery.from, firstColumn, secondColumn;
    if (keyWidth == 2) {
        JoinShape shape;
        if (!splitJoin(h, shape))
            return false;
        firstFrom = shape.firstFrom;
        firstColumn = shape.firstColumn;
        secondColumn = shape.secondColumn;
    }
    const QString ref0 = keyedQuery.refs.first();
    const QString order = QLatin1Char(' ') + parts.order + QLatin1Char(',') + ref0 + QStringLiteral(".rowid");

    const QString walk = sortedWalk(h, firstFrom, order);
    if (walk.isEmpty())
        return false;
    const QString fewSorted = fewSortedQuery(h, firstFrom, order);

    QHash<qint64, QVariant> hits;
    if (!readUnsortedHits(h, firstFrom, firstColumn, hits))
        return false;
    keys.clear();
    if (hits.isEmpty())
        return true;
    QHash<qint64, QVector<qint64>> secondRows;
    if (keyWidth == 2 && !readSecondTable(h, secondColumn, secondRows))
        return false;
    const qsizetype kept = keepHitsInOrder(h, hits, secondRows, firstFrom, walk, fewSorted);
    // Every row read must have been met (a partial index's condition
    // held for it); otherwise the list is read as it is.
    if (kept != hits.size()) {
        keys.clear();
        return false;
    }
    return true;
}

// The walk: every row of the first table (or of a partial index over
// it) in the list's order (`order`, its ties by rowid), with no sort;
// "" where no index gives that order.
QString Recordset::Store::sortedWalk(sqlite3 *h, const QString &firstFrom, const QString &order) const
{
    const QString ref0 = keyedQuery.refs.first();
    QStringList walkConditions{QString()};
    {
        Statement partial(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL"),
                          {keyedQuery.tables.first()});
        while (partial.step()) {
            const SqlParts p = SqlParts::split(partial.value(0).toString());
            if (!p.condition.isEmpty())
                walkConditions << p.condition;
        }
    }
    for (const QString &condition : std::as_const(walkConditions)) {
        const QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + firstFrom
            + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) + order;
        try {
            if (!sortsItself(planOf(h, sql)))
                return sql;
        } catch (const Error &) {
        }
    }
    return QString();
}

// A few rows sorted by the database, given by their rowids (a JSON
// array bound to its one parameter): the query, or "" where the
// database cannot run it.
QString Recordset::Store::fewSortedQuery(sqlite3 *h, const QString &firstFrom, const QString &order) const
{
    const QString ref0 = keyedQuery.refs.first();
    const QString fewSorted = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + firstFrom
        + QStringLiteral(" WHERE ") + ref0 + QStringLiteral(".rowid IN (SELECT value FROM json_each(?))") + order;
    try {
        Statement check(h, fewSorted, {QStringLiteral("[]")});
    } catch (const Error &) {
        return QString();
    }
    return fewSorted;
}

// The rows of the list, in no order, by the plan that serves its
// condition best: first rowid -> the value it is joined on (of a join;
// null where none). False where a joined value is not a rowid.
bool Recordset::Store::readUnsortedHits(sqlite3 *h, const QString &firstFrom, const QString &firstColumn,
                                        QHash<qint64, QVariant> &hits) const
{
    const QString ref0 = keyedQuery.refs.first();
    QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid");
    if (keyWidth == 2)
        sql += QLatin1Char(',') + ref0 + QLatin1Char('.') + firstColumn;
    sql += QStringLiteral(" FROM ") + firstFrom;
    if (!parts.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.condition;
    Statement st(h, sql, params);
    sqlite3_stmt *s = st.handle();
    while (st.step()) {
        const qint64 id = sqlite3_column_int64(s, 0);
        QVariant joined;
        if (keyWidth == 2) {
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_NULL && type != SQLITE_INTEGER)
                return false;
            if (type == SQLITE_INTEGER)
                joined = qint64(sqlite3_column_int64(s, 1));
        }
        hits.insert(id, joined);
    }
    return true;
}

// Appends the keys of the hits in the list's order: sorted by the
// database where they are few beside the table (and fewSorted can be
// run), else met along the walk. Returns how many were kept.
qsizetype Recordset::Store::keepHitsInOrder(sqlite3 *h, const QHash<qint64, QVariant> &hits,
                                            const QHash<qint64, QVector<qint64>> &secondRows, const QString &firstFrom,
                                            const QString &walk, const QString &fewSorted)
{
    const QString ref0 = keyedQuery.refs.first();
    auto add = [&](qint64 id) {
        if (keyWidth == 1) {
            keys.append(id);
            return;
        }
        const QVariant joined = hits.value(id);
        const auto found = joined.isNull() ? secondRows.cend() : secondRows.constFind(joined.toLongLong());
        appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
    };
    qint64 tableRows = 0;   // about: the highest rowid
    {
        Statement st(h, QStringLiteral("SELECT max(") + ref0 + QStringLiteral(".rowid) FROM ") + firstFrom, SqlParams());
        if (st.step())
            tableRows = sqlite3_column_int64(st.handle(), 0);
    }
    qsizetype kept = 0;
    if (!fewSorted.isEmpty() && qint64(hits.size()) * kFewSortedShare <= tableRows) {
        QString json = QStringLiteral("[");
        for (auto it = hits.cbegin(); it != hits.cend(); ++it) {
            if (json.size() > 1)
                json += QLatin1Char(',');
            json += QString::number(it.key());
        }
        json += QLatin1Char(']');
        Statement st(h, fewSorted, {json});
        while (st.step()) {
            add(sqlite3_column_int64(st.handle(), 0));
            ++kept;
        }
    } else {
        Statement st(h, walk, SqlParams());
        sqlite3_stmt *s = st.handle();
        while (kept < hits.size() && st.step()) {
            const qint64 id = sqlite3_column_int64(s, 0);
            if (hits.contains(id)) {
                add(id);
                ++kept;
            }
        }
    }
    return kept;
}

} // namespace jet
