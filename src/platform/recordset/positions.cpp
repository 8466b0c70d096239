// Positions in a windowed list (rowidwindows.cpp, windowedjoin.cpp): its
// pinned rows, the flow of the query's rows between them, reading the
// rowids of a window of positions, counting the rows before a row by its
// sort values, and finding a row that meets a criterion by the database.
// It keeps nothing of its own in the Store: it reads and fills order,
// rows and keys (addResolved()) by the windowed state store.h describes.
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

// The positions of the pinned rows, in order.
QVector<qsizetype> Recordset::Store::pinnedPositions()
{
    QVector<qsizetype> out;
    out.reserve(pinnedRows.size());
    for (qsizetype row : std::as_const(pinnedRows)) {
        const qsizetype p = position(row);
        if (p >= 0)
            out.append(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What keeps the flow to the rows the set holds: " AND ..." or "".
QString Recordset::Store::flowFilter() const
{
    QString f;
    const QString id = QLatin1Char('+') + keyedQuery.refs.first() + QStringLiteral(".rowid");
    if (insertsSeen)
        f += QStringLiteral(" AND ") + id + QStringLiteral(" <= ") + QString::number(insertCeiling);
    if (!excludedIds.isEmpty()) {
        QStringList ids;
        for (qint64 x : std::as_const(excludedIds))
            ids << QString::number(x);
        f += QStringLiteral(" AND ") + id + QStringLiteral(" NOT IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return f;
}

// " WHERE ..." of the flow, or "".
QString Recordset::Store::flowWhere() const
{
    const QString f = flowFilter();
    if (parts.condition.isEmpty())
        return f.isEmpty() ? QString() : QStringLiteral(" WHERE ") + f.mid(5);
    return QStringLiteral(" WHERE (") + parts.condition + QLatin1Char(')') + f;
}

// The position of the flow's row at index j: after the pinned rows
// standing before it.
qsizetype Recordset::Store::setPosition(qsizetype j, const QVector<qsizetype> &pins)
{
    qsizetype s = j;
    for (qsizetype p : pins) {
        if (p > s)
            break;
        ++s;
    }
    return s;
}

// Reads the rowids of positions [start, end) (from the far end for
// the back half of the list): the flow's rows between the pinned ones.
void Recordset::Store::readPositions(qsizetype start, qsizetype end)
{
    const qsizetype n = order.size();
    const QVector<qsizetype> pins = pinnedPositions();
    const auto flowIndex = [&pins](qsizetype s) {
        return s - (std::lower_bound(pins.cbegin(), pins.cend(), s) - pins.cbegin());
    };
    const auto pinned = [&pins](qsizetype s) { return std::binary_search(pins.cbegin(), pins.cend(), s); };
    const qsizetype flowCount = n - pins.size();
    const qsizetype j0 = flowIndex(start), j1 = flowIndex(end);
    if (j1 > j0) {
        bool backward = j0 > flowCount - j1;
        QString where = flowWhere();
        QString window = QStringLiteral(" LIMIT %1 OFFSET %2").arg(j1 - j0).arg(backward ? flowCount - j1 : j0);
        // A list in rowid order goes on from a row of the flow read
        // next to the window, rather than skipping the rows before it
        // (a table's rows are far wider than an index's).
        const QString rowid = keyedQuery.refs.first() + QStringLiteral(".rowid");
        if (terms.size() == 1 && !terms.first().desc && terms.first().expr == rowid) {
            qsizetype before = start - 1, after = end;
            while (before >= 0 && pinned(before))
                --before;
            while (after < n && pinned(after))
                ++after;
            const auto known = [this](qsizetype p) {
                return order[p] != kUnresolved && keyOf(order[p])[0] != kNoRow ? keyOf(order[p])[0] : kNoRow;
            };
            const qint64 from = before >= 0 ? known(before) : kNoRow;
            const qint64 to = from == kNoRow && after < n ? known(after) : kNoRow;
            if (from != kNoRow || to != kNoRow) {
                backward = from == kNoRow;
                where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + rowid
                    + (backward ? QStringLiteral(" < ") + QString::number(to) : QStringLiteral(" > ") + QString::number(from));
                window = QStringLiteral(" LIMIT %1").arg(j1 - j0);
            }
        }
        QString sql = QStringLiteral("SELECT ") + rowid + QStringLiteral(" FROM ") + windowFrom + where
            + (backward ? backwardOrder : forwardOrder);
        if (j0 > 0 || j1 < flowCount)
            sql += window;
        Statement st(database().checkedHandle(), sql, params);
        sqlite3_stmt *s = st.handle();
        qsizetype pos = backward ? end - 1 : start;
        const qsizetype step = backward ? -1 : 1;
        while (pos >= start && pos < end) {
            if (pinned(pos)) {
                pos += step;
                continue;
            }
            if (!st.step())
                break;
            if (order[pos] == kUnresolved)
                addResolved(pos, sqlite3_column_int64(s, 0));
            pos += step;
        }
    }
    // Rows the query no longer gives (it cannot change while the set
    // is windowed): they read as Nulls.
    for (qsizetype p = start; p < end; ++p)
        if (order[p] == kUnresolved)
            addResolved(p, kNoRow);
}

// Named values that stand for the order's terms in statements.
// (A statement about several rows names the values of each apart.)
QString Recordset::Store::termName(int term, int group)
{
    return group < 0 ? QStringLiteral("@windowkey%1_").arg(term) : QStringLiteral("@windowkey%1_%2_").arg(term).arg(group);
}

// The order's values of the row with this first rowid.
std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> Recordset::Store::sortValues(qint64 id)
{
    QStringList exprs;
    for (const OrderTerm &t : terms)
        exprs << t.expr;
    Statement st(database().checkedHandle(),
                 QStringLiteral("SELECT ") + exprs.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + windowFrom
                     + QStringLiteral(" WHERE ") + keyedQuery.refs.first() + QStringLiteral(".rowid=?"),
                 {id});
    std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> out;
    if (!st.step())
        return out;
    for (int c = 0; c < terms.size(); ++c)
        out.emplace_back(sqlite3_value_dup(sqlite3_column_value(st.handle(), c)), sqlite3_value_free);
    return out;
}

// "Comes before (after) the row whose values are these" in the set's
// order, from term i on; the rowid last, equal too when orEqual.
QString Recordset::Store::relation(const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values, int i,
                 bool after, bool orEqual, int group) const
{
    const OrderTerm &t = terms.at(i);
    const QString k = termName(i, group);
    const bool greater = after != t.desc;
    if (i == terms.size() - 1)
        return t.expr + (greater ? QStringLiteral(" >") : QStringLiteral(" <")) + (orEqual ? QStringLiteral("= ") : QStringLiteral(" ")) + k;
    const bool null = sqlite3_value_type(values.at(i).get()) == SQLITE_NULL;
    // Nulls come first in an ascending order.
    QString strict;
    if (greater)
        strict = null ? t.expr + QStringLiteral(" IS NOT NULL") : t.expr + QStringLiteral(" > ") + k;
    else
        strict = null ? QStringLiteral("0") : QLatin1Char('(') + t.expr + QStringLiteral(" IS NULL OR ") + t.expr + QStringLiteral(" < ") + k + QLatin1Char(')');
    const QString equal = null ? t.expr + QStringLiteral(" IS NULL") : t.expr + QStringLiteral(" = ") + k;
    return QLatin1Char('(') + strict + QStringLiteral(" OR (") + equal + QStringLiteral(" AND ")
        + relation(values, i + 1, after, orEqual, group) + QStringLiteral("))");
}

// A statement with the order's values bound to their names.
std::unique_ptr<Statement> Recordset::Store::boundStatement(const QString &sql, const SqlParams &given,
                                          const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values)
{
    return boundStatement(sql, given, QVector<const SortValues *>{&values}, false);
}

// ... the values of several rows, group g's named termName(i, g).
std::unique_ptr<Statement> Recordset::Store::boundStatement(const QString &sql, const SqlParams &given, const QVector<const SortValues *> &groups,
                                          bool grouped)
{
    SqlParams all = given;
    for (int g = 0; g < groups.size(); ++g)
        for (int i = 0; i < int(groups.at(g)->size()); ++i)
            all.set(termName(i, grouped ? g : -1).mid(1), QVariant());
    auto st = std::make_unique<Statement>(database().checkedHandle(), sql, all);
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < int(groups.at(g)->size()); ++i) {
            const int at = sqlite3_bind_parameter_index(st->handle(), termName(i, grouped ? g : -1).toUtf8().constData());
            if (at > 0)
                sqlite3_bind_value(st->handle(), at, groups.at(g)->at(i).get());
        }
    }
    return st;
}

// The position of the row with this first rowid, read or one of the
// flow, by counting the rows of the flow before it (or after it); -1
// when it is not in the set.
qsizetype Recordset::Store::countedPosition(qint64 id)
{
    if (const auto it = rowOfKey.constFind(id); it != rowOfKey.cend())
        return position(*it);
    const auto values = sortValues(id);
    if (values.empty())
        return -1;
    const QString flow = flowWhere();
    const QString where = flow.isEmpty() ? QStringLiteral(" WHERE ") : flow + QStringLiteral(" AND ");
    const qsizetype flowCount = order.size() - pinnedPositions().size();
    // Counted from the nearer end, as a sample of the flow's rows
    // (spread over their rowids) tells: the rows of the flow before it,
    // or those after it taken from the rows of the flow but itself.
    bool fromEnd = false;
    {
        const QString rowid = keyedQuery.refs.first() + QStringLiteral(".rowid");
        // (Apart: the database reads min and max alone from the ends of
        // the table, but not both at once.)
        Statement ends(database().checkedHandle(),
                       QStringLiteral("SELECT (SELECT min(") + rowid + QStringLiteral(") FROM ") + windowFrom
                           + QStringLiteral("), (SELECT max(") + rowid + QStringLiteral(") FROM ") + windowFrom + QLatin1Char(')'),
                       SqlParams());
        const qint64 lo = ends.step() ? sqlite3_column_int64(ends.handle(), 0) : 0;
        const qint64 hi = sqlite3_column_int64(ends.handle(), 1);
        constexpr int kSampled = 31;
        if (flowCount > 4 * kWindowRows && hi - lo > 4 * kWindowRows) {
            QStringList ids;
            for (int s = 0; s < kSampled; ++s)
                ids << QString::number(lo + qint64(double(hi - lo) * (s + 0.5) / kSampled));
            auto st = boundStatement(QStringLiteral("SELECT count(*), total(CASE WHEN ") + relation(values, 0, false, false)
                                         + QStringLiteral(" THEN 1 ELSE 0 END) FROM ") + windowFrom + where + rowid
                                         + QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
                                     params, values);
            if (st->step())
                fromEnd = sqlite3_column_double(st->handle(), 1) * 2 > double(sqlite3_column_int64(st->handle(), 0));
        }
    }
    // Counted in parts that an index range can serve: the rows equal
    // to it in the terms before one and before (after) it in that one.
    QStringList pieces;
    QString equal;
    for (int i = 0; i < terms.size(); ++i) {
        const OrderTerm &t = terms.at(i);
        const QString k = termName(i);
        const bool null = sqlite3_value_type(values.at(i).get()) == SQLITE_NULL;
        const QString prefix = equal.isEmpty() ? QString() : equal + QStringLiteral(" AND ");
        // Nulls come first in an ascending order.
        const bool greater = fromEnd != t.desc;
        if (i == terms.size() - 1) {
            pieces << prefix + t.expr + (greater ? QStringLiteral(" > ") : QStringLiteral(" < ")) + k;
            break;
        }
        if (greater)
            pieces << prefix + (null ? t.expr + QStringLiteral(" IS NOT NULL") : t.expr + QStringLiteral(" > ") + k);
        else if (!null)
            pieces << prefix + t.expr + QStringLiteral(" IS NULL") << prefix + t.expr + QStringLiteral(" < ") + k;
        equal = prefix + (null ? t.expr + QStringLiteral(" IS NULL") : t.expr + QStringLiteral(" = ") + k);
    }
    qsizetype counted = 0;
    for (const QString &piece : std::as_const(pieces)) {
        auto st = boundStatement(QStringLiteral("SELECT count(*) FROM ") + windowFrom + where + QLatin1Char('(') + piece
                                     + QLatin1Char(')'),
                                 params, values);
        if (st->step())
            counted += sqlite3_column_int64(st->handle(), 0);
    }
    const qsizetype before = fromEnd ? flowCount - 1 - counted : counted;
    return pinnedRows.isEmpty() ? before : setPosition(before, pinnedPositions());
}

// A statement over the list's tables, given as "SELECT <what> <tail>",
// whose tail may name a column by the name the select list gives it.
std::unique_ptr<Statement> Recordset::Store::criterionStatement(const QString &what, const QString &tail, const SqlParams &all,
                                              const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &anchor)
{
    try {
        return boundStatement(QStringLiteral("SELECT ") + what + tail, all, anchor);
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::TooFewParameters)
            throw;
        return boundStatement(QStringLiteral("SELECT ") + what + QLatin1Char(',') + keyedQuery.selectList + tail, all,
                              anchor);
    }
}

// findPosition() of a windowed set: the first row meeting the
// criterion from `from` on (back), in the set's order, by the
// database: of the flow, by its order from the first row of the flow
// there on, and of the pinned rows there; -2 when the answer cannot be
// trusted (the set is then read whole and the caller walks it).
int Recordset::Store::windowedFindPosition(const QString &criterion, const SqlParams &given, int from, int direction)
{
    const bool inside = from >= 0 && from < order.size();
    const QVector<qsizetype> pins = pinnedPositions();
    const qsizetype found = findInFlow(criterion, given, from, direction, pins);
    if (!inside || found == -2)
        return int(found);
    return findAmongPinned(criterion, given, from, direction, pins, found);
}

// The first row of the flow meeting the criterion from `from` on
// (back), by the database: by the flow's order from the row of the
// flow there on. Its position; -1 where there is none or `from` is
// outside the set, -2 where the answer cannot be trusted. pins: the
// positions of the pinned rows.
qsizetype Recordset::Store::findInFlow(const QString &criterion, const SqlParams &given, int from, int direction,
                                       const QVector<qsizetype> &pins)
{
    const qsizetype n = order.size();
    const bool inside = from >= 0 && from < n;
    const auto pinned = [&pins](qsizetype s) { return std::binary_search(pins.cbegin(), pins.cend(), s); };
    qsizetype at = from;
    while (inside && at >= 0 && at < n && pinned(at))
        at += direction;
    const bool flowThere = inside && at >= 0 && at < n;
    const qsizetype flowIndex = flowThere ? at - (std::lower_bound(pins.cbegin(), pins.cend(), at) - pins.cbegin()) : -1;
    const qsizetype flowCount = n - pins.size();
    std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> anchor;
    QString bound;
    if (flowThere && !(direction > 0 && flowIndex == 0) && !(direction < 0 && flowIndex == flowCount - 1)) {
        const qint64 id = keyOf(rowAt(at))[0];
        if (id == kNoRow)
            return -2;
        anchor = sortValues(id);
        if (anchor.empty())
            return -2;
        bound = QStringLiteral(" AND ") + relation(anchor, 0, direction > 0, true);
    }
    const QString rest = QLatin1Char('(') + criterion + QLatin1Char(')') + flowFilter() + bound
        + (direction > 0 ? forwardOrder : backwardOrder) + QStringLiteral(" LIMIT 1");
    // The flow's rows are the first table's, each with the one row of the
    // second that pairedRow holds (or none): where the criterion names
    // the first table's columns alone, they are read from it alone, with
    // no look into the second table for every row met on the way.
    std::unique_ptr<Statement> st;
    if (keyWidth <= 2 && !windowFrom.isEmpty()) {
        try {
            st = boundStatement(QStringLiteral("SELECT ") + keyedQuery.refs.first() + QStringLiteral(".rowid FROM ") + windowFrom
                                    + (windowCondition.isEmpty() ? QStringLiteral(" WHERE ") : windowCondition + QStringLiteral(" AND "))
                                    + rest,
                                params.merged(given), anchor);
        } catch (const Error &) {
            // It names the second table's: read as the list is.
        }
    }
    const bool fromFirst = st != nullptr;
    if (!st) {
        const QString tail = QStringLiteral(" FROM ") + keyedQuery.from + QStringLiteral(" WHERE ")
            + (parts.condition.isEmpty() ? QString() : QLatin1Char('(') + parts.condition + QStringLiteral(") AND ")) + rest;
        st = criterionStatement(rowidList(), tail, params.merged(given), anchor);
    }
    const bool stepped = st->step();
    if (!inside)
        return -1;
    qsizetype found = -1;
    if (stepped && flowThere) {
        QVector<qint64> key(keyWidth);
        const int read = fromFirst ? 1 : keyWidth;
        for (int k = 0; k < read; ++k)
            key[k] = sqlite3_column_type(st->handle(), k) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(st->handle(), k);
        if (fromFirst && keyWidth == 2)
            key[1] = key[0] == kNoRow ? kNoRow : pairedRow.value(key[0], kNoRow);
        st.reset();
        found = countedPosition(key[0]);
        // The row the set holds there, with the rows it was read with.
        if (found < 0 || found >= n || !std::equal(key.cbegin(), key.cend(), keyOf(rowAt(found))))
            return -2;
    }
    st.reset();
    return found;
}

// The first pinned row from `from` on (back) and before `found` (the
// flow's, or -1) that meets the criterion, as the tables have it now (a
// row gone from them meets none); else found.
int Recordset::Store::findAmongPinned(const QString &criterion, const SqlParams &given, int from, int direction,
                                      const QVector<qsizetype> &pins, qsizetype found)
{
    const QString ref0 = keyedQuery.refs.first();
    QVector<qsizetype> candidates;
    QStringList ids;
    for (qsizetype p : pins) {
        const bool ahead = direction > 0 ? p >= from && (found < 0 || p < found) : p <= from && (found < 0 || p > found);
        const qint64 id = keyOf(order[p])[0];
        if (ahead && id != kNoRow) {
            candidates << p;
            ids << QString::number(id);
        }
    }
    if (candidates.isEmpty())
        return int(found);
    std::unique_ptr<Statement> met = criterionStatement(
        rowidList(),
        QStringLiteral(" FROM ") + keyedQuery.from + QStringLiteral(" WHERE (") + criterion + QStringLiteral(") AND ") + ref0
            + QStringLiteral(".rowid IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
        given, {});
    QVector<qint64> metKeys;
    while (met->step())
        for (int k = 0; k < keyWidth; ++k)
            metKeys.append(sqlite3_column_type(met->handle(), k) == SQLITE_NULL ? kNoRow
                                                                                : sqlite3_column_int64(met->handle(), k));
    for (qsizetype c = 0; c < candidates.size(); ++c) {
        const qsizetype p = direction > 0 ? candidates.at(c) : candidates.at(candidates.size() - 1 - c);
        const qint64 *key = keyOf(order[p]);
        for (qsizetype f = 0; f + keyWidth <= metKeys.size(); f += keyWidth)
            if (std::equal(key, key + keyWidth, metKeys.constData() + f))
                return int(p);
    }
    return int(found);
}

} // namespace jet
