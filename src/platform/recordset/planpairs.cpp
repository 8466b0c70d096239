// The paired join: a sorted list of one table left-joined to a second by
// one equality (the entry list: "Chorus C left join Plan P on
// P.Ref=C.Ref"), whose condition and order name nothing of the second
// table, read as two lists: the first table's rows alone, in the query's
// order, and the second table's rows whole, by the value they join on. So
// the second table is not looked up once for every row of the first.
//
// The planner (openKeyed() in planner.cpp) chooses it for a sorted list
// that is not windowed and that the sorted read (sortedrows.cpp) did not
// take. It keeps in the Store what every set read by rowids keeps: the
// keys of its rows (two a row: the first table's rowid, the second's or
// kNoRow), read at open; their values are read later (pagedvalues.cpp).
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <sqlite3.h>

namespace jet {

// The rows and their order are the join's: the first table's rows are
// read by the join's own plan (false otherwise), and a row of the first
// table takes the rows of the second in rowid order, as the join's
// look-up finds them. Only whole numbers are paired: false where a value
// joined on is anything else.
bool Recordset::Store::readJoinApart(sqlite3 *h, const QStringList &joinPlan)
{
    JoinShape shape;
    if (!splitJoin(h, shape))
        return false;
    const QString &firstColumn = shape.firstColumn, &secondColumn = shape.secondColumn;
    const QStringList &refNames = shape.refNames;
    // The first table alone, by the join's plan.
    QString first = QStringLiteral("SELECT ") + keyedQuery.refs.at(0) + QStringLiteral(".rowid,")
        + keyedQuery.refs.at(0) + QLatin1Char('.') + firstColumn + QStringLiteral(" FROM ") + shape.firstFrom;
    if (!parts.condition.isEmpty())
        first += QStringLiteral(" WHERE ") + parts.condition;
    first += QLatin1Char(' ') + parts.order;
    const QStringList firstPlan = planOf(h, first);
    if (firstPlan.isEmpty() || normalisedPlan(firstPlan, QString()) != normalisedPlan(joinPlan, refNames.at(1)))
        return false;
    if (firstPlan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
        first += QLatin1Char(',') + keyedQuery.refs.at(0) + QStringLiteral(".rowid");

    // The second table whole: its rowids by the value they join on.
    QHash<qint64, QVector<qint64>> secondRows;
    if (!readSecondTable(h, secondColumn, secondRows))
        return false;
    // A walk of a whole index seeking every row: one pass through the
    // table instead.
    const qsizetype start = keys.size();
    if (readInOnePass(h, shape.firstFrom, firstColumn, firstPlan, [&](qint64 id, qint64 joined) {
            const auto found = joined == kNoRow ? secondRows.cend() : secondRows.constFind(joined);
            appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
        }))
        return true;
    keys.resize(start);
    Statement st(h, first, params);
    sqlite3_stmt *s = st.handle();
    while (st.step()) {
        const qint64 id = sqlite3_column_int64(s, 0);
        const int type = sqlite3_column_type(s, 1);
        if (type != SQLITE_NULL && type != SQLITE_INTEGER)
            return false;
        const auto found = type == SQLITE_NULL ? secondRows.cend() : secondRows.constFind(sqlite3_column_int64(s, 1));
        appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
    }
    return true;
}

} // namespace jet
