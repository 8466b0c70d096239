// A list of one table left-joined to a second by one equality, read as
// two lists paired by the value they join on: whole (every rowid at open)
// or windowed where the order is on the second table's columns.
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

// The lower-case name of a table's INTEGER PRIMARY KEY (its rowid by
// another name), or "".
QString Recordset::Store::rowidAliasOf(sqlite3 *h, const QString &table)
{
    Statement info(h, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    int pks = 0;
    QString alias;
    while (info.step()) {
        if (info.value(2).toInt() > 0) {
            ++pks;
            alias = info.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
                ? info.value(0).toString().toLower()
                : QString();
        }
    }
    return pks == 1 ? alias : QString();
}

// Is the join on the first table's rowid (or its INTEGER PRIMARY KEY)?
bool Recordset::Store::joinedOnFirstRowid(sqlite3 *h, const JoinShape &shape) const
{
    if (shape.firstColumn.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const QString column = tokenize(shape.firstColumn, &ok).value(0).word;
    const QString alias = rowidAliasOf(h, keyedQuery.tables.first());
    return !alias.isEmpty() && alias.compare(column, Qt::CaseInsensitive) == 0;
}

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
bool Recordset::Store::openJoinOrdered(sqlite3 *h)
{
    if (keyWidth != 2)
        return false;
    QVector<OrderTerm> userTerms;
    JoinShape shape;
    if (!parseOrderTerms(parts.order, userTerms) || !splitJoin(h, shape, true) || !joinedOnFirstRowid(h, shape))
        return false;
    // Bare columns of the second table, all one way.
    QStringList secondColumns;
    {
        Statement info(h, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {keyedQuery.tables.at(1)});
        while (info.step())
            secondColumns << info.value(0).toString();
    }
    QStringList valued, byTerms;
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
    const bool desc = userTerms.first().desc;
    const QString ref0 = keyedQuery.refs.at(0), ref1 = keyedQuery.refs.at(1);
    pairedRow.clear();

    // The flow: the first table's rows by rowid, with no sort.
    lazyFrom = shape.firstFrom;
    lazyCondition = parts.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.condition;
    terms = {OrderTerm{ref0 + QStringLiteral(".rowid"), false}};
    forwardOrder = orderSql(false);
    backwardOrder = orderSql(true);
    const auto fail = [this] {
        terms.clear();
        excludedIds.clear();
        return false;
    };
    if (sortsItself(planOf(h, QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + lazyFrom + lazyCondition
                                  + forwardOrder)))
        return fail();

    // The rows with a row of the second table, in the list's order
    // (ties by the first table's rowid, then the second's).
    struct Joined {
        qint64 first, second;
    };
    QVector<Joined> valuedRows, unvaluedRows;
    {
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
                const Joined j{sqlite3_column_int64(st.handle(), 0), sqlite3_column_int64(st.handle(), 1)};
                (sqlite3_column_int(st.handle(), 2) ? valuedRows : unvaluedRows).append(j);
                excludedIds.insert(j.first);
                if (valuedRows.size() + unvaluedRows.size() > kMaxExcluded)
                    return fail();
            }
        } catch (const Error &) {
            return fail();
        }
    }
    if (unvaluedRows.size() > kMaxCounted)
        return fail();
    // Counted as the first table's rows less those joined (a count the
    // database keeps quick, with no filter of rowids).
    qsizetype flowCount = 0;
    {
        Statement st(h, QStringLiteral("SELECT count(*) FROM ") + lazyFrom + lazyCondition, params);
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
        p.set(QStringLiteral("lazyrow_"), id);
        Statement st(h,
                     QStringLiteral("SELECT count(*) FROM ") + lazyFrom
                         + (lazyCondition.isEmpty() ? QStringLiteral(" WHERE ") : lazyCondition + QStringLiteral(" AND "))
                         + QLatin1Char('+') + ref0 + QStringLiteral(".rowid < @lazyrow_"),
                     p);
        if (st.step())
            before = sqlite3_column_int64(st.handle(), 0);
        for (qint64 x : std::as_const(excludedIds))
            if (x < id)
                --before;
        pinnedRows.insert(addRow(unvaluedStart + before + k, unvaluedRows.at(k).first, unvaluedRows.at(k).second));
    }
    watchListTables(h);
    keyed = true;
    lazy = true;
    stamp = changesNow();
    watch(h);
    return true;
}

// The names of the second table's columns a text gives (after the
// second's name, or alone where the second has such a column; the
// second's own name alone too), as written; false where the text
// cannot be read.
bool Recordset::Store::secondTableNamed(sqlite3 *h, const QString &text, const QStringList &refNames, QStringList &named) const
{
    QStringList secondNames{refNames.at(1), keyedQuery.tables.at(1)};
    {
        Statement info(h, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {keyedQuery.tables.at(1)});
        while (info.step())
            secondNames << info.value(0).toString();
    }
    bool ok = false;
    const QList<Token> used = tokenize(text, &ok);
    if (!ok)
        return false;
    for (qsizetype i = 0; i < used.size(); ++i) {
        const Token &t = used.at(i);
        if (t.kind != Token::Word)
            continue;
        if (i + 2 < used.size() && used.at(i + 1).kind == Token::Dot) {
            if (secondNames.at(0).compare(t.word, Qt::CaseInsensitive) == 0
                || secondNames.at(1).compare(t.word, Qt::CaseInsensitive) == 0)
                named << used.at(i + 2).word;
            i += 2;   // a column of the table named
            continue;
        }
        if (secondNames.contains(t.word, Qt::CaseInsensitive))
            named << t.word;
    }
    return true;
}

// A sorted list of one table left-joined to a second by one equality
// (the entry list: "Chorus C left join Plan P on P.Ref=C.Ref"), whose
// condition and order name nothing of the second table, is read as two
// lists: the first table's rows alone, in the query's order, and the
// second table's rows whole, by the value they join on. So the second
// table is not looked up once for every row of the first. The rows and
// their order are the join's: the first table's rows are read by the
// join's own plan (false otherwise), and a row of the first table takes
// the rows of the second in rowid order, as the join's look-up finds
// them. Only whole numbers are paired: false where a value joined on is
// anything else.
bool Recordset::Store::splitJoin(sqlite3 *h, JoinShape &shape, bool orderOnSecond)
{
    if (keyWidth != 2)
        return false;
    bool ok = false;
    const QList<Token> from = tokenize(keyedQuery.from, &ok);
    qsizetype left = -1, on = -1;
    for (qsizetype i = 0; ok && i < from.size(); ++i) {
        if (isWord(from.at(i), "left") && left < 0)
            left = i;
        else if (isWord(from.at(i), "on") && on < 0)
            on = i;
        else if (from.at(i).kind == Token::Open || from.at(i).kind == Token::Comma || isWord(from.at(i), "using"))
            return false;
    }
    // <table> [alias] left [outer] join <table> [alias] on <a>.<x> = <b>.<y>
    if (!ok || left < 1 || on < 0 || from.size() != on + 8)
        return false;
    qsizetype j = left + 1;
    if (isWord(from.at(j), "outer"))
        ++j;
    if (!isWord(from.at(j), "join"))
        return false;
    QStringList refNames;
    for (const QString &ref : std::as_const(keyedQuery.refs))
        refNames << tokenize(ref, &ok).value(0).word;
    const auto isRef = [&](const Token &t, int k) {
        return t.kind == Token::Word && t.word.compare(refNames.at(k), Qt::CaseInsensitive) == 0;
    };
    const Token &a = from.at(on + 1), &x = from.at(on + 3), &b = from.at(on + 5), &y = from.at(on + 7);
    if (from.at(on + 2).kind != Token::Dot || from.at(on + 6).kind != Token::Dot
        || from.at(on + 4).text != QLatin1String("=") || x.kind != Token::Word || y.kind != Token::Word)
        return false;
    QString firstColumn, secondColumn;
    if (isRef(a, 0) && isRef(b, 1)) {
        firstColumn = x.text;
        secondColumn = y.text;
    } else if (isRef(a, 1) && isRef(b, 0)) {
        firstColumn = y.text;
        secondColumn = x.text;
    } else {
        return false;
    }
    // Nothing of the second table in the condition or the order: no
    // name qualified by it, no name of its columns.
    QStringList named;
    if (!secondTableNamed(h, parts.condition + QLatin1Char(' ') + (orderOnSecond ? QString() : parts.order), refNames, named)
        || !named.isEmpty())
        return false;
    shape.firstFrom = keyedQuery.from.left(from.at(left).begin).trimmed();
    shape.firstColumn = firstColumn;
    shape.secondColumn = secondColumn;
    shape.refNames = refNames;
    return true;
}

// Plan steps compared without those of the table skipped and without
// telling a covering index from another.
QStringList Recordset::Store::normalisedPlan(const QStringList &steps, const QString &skip)
{
    QStringList out;
    for (QString step : steps) {
        if (!skip.isEmpty()
            && (step == QStringLiteral("SCAN ") + skip || step.startsWith(QStringLiteral("SCAN ") + skip + QLatin1Char(' '))
                || step.startsWith(QStringLiteral("SEARCH ") + skip + QLatin1Char(' '))
                || step.startsWith(QStringLiteral("BLOOM FILTER ON ") + skip + QLatin1Char(' '))))
            continue;
        out << step.replace(QLatin1String("COVERING INDEX"), QLatin1String("INDEX"));
    }
    return out;
}

// The second table of a join whole: its rowids (in rowid order) by the
// whole number they join on; false where a value is anything else.
bool Recordset::Store::readSecondTable(sqlite3 *h, const QString &secondColumn, QHash<qint64, QVector<qint64>> &out) const
{
    Statement st(h, QStringLiteral("SELECT rowid,") + secondColumn + QStringLiteral(" FROM ")
                        + quoteIdent(keyedQuery.tables.at(1)) + QStringLiteral(" ORDER BY rowid"),
                 SqlParams());
    sqlite3_stmt *s = st.handle();
    while (st.step()) {
        const int type = sqlite3_column_type(s, 1);
        if (type == SQLITE_NULL)
            continue;
        if (type != SQLITE_INTEGER)
            return false;
        out[sqlite3_column_int64(s, 1)].append(sqlite3_column_int64(s, 0));
    }
    return true;
}

// The keys of the rows a row of the first table gives in a left join:
// one for each row of the second joined to it, in their order, or one
// with none.
void Recordset::Store::appendJoined(qint64 id, const QVector<qint64> *second)
{
    if (!second) {
        keys.append(id);
        keys.append(kNoRow);
        return;
    }
    for (qint64 row : *second) {
        keys.append(id);
        keys.append(row);
    }
}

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
