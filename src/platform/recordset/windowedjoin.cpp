// The windowed join: a list of one table left-joined to a second on the
// first's rowid, ordered by columns of the second alone (the entry list by
// its plan order). The first table's rows that no row of the second joins
// are the flow, read a window at a time by rowid as the windowed read reads
// its rows (positions.cpp); the few rows with a row of the second (at most
// kMaxExcluded) are read at open and pinned at their places. The planner
// (openKeyed() in planner.cpp) tries it where the windowed read
// (rowidwindows.cpp) refused a sorted list on a database opened
// exclusively. In the Store it keeps what the windowed read keeps:
// windowFrom and windowCondition (the first table alone), terms (the
// first table's rowid), the joined rows pinned (pinnedRows) and their first
// rowids out of the flow (excludedIds); pairedRow stays empty.
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <sqlite3.h>

namespace jet {

// A list of one table left-joined to a second on the first's rowid,
// ordered by columns of the second alone, all one way (the entry list
// by its plan order), opened windowed. Its rows without a value to
// order by (no row of the second table, or Nulls) come first going up
// (last going down), among themselves by the first table's rowid; the
// others, one for each row of the second table, sorted. The first
// table's rows that no row of the second joins are the flow, read by
// rowid; the rows with a row of the second (few: at most
// kMaxExcluded) are pinned at their places. False where it cannot be
// opened so (the caller reads every rowid).
bool Recordset::Store::openWindowedJoin(sqlite3 *h)
{
    if (keyWidth != 2)
        return false;
    QVector<OrderTerm> userTerms;
    JoinShape shape;
    if (!parseOrderTerms(parts.order, userTerms) || !splitJoin(h, shape, true) || !joinedOnFirstRowid(h, shape))
        return false;
    QStringList valued, byTerms;
    if (!orderOnSecondTable(h, shape, userTerms, valued, byTerms))
        return false;
    const bool desc = userTerms.first().desc;
    const QString ref0 = keyedQuery.refs.at(0);
    pairedRow.clear();

    // The flow: the first table's rows by rowid, with no sort.
    windowFrom = shape.firstFrom;
    windowCondition = parts.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.condition;
    terms = {OrderTerm{ref0 + QStringLiteral(".rowid"), false}};
    forwardOrder = orderSql(terms, false);
    backwardOrder = orderSql(terms, true);
    const auto fail = [this] {
        terms.clear();
        excludedIds.clear();
        return false;
    };
    if (sortsItself(planOf(h, QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + windowFrom + windowCondition
                                  + forwardOrder)))
        return fail();

    QVector<JoinedRow> valuedRows, unvaluedRows;
    if (!readJoinedRows(h, shape, valued, byTerms, valuedRows, unvaluedRows))
        return fail();
    if (unvaluedRows.size() > kMaxCounted)
        return fail();
    pinJoinedRows(h, valuedRows, unvaluedRows, desc);
    watchListTables(h);
    keyed = true;
    windowed = true;
    stamp = changesNow();
    watch(h);
    return true;
}

// Is the list ordered by bare columns of the second table alone, all
// one way? For each term then: when the row has a value for it
// (valued) and the term as the database orders by it (byTerms).
bool Recordset::Store::orderOnSecondTable(sqlite3 *h, const JoinShape &shape, const QVector<OrderTerm> &userTerms,
                                          QStringList &valued, QStringList &byTerms) const
{
    QStringList secondColumns;
    {
        Statement info(h, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {keyedQuery.tables.at(1)});
        while (info.step())
            secondColumns << info.value(0).toString();
    }
    for (const OrderTerm &t : std::as_const(userTerms)) {
        bool ok = false;
        QList<Token> tk = tokenize(t.expr, &ok);
        if (!ok || t.desc != userTerms.first().desc)
            return false;
        if (tk.size() >= 2 && isWord(tk.at(tk.size() - 2), "collate"))
            tk.resize(tk.size() - 2);
        if (tk.size() == 3 && tk.at(1).kind == Token::Dot
            && tk.at(0).word.compare(shape.refNames.at(1), Qt::CaseInsensitive) == 0)
            tk = tk.mid(2);
        if (tk.size() != 1 || tk.at(0).kind != Token::Word || !secondColumns.contains(tk.at(0).word, Qt::CaseInsensitive))
            return false;
        valued << QLatin1Char('(') + t.expr + QStringLiteral(") IS NOT NULL");
        byTerms << t.expr + (t.desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return true;
}

// The rows with a row of the second table, in the list's order (ties
// by the first table's rowid, then the second's): those with a value to
// order by, and those without. Their first rowids are left out of the
// flow (excludedIds). False where there are more than kMaxExcluded or
// they cannot be read.
bool Recordset::Store::readJoinedRows(sqlite3 *h, const JoinShape &shape, const QStringList &valued,
                                      const QStringList &byTerms, QVector<JoinedRow> &valuedRows,
                                      QVector<JoinedRow> &unvaluedRows)
{
    const QString ref0 = keyedQuery.refs.at(0), ref1 = keyedQuery.refs.at(1);
    const QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid,") + ref1 + QStringLiteral(".rowid,(")
        + valued.join(QStringLiteral(" OR ")) + QStringLiteral(") FROM ") + quoteIdent(keyedQuery.tables.at(1))
        + QStringLiteral(" AS ") + ref1 + QStringLiteral(" CROSS JOIN ") + quoteIdent(keyedQuery.tables.at(0))
        + QStringLiteral(" AS ") + ref0 + QStringLiteral(" WHERE ") + ref0 + QStringLiteral(".rowid=") + ref1
        + QLatin1Char('.') + shape.secondColumn
        + (parts.condition.isEmpty() ? QString() : QStringLiteral(" AND (") + parts.condition + QLatin1Char(')'))
        + QStringLiteral(" ORDER BY ") + byTerms.join(QLatin1Char(',')) + QLatin1Char(',') + ref0
        + QStringLiteral(".rowid,") + ref1 + QStringLiteral(".rowid");
    try {
        Statement st(h, sql, params);
        while (st.step()) {
            const JoinedRow j{sqlite3_column_int64(st.handle(), 0), sqlite3_column_int64(st.handle(), 1)};
            (sqlite3_column_int(st.handle(), 2) ? valuedRows : unvaluedRows).append(j);
            excludedIds.insert(j.first);
            if (valuedRows.size() + unvaluedRows.size() > kMaxExcluded)
                return false;
        }
    } catch (const Error &) {
        return false;
    }
    return true;
}

// Counts the list and pins the joined rows at their places: those with
// a value to order by at the end going up (the start going down), those
// without among the flow by their first rowid.
void Recordset::Store::pinJoinedRows(sqlite3 *h, const QVector<JoinedRow> &valuedRows,
                                     const QVector<JoinedRow> &unvaluedRows, bool desc)
{
    const QString ref0 = keyedQuery.refs.at(0);
    // Counted as the first table's rows less those joined (a count the
    // database keeps quick, with no filter of rowids).
    qsizetype flowCount = 0;
    {
        Statement st(h, QStringLiteral("SELECT count(*) FROM ") + windowFrom + windowCondition, params);
        if (st.step())
            flowCount = sqlite3_column_int64(st.handle(), 0) - excludedIds.size();
    }
    const qsizetype n = flowCount + valuedRows.size() + unvaluedRows.size();
    order.fill(kUnresolved, n);
    positionsDirty = false;
    const qsizetype valuedStart = desc ? 0 : n - valuedRows.size();
    const qsizetype unvaluedStart = desc ? valuedRows.size() : 0;
    for (qsizetype i = 0; i < valuedRows.size(); ++i)
        pinnedRows.insert(addRow(valuedStart + i, valuedRows.at(i).first, valuedRows.at(i).second));
    for (qsizetype k = 0; k < unvaluedRows.size(); ++k) {
        // After the rows of the flow with lower rowids: those of the
        // first table less the joined ones (counted along an index).
        const qint64 id = unvaluedRows.at(k).first;
        qsizetype before = 0;
        SqlParams p = params;
        p.set(QStringLiteral("windowrow_"), id);
        Statement st(h,
                     QStringLiteral("SELECT count(*) FROM ") + windowFrom
                         + (windowCondition.isEmpty() ? QStringLiteral(" WHERE ") : windowCondition + QStringLiteral(" AND "))
                         + QLatin1Char('+') + ref0 + QStringLiteral(".rowid < @windowrow_"),
                     p);
        if (st.step())
            before = sqlite3_column_int64(st.handle(), 0);
        for (qint64 x : std::as_const(excludedIds))
            if (x < id)
                --before;
        pinnedRows.insert(addRow(unvaluedStart + before + k, unvaluedRows.at(k).first, unvaluedRows.at(k).second));
    }
}

} // namespace jet
