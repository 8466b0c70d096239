// The sorted read: a list the database would sort whole, read in no order
// and put in the list's order by walking an index that gives it (or, for a
// few rows, by the database sorting just those). The planner (openKeyed()
// in planner.cpp) chooses it for a sorted list its plan sorts with a
// temporary tree, when the list is not windowed. It keeps in the Store
// only the keys of its rows, read at open.
#include "platform/recordset/rowidplaces.h"
#include "platform/recordset/rowidranges.h"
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
#include <numeric>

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
    // The hits: their rowids in ascending order, each once, and (of a
    // join) the values they are joined on.
    PassRows hits;
    const bool selected = joinedOnRowid && !fewSorted.isEmpty() && readSelectedRowids(h, hits);
    if (!selected) {
        if (readAlongCoveringIndex(h, firstFrom, firstColumn, secondColumn, order))
            return true;
        if (!readNarrowedHits(h, firstFrom, firstColumn, hits)) {
            hits = PassRows();
            if (!readUnsortedHits(h, firstFrom, firstColumn, hits))
                return false;
        }
    }
    keys.clear();
    if (hits.ids.isEmpty())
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
    if (kept != hits.ids.size() && !(selected && (!walked || !anyRowOf(h, unmetHits(hits))))) {
        keys.clear();
        return false;
    }
    return true;
}

// The select of "<first table>.<rowid> IN (<select>)" where that term is
// the tokens of the list's condition from `at` to the end and the select
// runs alone (it names no column of the list's row, and gives one
// column). False for any other term.
bool Recordset::Store::rowidInSelect(sqlite3 *h, const QList<Token> &t, qsizetype at, QString &select) const
{
    qsizetype i = at;
    if (t.size() < at + 6)
        return false;
    // "<ref>." is required of a join (a bare name may be the second
    // table's).
    if (t.at(at + 1).kind == Token::Dot) {
        bool ok = false;
        const QString ref = tokenize(keyedQuery.refs.first(), &ok).value(0).word;
        if (t.at(at).kind != Token::Word || t.at(at).word.compare(ref, Qt::CaseInsensitive) != 0)
            return false;
        i = at + 2;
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
    select = parts.condition.mid(from, t.last().begin - from);
    try {
        Statement st(h, select, params);
        return st.columnCount() == 1;
    } catch (const Error &) {
        return false;   // it names a column of the list's row
    }
}

// The rowids a select gives (see rowidInSelect), in ascending order, each
// once; null values left out (they select no row). False where it gives a
// value other than an integer or null.
bool Recordset::Store::readRowidSelect(sqlite3 *h, const QString &select, QVector<qint64> &out) const
{
    Statement st(h, select, params);
    sqlite3_stmt *s = st.handle();
    while (st.step()) {
        const int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_NULL)
            continue;
        if (type != SQLITE_INTEGER)
            return false;
        out.append(sqlite3_column_int64(s, 0));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// The rowids the list's condition selects where it is only
// "<first table>.<rowid> IN (<select>)" and that select runs alone (it
// names no column of the list's row): its values, each once, each joined
// on itself. A value may name no row; the walk or the few sorted tell.
// False (hits left empty) for any other condition, or where the select
// gives a value other than an integer or null (which selects no row).
bool Recordset::Store::readSelectedRowids(sqlite3 *h, PassRows &hits) const
{
    bool ok = false;
    const QList<Token> t = tokenize(parts.condition, &ok);
    QString select;
    if (!ok || !rowidInSelect(h, t, 0, select))
        return false;
    if (!readRowidSelect(h, select, hits.ids)) {
        hits.ids.clear();
        return false;
    }
    if (keyWidth == 2)
        hits.joined = hits.ids;
    return true;
}

// The rows of the list, in the order of their rowids, where its condition
// is "<rest> AND <first table>.<rowid> IN (<select>)" and that select runs
// alone (a lookup in a text index, say): the rowids the select gives, read
// once, and of those the rows that meet the rest, read in ranges by the
// list's connection and its helpers (rangedpass.cpp) as a pass would be.
// Each row is tested as the plain query tests it, but the select runs
// once rather than once a range. False, where not taken or a row cannot
// be taken (the caller then reads the list as it is).
bool Recordset::Store::readNarrowedHits(sqlite3 *h, const QString &firstFrom, const QString &firstColumn, PassRows &hits) const
{
    if (rangedPassReaders() < 2 || !db || !db->isExclusive() || sqlite3_get_autocommit(h) == 0)
        return false;
    FirstTable first;
    if (!firstTableAlone(firstFrom, first))
        return false;
    // The last term the condition's top level joins by AND; no OR there
    // (it would take that term into its own), nor a word whose own AND
    // could be the last one.
    bool ok = false;
    const QList<Token> t = tokenize(parts.condition, &ok);
    if (!ok)
        return false;
    qsizetype lastAnd = -1;
    int depth = 0;
    for (qsizetype k = 0; k < t.size(); ++k) {
        const Token &token = t.at(k);
        if (token.kind == Token::Open)
            ++depth;
        else if (token.kind == Token::Close)
            --depth;
        else if (depth == 0 && (isWord(token, "or") || isWord(token, "between") || isWord(token, "case")))
            return false;
        else if (depth == 0 && isWord(token, "and"))
            lastAnd = k;
    }
    QString select;
    if (lastAnd < 1 || !rowidInSelect(h, t, lastAnd + 1, select))
        return false;
    const QString rest = parts.condition.left(t.at(lastAnd).begin);
    // Worth the helpers only over a table whose rowids span enough.
    {
        Statement bounds(h, QStringLiteral("SELECT max(rowid) - min(rowid) FROM ") + quoteIdent(first.table), SqlParams());
        if (!bounds.step() || sqlite3_column_type(bounds.handle(), 0) != SQLITE_INTEGER
            || sqlite3_column_int64(bounds.handle(), 0) < kLeastRangedSpan)
            return false;
    }
    QVector<qint64> given;
    if (!readRowidSelect(h, select, given))
        return false;
    if (given.isEmpty())
        return true;
    QString head = QStringLiteral("SELECT ") + first.ref + QStringLiteral(".rowid");
    if (keyWidth == 2)
        head += QLatin1Char(',') + first.ref + QLatin1Char('.') + firstColumn;
    head += QStringLiteral(" FROM ") + firstFrom + QStringLiteral(" NOT INDEXED");
    return readPassInRanges(h, first, head, rest, &given, keyWidth == 2, keyWidth == 2 ? 2 : 1, 0, hits);
}

// The hits no key holds.
QVector<qint64> Recordset::Store::unmetHits(const PassRows &hits) const
{
    QSet<qint64> met;
    for (qsizetype k = 0; k < keys.size(); k += keyWidth)
        met.insert(keys.at(k));
    QVector<qint64> out;
    for (const qint64 id : hits.ids)
        if (!met.contains(id))
            out.append(id);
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
                                        PassRows &hits) const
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
    QVector<qint64> ids, joined;
    while (st.step()) {
        ids.append(sqlite3_column_int64(s, 0));
        if (keyWidth == 2) {
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_NULL && type != SQLITE_INTEGER)
                return false;
            joined.append(type == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : kNoRow);
        }
    }
    // In the order of their rowids, each once.
    QVector<qsizetype> byId(ids.size());
    std::iota(byId.begin(), byId.end(), 0);
    std::stable_sort(byId.begin(), byId.end(), [&](qsizetype a, qsizetype b) { return ids.at(a) < ids.at(b); });
    hits.ids.reserve(ids.size());
    if (keyWidth == 2)
        hits.joined.reserve(ids.size());
    for (const qsizetype row : std::as_const(byId)) {
        if (!hits.ids.isEmpty() && hits.ids.last() == ids.at(row))
            continue;
        hits.ids.append(ids.at(row));
        if (keyWidth == 2)
            hits.joined.append(joined.at(row));
    }
    return true;
}

// Appends the keys of the hits in the list's order: sorted by the
// database where they are few beside the table (and fewSorted can be
// run), else met along the walk (walked). Returns how many were kept.
qsizetype Recordset::Store::keepHitsInOrder(sqlite3 *h, const PassRows &hits,
                                            const QHash<qint64, QVector<qint64>> &secondRows, const QString &firstFrom,
                                            const QString &walk, const QString &fewSorted, bool &walked)
{
    const QString ref0 = keyedQuery.refs.first();
    // A hit's place among them, or -1.
    const RowidPlaces places(hits.ids);
    auto add = [&](qsizetype place) {
        const qint64 id = hits.ids.at(place);
        if (keyWidth == 1) {
            keys.append(id);
            return;
        }
        const qint64 joined = hits.joined.at(place);
        const auto found = joined == kNoRow ? secondRows.cend() : secondRows.constFind(joined);
        appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
    };
    qint64 tableRows = 0;   // about: the highest rowid
    {
        Statement st(h, QStringLiteral("SELECT max(") + ref0 + QStringLiteral(".rowid) FROM ") + firstFrom, SqlParams());
        if (st.step())
            tableRows = sqlite3_column_int64(st.handle(), 0);
    }
    // The keys made once, at the size of the hits (one row each, but for
    // a join's rows joined more than once).
    keys.reserve(keys.size() + hits.ids.size() * keyWidth);
    qsizetype kept = 0;
    if (!fewSorted.isEmpty() && qint64(hits.ids.size()) * kFewSortedShare <= tableRows) {
        QString json = QStringLiteral("[");
        for (const qint64 id : hits.ids) {
            if (json.size() > 1)
                json += QLatin1Char(',');
            json += QString::number(id);
        }
        json += QLatin1Char(']');
        Statement st(h, fewSorted, {json});
        while (st.step()) {
            const qsizetype place = places.placeOf(sqlite3_column_int64(st.handle(), 0));
            if (place < 0)
                continue;
            add(place);
            ++kept;
        }
    } else {
        // The walk's order kept for the next list that walks the same
        // way (walkorders.h).
        walked = true;
        const std::shared_ptr<const WalkOrder> order = walkOrder(h, db && db->isExclusive(), walk, nullptr);
        for (qsizetype i = 0; i < order->size() && kept < hits.ids.size(); ++i) {
            const qsizetype place = places.placeOf(order->rowid(i));
            if (place >= 0) {
                add(place);
                ++kept;
            }
        }
    }
    return kept;
}

} // namespace jet
