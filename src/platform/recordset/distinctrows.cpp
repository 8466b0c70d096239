// DISTINCT lists read by rowids: a DISTINCT list whose rows are told apart
// by the first table's rowid and the values of the second table's columns
// is read as the list without DISTINCT, less the later repeats of a row.
// The planner (openKeyed() in planner.cpp) asks distinctByRowids() of every
// DISTINCT list before choosing a way (a list with repeats is never
// windowed) and drops the repeats from the keys read (dropRepeats()). It
// keeps nothing in the Store but the keys it leaves.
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

// Can the rows of this DISTINCT query be told apart by their rowids?
// They can where its select list gives the first table's rowid (so two
// rows from different rows of the first table differ) and, for a join,
// the second table is left-joined on that rowid and the list gives
// only columns of the two tables (two rows of one row of the first
// table differ where the values of the second's columns do). repeats
// tells whether a row of the first table may be joined twice: the
// order then must name of the second table only columns the list
// gives, as rows that DISTINCT takes for one have the same values.
bool Recordset::Store::distinctByRowids(sqlite3 *h, bool &repeats)
{
    repeats = false;
    if (keyWidth > 2)
        return false;
    const QString alias = rowidAliasOf(h, keyedQuery.tables.first());
    bool rowidListed = false;
    for (const Column &c : std::as_const(columns)) {
        if (c.table.compare(keyedQuery.tables.first(), Qt::CaseInsensitive) != 0)
            continue;
        const QString origin = c.origin.toLower();
        if ((!alias.isEmpty() && origin == alias) || origin == QLatin1String("rowid") || origin == QLatin1String("oid")
            || origin == QLatin1String("_rowid_"))
            rowidListed = true;
    }
    if (!rowidListed)
        return false;
    if (keyWidth == 1)
        return true;
    JoinShape shape;
    QStringList expressions;
    if (!splitJoin(h, shape, true) || !joinedOnFirstRowid(h, shape)
        || !selectExpressions(keyedQuery.selectList, expressions) || !expressions.isEmpty())
        return false;
    QStringList secondListed;
    for (const Column &c : std::as_const(columns)) {
        const int factor = c.origin.isEmpty() ? -1 : factorOf(c.table);
        if (factor < 0)
            return false;
        if (factor == 1)
            secondListed << c.origin;
    }
    QHash<qint64, QVector<qint64>> secondRows;
    repeats = !readSecondTable(h, shape.secondColumn, secondRows);
    for (auto it = secondRows.cbegin(); it != secondRows.cend() && !repeats; ++it)
        repeats = it->size() > 1;
    if (!repeats)
        return true;
    // Of the second table the order names only columns listed.
    QStringList named;
    if (!secondTableNamed(h, parts.order, shape.refNames, named))
        return false;
    for (const QString &column : std::as_const(named))
        if (!secondListed.contains(column, Qt::CaseInsensitive))
            return false;
    return true;
}

// Drops the rows of the keys read whose first rowid and values of the
// second table's listed columns came before (DISTINCT keeps the first
// of them). Whether two rows of the second table have the same values
// is asked of the database, as DISTINCT compares them (Nulls alike,
// texts by their columns' collation).
void Recordset::Store::dropRepeats(sqlite3 *h)
{
    const qsizetype count = keys.size() / keyWidth;
    QHash<qint64, int> seen;
    for (qsizetype r = 0; r < count; ++r)
        ++seen[keys.at(r * keyWidth)];
    QStringList listed;
    for (const Column &c : std::as_const(columns))
        if (factorOf(c.table) == 1)
            listed << keyedQuery.refs.at(1) + QLatin1Char('.') + quoteIdent(c.origin);
    // With no column of the second table listed, every further row of
    // a first row is a repeat.
    QString same;
    if (!listed.isEmpty())
        same = QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT ") + listed.join(QLatin1Char(','))
            + QStringLiteral(" FROM ") + quoteIdent(keyedQuery.tables.at(1)) + QStringLiteral(" AS ")
            + keyedQuery.refs.at(1) + QStringLiteral(" WHERE ") + keyedQuery.refs.at(1)
            + QStringLiteral(".rowid IN (?,?))");
    QHash<qint64, QVector<qint64>> kept;   // first rowid -> second rowids kept
    QVector<qint64> out;
    out.reserve(keys.size());
    for (qsizetype r = 0; r < count; ++r) {
        const qint64 first = keys.at(r * keyWidth), second = keys.at(r * keyWidth + 1);
        if (first != kNoRow && seen.value(first) > 1) {
            QVector<qint64> &before = kept[first];
            bool repeat = false;
            for (qint64 earlier : std::as_const(before)) {
                if (earlier == kNoRow || second == kNoRow) {
                    repeat = earlier == second;
                } else if (same.isEmpty()) {
                    repeat = true;
                } else {
                    Statement st(h, same, {earlier, second});
                    repeat = st.step() && sqlite3_column_int64(st.handle(), 0) == 1;
                }
                if (repeat)
                    break;
            }
            if (repeat)
                continue;
            before.append(second);
        }
        out.append(first);
        out.append(second);
    }
    keys = out;
}

} // namespace jet
