// The windowed read: a sorted list the database gives in the order of an
// index (no sort of every row) is counted at open, and its rowids are read
// a window of kWindowRows positions at a time as they are asked for
// (readPositions() in positions.cpp), so a long list opens without reading
// every rowid. The planner (openKeyed() in planner.cpp) tries it first for
// a sorted list of one table, or of one left-joined to a second on the
// first's rowid, where the database is opened exclusively and no DISTINCT
// repeats are to be dropped; a join ordered by the second table's columns
// is windowedjoin.cpp's. In the Store it keeps: windowed; windowFrom and
// windowCondition (the first table alone, as the list reads it); terms and
// forwardOrder/backwardOrder (the list's order with its ties); order with
// kUnresolved for positions not read yet; rowOfKey; pairedRow (the one row
// of the second table joined to a first row) and, pinned at their places,
// the rows of first rows joined more than once (pinnedRows, excludedIds).
// positions.cpp finds positions and rows, writewatch.cpp keeps the rows
// through writes, materialize() here ends the window.
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"
#include "platform/recordset/walkorders.h"

#include <QBitArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace jet {

namespace {

// The index a plan reads the table `ref` by, or "".
QString windowIndexReadBy(const QStringList &plan, const QString &ref)
{
    QString index;
    for (const QString &step : plan) {
        if (!step.startsWith(QStringLiteral("SCAN ") + ref + QLatin1Char(' '))
            && !step.startsWith(QStringLiteral("SEARCH ") + ref + QLatin1Char(' ')))
            continue;
        for (const QLatin1String using_ : {QLatin1String(" USING COVERING INDEX "), QLatin1String(" USING INDEX ")}) {
            const qsizetype at = step.indexOf(using_);
            if (at >= 0 && index.isEmpty()) {
                index = step.mid(at + using_.size());
                index = index.left(index.indexOf(QLatin1Char(' ')) < 0 ? index.size() : index.indexOf(QLatin1Char(' ')));
            }
        }
    }
    return index;
}

} // namespace

// Opens a list read by windows; false where it cannot be (the caller
// reads every rowid). plan is that of the query of the list's rowids.
// The steps: the second table's rows paired with the first's (a join),
// the list's order with its ties as the index gives them, then the
// rows counted and the first rows joined more than once pinned.
bool Recordset::Store::openWindowed(sqlite3 *h, const QStringList &plan)
{
    if (keyWidth > 2 || plan.isEmpty() || sortsItself(plan))
        return false;
    QVector<OrderTerm> userTerms;
    if (!parseOrderTerms(parts.order, userTerms))
        return false;
    const QString ref0 = keyedQuery.refs.first();
    bool ok = false;
    const QString ref0Name = tokenize(ref0, &ok).value(0).word;
    if (!ok || ref0Name.isEmpty())
        return false;
    QString from = keyedQuery.from;
    // First rowids joined by more than one row of the second table,
    // with those rows (in rowid order, as the join gives them).
    QHash<qint64, QVector<qint64>> joinedTwice;
    if (keyWidth == 2 && !pairWindowedJoin(h, plan, from, joinedTwice))
        return false;
    windowFrom = from;
    windowCondition = parts.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.condition;
    const QString base = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + windowFrom + windowCondition;
    const QStringList basePlan = planOf(h, base + QLatin1Char(' ') + parts.order);
    if (sortsItself(basePlan))
        return false;

    const QString index = windowIndexReadBy(basePlan, ref0Name);
    if (!orderWithTies(h, base, basePlan, userTerms, index))
        return false;
    forwardOrder = orderSql(terms, false);
    backwardOrder = orderSql(terms, true);

    watchListTables(h);
    // The first rows joined more than once that the list holds.
    const QVector<qint64> twice = joinedTwiceListed(h, joinedTwice);
    QVector<qsizetype> before;
    const qsizetype count = countWindowed(h, index, twice, before);
    if (count < 0 || !pinJoinedTwice(twice, before, count, joinedTwice))
        return abandonWindow();
    keyed = true;
    windowed = true;
    stamp = changesNow();
    watch(h);
    return true;
}

// A left join on the first table's rowid: the list is the first
// table's rows, each with the one row of the second that joins it, or
// none (pairedRow); a few first rows joined by more than one give a row
// for each, pinned at their places (joinedTwice). from becomes the
// first table alone. False where the join cannot be read so.
bool Recordset::Store::pairWindowedJoin(sqlite3 *h, const QStringList &plan, QString &from,
                                        QHash<qint64, QVector<qint64>> &joinedTwice)
{
    const QString ref0 = keyedQuery.refs.first();
    JoinShape shape;
    if (!splitJoin(h, shape))
        return false;
    if (!joinedOnFirstRowid(h, shape))
        return false;
    const QStringList firstPlan = planOf(h, QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ")
                                                + shape.firstFrom
                                                + (parts.condition.isEmpty() ? QString()
                                                                             : QStringLiteral(" WHERE ") + parts.condition)
                                                + QLatin1Char(' ') + parts.order);
    if (normalisedPlan(firstPlan, QString()) != normalisedPlan(plan, shape.refNames.at(1)))
        return false;
    QHash<qint64, QVector<qint64>> secondRows;
    if (!readSecondTable(h, shape.secondColumn, secondRows))
        return false;
    for (auto it = secondRows.cbegin(); it != secondRows.cend(); ++it) {
        if (it->size() > 1)
            joinedTwice.insert(it.key(), *it);
        else
            pairedRow.insert(it.key(), it->first());
    }
    if (joinedTwice.size() > kMaxCounted) {
        pairedRow.clear();
        return false;
    }
    from = shape.firstFrom;
    return true;
}

// Sets terms: the list's own order, then its ties as the index the
// rows are read by gives them: by its further columns, then by rowid
// (one way or the other, as the database reads the index with no sort,
// forward and backward). base is the query of the list's rowids with no
// order, basePlan its plan in the list's order.
bool Recordset::Store::orderWithTies(sqlite3 *h, const QString &base, const QStringList &basePlan,
                                     const QVector<OrderTerm> &userTerms, const QString &index)
{
    const QString ref0 = keyedQuery.refs.first();
    struct IndexColumn {
        QString name, collation;
        bool desc = false;
    };
    QVector<IndexColumn> indexColumns;
    if (!index.isEmpty()) {
        Statement info(h, QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key=1 ORDER BY seqno"),
                       {index});
        while (info.step()) {
            if (info.value(0).toInt() < 0)
                return false;   // an expression
            indexColumns.append({info.value(1).toString(), info.value(3).toString(), info.value(2).toInt() != 0});
        }
    }
    qsizetype lastNamed = -1;
    for (qsizetype c = 0; c < indexColumns.size(); ++c)
        for (const OrderTerm &t : userTerms)
            if (termColumn(t.expr).compare(indexColumns.at(c).name, Qt::CaseInsensitive) == 0)
                lastNamed = c;
    for (bool reversed : {false, true}) {
        terms = userTerms;
        for (qsizetype c = lastNamed + 1; c < indexColumns.size(); ++c) {
            const IndexColumn &ic = indexColumns.at(c);
            terms.append({ref0 + QLatin1Char('.') + quoteIdent(ic.name)
                              + (ic.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + ic.collation),
                          ic.desc != reversed});
        }
        terms.append({ref0 + QStringLiteral(".rowid"), reversed});
        const QStringList full = planOf(h, base + orderSql(terms, false));
        if (!sortsItself(full) && normalisedPlan(full, QString()) == normalisedPlan(basePlan, QString())
            && !sortsItself(planOf(h, base + orderSql(terms, true))))
            return true;
    }
    terms.clear();
    pairedRow.clear();
    return false;
}

// Forgets what opening the window set; false, for the caller to
// return.
bool Recordset::Store::abandonWindow()
{
    order.clear();
    rows.clear();
    state.clear();
    deleted.clear();
    keys.clear();
    positionOf.clear();
    terms.clear();
    pairedRow.clear();
    pinnedRows.clear();
    excludedIds.clear();
    return false;
}

// The first rows joined more than once (joinedTwice) that the list
// holds, as the database gives them.
QVector<qint64> Recordset::Store::joinedTwiceListed(sqlite3 *h, const QHash<qint64, QVector<qint64>> &joinedTwice)
{
    QVector<qint64> twice;
    if (joinedTwice.isEmpty())
        return twice;
    QStringList ids;
    for (auto it = joinedTwice.cbegin(); it != joinedTwice.cend(); ++it)
        ids << QString::number(it.key());
    const QString rowid = keyedQuery.refs.first() + QStringLiteral(".rowid");
    Statement st(h,
                 QStringLiteral("SELECT ") + rowid + QStringLiteral(" FROM ") + windowFrom
                     + (windowCondition.isEmpty() ? QStringLiteral(" WHERE ") : windowCondition + QStringLiteral(" AND "))
                     + rowid + QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
                 params);
    while (st.step())
        twice.append(sqlite3_column_int64(st.handle(), 0));
    return twice;
}

// The number of the list's rows (without the further rows of those
// joined more than once); -1 where it cannot be told. Where the list
// has a condition (its rows are met one by one to count them), the
// count counts the rows before each of `twice` too (before[g], else
// -1).
qsizetype Recordset::Store::countWindowed(sqlite3 *h, const QString &index, const QVector<qint64> &twice,
                                          QVector<qsizetype> &before)
{
    std::vector<SortValues> twiceValues;
    QString countedBefore;
    for (qsizetype g = 0; g < twice.size() && !windowCondition.isEmpty(); ++g) {
        twiceValues.push_back(sortValues(twice.at(g)));
        if (twiceValues.back().empty())
            return -1;
        countedBefore += QStringLiteral(",sum(CASE WHEN ") + relation(twiceValues.back(), 0, false, false, int(g))
            + QStringLiteral(" THEN 1 ELSE 0 END)");
    }
    QVector<const SortValues *> groups;
    for (const SortValues &v : twiceValues)
        groups << &v;
    before.fill(-1, twice.size());
    const auto counted = [&](Statement &st) {
        if (!st.step())
            return qsizetype(0);
        for (int g = 0; g < int(twiceValues.size()); ++g)
            before[g] = sqlite3_column_int64(st.handle(), 1 + g);
        return qsizetype(sqlite3_column_int64(st.handle(), 0));
    };
    const auto countNow = [&] {
        // Counted along the partial index the list is read by, where it is
        // one: it holds little more than the list's rows (the database
        // would rather count along an index of all of them).
        qsizetype count = -1;
        {
            Statement partial(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=?"), {index});
            if (!index.isEmpty() && partial.step() && !SqlParts::split(partial.value(0).toString()).condition.isEmpty()) {
                try {
                    count = counted(*boundStatement(QStringLiteral("SELECT count(*)") + countedBefore + QStringLiteral(" FROM ")
                                                        + windowFrom + QStringLiteral(" INDEXED BY ") + quoteIdent(index)
                                                        + windowCondition,
                                                    params, groups, true));
                } catch (const Error &) {
                }
            }
        }
        if (count < 0)
            count = counted(*boundStatement(QStringLiteral("SELECT count(*)") + countedBefore + QStringLiteral(" FROM ")
                                                + windowFrom + windowCondition,
                                            params, groups, true));
        return count;
    };
    // A list opened again with nothing written since (a tab chosen again,
    // Show All) has the count it had; one with rows joined more than once
    // counts the rows before each of them too, each time.
    const qsizetype count = twice.isEmpty()
        ? rowCount(h, database().isExclusive(), QStringLiteral("SELECT count(*) FROM ") + windowFrom + windowCondition,
                   params, countNow)
        : countNow();
    order.fill(kUnresolved, count);
    positionsDirty = false;
    return count;
}

// Each row joined more than once gives a row of the list for each
// row of the second table (in rowid order, as the join gives them),
// pinned: after the list's first rows before it and the further
// rows of those joined more than once before it. False where it
// cannot be placed.
bool Recordset::Store::pinJoinedTwice(const QVector<qint64> &twice, QVector<qsizetype> &before, qsizetype count,
                                      const QHash<qint64, QVector<qint64>> &joinedTwice)
{
    qsizetype extra = 0;
    QVector<QPair<qsizetype, qint64>> places;   // first rows before it, its rowid
    for (qsizetype g = 0; g < twice.size(); ++g) {
        if (before[g] < 0)
            before[g] = countedPosition(twice.at(g));
        if (before[g] < 0 || before[g] >= count)
            return false;
        places.append({before[g], twice.at(g)});
        extra += joinedTwice.value(twice.at(g)).size() - 1;
    }
    if (twice.size() + extra > kMaxExcluded)
        return false;
    std::sort(places.begin(), places.end());
    order.fill(kUnresolved, count + extra);
    qsizetype further = 0;
    for (const auto &[at, id] : std::as_const(places)) {
        qsizetype pos = at + further;
        const QVector<qint64> &second = joinedTwice.value(id);
        for (qint64 r : second)
            pinnedRows.insert(addRow(pos++, id, r));
        further += second.size() - 1;
        excludedIds.insert(id);
    }
    return true;
}

// A new row of the set at a position, known by its first rowid.
qsizetype Recordset::Store::addResolved(qsizetype pos, qint64 id)
{
    const qsizetype row = addRow(pos, id, id == kNoRow ? kNoRow : pairedRow.value(id, kNoRow));
    if (id != kNoRow)
        rowOfKey.insert(id, row);
    return row;
}

qsizetype Recordset::Store::addRow(qsizetype pos, qint64 id, qint64 second)
{
    const qsizetype row = rows.size();
    rows.append();
    state.append(Unread);
    deleted.append(false);
    keys.append(id);
    if (keyWidth == 2)
        keys.append(second);
    positionOf.append(pos);
    order[pos] = row;
    dropIdPositions();
    return row;
}

// Reads every rowid not read yet; the set is an ordinary keyed set
// from then on.
void Recordset::Store::materialize()
{
    if (!windowed)
        return;
    // A row for each position at most: what each row keeps, made once.
    const qsizetype most = rows.size() + std::count(order.cbegin(), order.cend(), kUnresolved);
    state.reserve(most);
    deleted.reserve(most);
    keys.reserve(most * keyWidth);
    positionOf.reserve(most);
    try {
        if (order.contains(kUnresolved))
            readPositions(0, order.size());
    } catch (const Error &) {
        for (qsizetype p = 0; p < order.size(); ++p)
            if (order[p] == kUnresolved)
                addResolved(p, kNoRow);
    }
    windowed = false;
    dropIdPositions();
    rowOfKey = {};
    pinnedRows = {};
    excludedIds = {};
}

} // namespace jet
