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
// serves where its condition holds for every row read. Where the
// condition is only "<first table's rowid> IN (<select>)", the rows are
// the rowids that select gives, read without seeking each in the table;
// where an index gives the order and holds all the condition names, the
// list is read along it in one statement. False where no index gives the
// order (the caller reads the list as it is).
bool Recordset::Store::readSortedApart(sqlite3 *h)
{
    if (keyWidth > 2)
        return false;
    QVector<OrderTerm> userTerms;
    if (!parseOrderTerms(parts.order, userTerms))
        return false;
    QString firstFrom = keyedQuery.from, firstColumn, secondColumn;
    bool joinedOnRowid = true;
    if (keyWidth == 2) {
        JoinShape shape;
        if (!splitJoin(h, shape))
            return false;
        firstFrom = shape.firstFrom;
        firstColumn = shape.firstColumn;
        secondColumn = shape.secondColumn;
        joinedOnRowid = joinedOnFirstRowid(h, shape);
    }
    const QString ref0 = keyedQuery.refs.first();
    const QString order = QLatin1Char(' ') + parts.order + QLatin1Char(',') + ref0 + QStringLiteral(".rowid");

    const QString walk = sortedWalk(h, firstFrom, order);
    if (walk.isEmpty())
        return false;
    const QString fewSorted = fewSortedQuery(h, firstFrom, order);

    // (The check of the rowids a select gave runs as fewSorted does.)
    QHash<qint64, QVariant> hits;
    const bool selected = joinedOnRowid && !fewSorted.isEmpty() && readSelectedRowids(h, hits);
    if (!selected) {
        if (readAlongCoveringIndex(h, firstFrom, firstColumn, secondColumn, order))
            return true;
        if (!readUnsortedHits(h, firstFrom, firstColumn, hits))
            return false;
    }
    keys.clear();
    if (hits.isEmpty())
        return true;
    QHash<qint64, QVector<qint64>> secondRows;
    if (keyWidth == 2 && !readSecondTable(h, secondColumn, secondRows))
        return false;
    bool walked = false;
    const qsizetype kept = keepHitsInOrder(h, hits, secondRows, firstFrom, walk, fewSorted, walked);
    // Every row read must have been met (a partial index's condition
    // held for it); otherwise the list is read as it is. Rowids a select
    // gave need not name rows: the few sorted are the table's rows among
    // them, and those not met along the walk must name none.
    if (kept != hits.size() && !(selected && (!walked || !anyRowOf(h, unmetHits(hits))))) {
        keys.clear();
        return false;
    }
    return true;
}

// The rowids the list's condition selects where it is only
// "<first table>.<rowid> IN (<select>)" and that select runs alone (it
// names no column of the list's row): its values, each once. A value may
// name no row; the walk or the few sorted tell. False (hits left empty)
// for any other condition, or where the select gives a value other than
// an integer or null (which selects no row).
bool Recordset::Store::readSelectedRowids(sqlite3 *h, QHash<qint64, QVariant> &hits) const
{
    bool ok = false;
    const QList<Token> t = tokenize(parts.condition, &ok);
    qsizetype i = 0;
    if (!ok || t.size() < 6)
        return false;
    // "<ref>." is required of a join (a bare name may be the second
    // table's).
    if (t.size() > 2 && t.at(1).kind == Token::Dot) {
        const QString ref = tokenize(keyedQuery.refs.first(), &ok).value(0).word;
        if (t.at(0).kind != Token::Word || t.at(0).word.compare(ref, Qt::CaseInsensitive) != 0)
            return false;
        i = 2;
    } else if (keyWidth != 1) {
        return false;
    }
    if (t.size() < i + 6)
        return false;
    if (t.at(i).kind != Token::Word || !isWord(t.at(i + 1), "in") || t.at(i + 2).kind != Token::Open
        || !isWord(t.at(i + 3), "select") || t.last().kind != Token::Close)
        return false;
    const QString column = t.at(i).word.toLower();
    if (column != QLatin1String("rowid") && column != QLatin1String("oid") && column != QLatin1String("_rowid_")
        && column != rowidAliasOf(h, keyedQuery.tables.first()))
        return false;
    // The brackets opened after IN close at the end.
    int depth = 0;
    for (qsizetype k = i + 2; k < t.size(); ++k) {
        if (t.at(k).kind == Token::Open)
            ++depth;
        else if (t.at(k).kind == Token::Close && --depth == 0 && k != t.size() - 1)
            return false;
    }
    const qsizetype from = t.at(i + 3).begin;
    const QString select = parts.condition.mid(from, t.last().begin - from);
    std::unique_ptr<Statement> st;
    try {
        st = std::make_unique<Statement>(h, select, params);
    } catch (const Error &) {
        return false;   // it names a column of the list's row
    }
    if (st->columnCount() != 1)
        return false;
    sqlite3_stmt *s = st->handle();
    while (st->step()) {
        const int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_NULL)
            continue;
        if (type != SQLITE_INTEGER) {
            hits.clear();
            return false;
        }
        const qint64 id = sqlite3_column_int64(s, 0);
        hits.insert(id, id);
    }
    return true;
}

// The hits no key holds.
QVector<qint64> Recordset::Store::unmetHits(const QHash<qint64, QVariant> &hits) const
{
    QSet<qint64> met;
    for (qsizetype k = 0; k < keys.size(); k += keyWidth)
        met.insert(keys.at(k));
    QVector<qint64> out;
    for (auto it = hits.cbegin(); it != hits.cend(); ++it)
        if (!met.contains(it.key()))
            out.append(it.key());
    return out;
}

// Does any of the rowids name a row of the first table?
bool Recordset::Store::anyRowOf(sqlite3 *h, const QVector<qint64> &rowids) const
{
    QString json = QStringLiteral("[");
    for (qint64 id : rowids) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QString::number(id);
    }
    json += QLatin1Char(']');
    Statement st(h, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + quoteIdent(keyedQuery.tables.first())
                        + QStringLiteral(" WHERE rowid IN (SELECT value FROM json_each(?)))"),
                 {json});
    return st.step() && sqlite3_column_int64(st.handle(), 0) != 0;
}

// The list in one statement, where an index of the first table gives its
// order and holds every column its condition and keys name: the database
// walks that index and tests the condition on each entry, reading no page
// of the table (rows read in no order are each sought in the table, one
// seek apiece, and then put in order by a walk anyway). A partial index
// serves only while it holds every row of the table: then the rows along
// it that meet the condition are exactly the list's. False, keys left
// alone, where no index serves so.
bool Recordset::Store::readAlongCoveringIndex(sqlite3 *h, const QString &firstFrom, const QString &firstColumn,
                                              const QString &secondColumn, const QString &order)
{
    // The first table alone: the index is named after it.
    FirstTable first;
    if (!firstTableAlone(firstFrom, first))
        return false;
    const QString &table = first.table, &ref0 = first.ref, &refName = first.refName;
    QString select = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid");
    if (keyWidth == 2)
        select += QLatin1Char(',') + ref0 + QLatin1Char('.') + firstColumn;

    QList<QPair<QString, QString>> indexes;   // name, condition ("" for every row)
    {
        Statement st(h, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL"),
                     {table});
        while (st.step())
            indexes.append({st.value(0).toString(), SqlParts::split(st.value(1).toString()).condition});
    }
    for (const auto &[name, indexCondition] : std::as_const(indexes)) {
        QStringList conditions;
        if (!indexCondition.isEmpty())
            conditions << QLatin1Char('(') + indexCondition + QLatin1Char(')');
        if (!parts.condition.isEmpty())
            conditions << QLatin1Char('(') + parts.condition + QLatin1Char(')');
        const QString sql = select + QStringLiteral(" FROM ") + firstFrom + QStringLiteral(" INDEXED BY ") + quoteIdent(name)
            + (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))) + order;
        QStringList plan;
        try {
            plan = planOf(h, sql);
        } catch (const Error &) {
            continue;   // the index cannot serve the condition
        }
        const QString covering = refName + QStringLiteral(" USING COVERING INDEX ") + name;
        const bool walksCovering = std::any_of(plan.cbegin(), plan.cend(), [&](const QString &step) {
            for (const char *how : {"SCAN ", "SEARCH "}) {
                const QString head = QLatin1String(how) + covering;
                if (step == head || step.startsWith(head + QLatin1Char(' ')))
                    return true;
            }
            return false;
        });
        if (!walksCovering || sortsItself(plan))
            continue;
        if (!indexCondition.isEmpty() && !holdsEveryRow(h, table, name, indexCondition))
            continue;

        QHash<qint64, QVector<qint64>> secondRows;
        if (keyWidth == 2 && !readSecondTable(h, secondColumn, secondRows))
            return false;
        keys.clear();
        Statement st(h, sql, params);
        sqlite3_stmt *s = st.handle();
        while (st.step()) {
            const qint64 id = sqlite3_column_int64(s, 0);
            if (keyWidth == 1) {
                keys.append(id);
                continue;
            }
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_NULL && type != SQLITE_INTEGER) {
                keys.clear();
                return false;
            }
            const auto found = type == SQLITE_NULL ? secondRows.cend() : secondRows.constFind(sqlite3_column_int64(s, 1));
            appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
        }
        return true;
    }
    return false;
}

// Does the partial index `name` of `table` (its condition `condition`)
// hold every row of the table? Counted: the table's rows (the database
// counts an index's entries for that) and the index's entries.
bool Recordset::Store::holdsEveryRow(sqlite3 *h, const QString &table, const QString &name, const QString &condition) const
{
    Statement all(h, QStringLiteral("SELECT count(*) FROM ") + quoteIdent(table), SqlParams());
    Statement indexed(h, QStringLiteral("SELECT count(*) FROM ") + quoteIdent(table) + QStringLiteral(" INDEXED BY ")
                          + quoteIdent(name) + QStringLiteral(" WHERE ") + condition,
                      SqlParams());
    return all.step() && indexed.step() && sqlite3_column_int64(all.handle(), 0) == sqlite3_column_int64(indexed.handle(), 0);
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
// run), else met along the walk (walked). Returns how many were kept.
qsizetype Recordset::Store::keepHitsInOrder(sqlite3 *h, const QHash<qint64, QVariant> &hits,
                                            const QHash<qint64, QVector<qint64>> &secondRows, const QString &firstFrom,
                                            const QString &walk, const QString &fewSorted, bool &walked)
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
        walked = true;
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
