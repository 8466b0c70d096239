// The shape of a list of one table left-joined to a second by one
// equality ("Chorus C left join Plan P on P.Ref=C.Ref"), as the ways of
// reading a join need it: the join's parts (splitJoin()), whether it is on
// the first table's rowid, which names of the second table a text gives,
// and the second table read whole by the value it joins on. Used by the
// paired join (planpairs.cpp), the windowed reads (rowidwindows.cpp,
// windowedjoin.cpp), the sorted read (sortedrows.cpp) and DISTINCT queries
// (distinctrows.cpp). Keeps nothing in the Store but the keys appendJoined()
// adds.
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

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

// The shape of the list's FROM clause where it is "<table> [alias] left
// [outer] join <table> [alias] on <a>.<x> = <b>.<y>" and its condition
// (and its order, unless orderOnSecond) names nothing of the second
// table; false for any other list.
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

// Where each first table's rowid stands in the order, made from the order
// as it is now.
const Recordset::Store::IdPositions &Recordset::Store::positionsOfIds()
{
    if (idPositions && idPositions->orderSize == order.size() && idPositions->keysSize == keys.size())
        return *idPositions;
    auto made = std::make_unique<IdPositions>();
    made->orderSize = order.size();
    made->keysSize = keys.size();
    const qsizetype n = order.size();
    const qsizetype *rowOf = order.constData();
    const qint64 *key = keys.constData();
    const int width = keyWidth;
    // Rowids close together (as a table's mostly are): an array by rowid;
    // else a hash.
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (qsizetype p = 0; p < n; ++p) {
        const qint64 id = key[rowOf[p] * width];
        if (id == kNoRow)
            continue;
        low = std::min(low, id);
        high = std::max(high, id);
    }
    if (low <= high && n < std::numeric_limits<qint32>::max() && quint64(high) - quint64(low) < quint64(4 * n + 1024)) {
        made->base = low;
        made->first.fill(-1, qsizetype(quint64(high) - quint64(low)) + 1);
    } else {
        made->sparse.reserve(n);
    }
    qint32 *first = made->first.data();
    const quint64 span = quint64(made->first.size());
    for (qsizetype p = 0; p < n; ++p) {
        const qint64 id = key[rowOf[p] * width];
        if (id == kNoRow)
            continue;
        if (quint64(id) - quint64(low) < span) {
            qint32 &at = first[id - low];
            if (at >= 0)
                made->lastOfRepeated.insert(id, p);
            else
                at = qint32(p);
        } else if (made->sparse.contains(id)) {
            made->lastOfRepeated.insert(id, p);
        } else {
            made->sparse.insert(id, p);
        }
    }
    idPositions = std::move(made);
    return *idPositions;
}

bool Recordset::Store::IdPositions::find(qint64 id, qsizetype &firstAt, qsizetype &lastAt) const
{
    if (quint64(id) - quint64(base) < quint64(first.size()))
        firstAt = first.at(qsizetype(id - base));
    else
        firstAt = sparse.value(id, -1);
    if (firstAt < 0)
        return false;
    lastAt = lastOfRepeated.value(id, firstAt);
    return true;
}

// The rows of the first table that meet the criterion, by their rowids;
// of each, its place in the set nearest `from` on (back); the nearest of
// them. Each of the first table's rows stands in the list (with each row
// of the second that joins it, or with none), and whether a row of the
// list meets a criterion on the first table's columns is whether its first
// table's row does: the second table is not looked into for every row met.
int Recordset::Store::findByFirstTable(const QString &criterion, const SqlParams &given, int from, int direction)
{
    JoinShape shape;
    sqlite3 *h = database().checkedHandle();
    QStringList named;
    if (keyWidth != 2 || !splitJoin(h, shape) || !secondTableNamed(h, criterion, shape.refNames, named) || !named.isEmpty())
        return -2;
    std::unique_ptr<Statement> st;
    try {
        st = std::make_unique<Statement>(h, QStringLiteral("SELECT ") + keyedQuery.refs.first() + QStringLiteral(".rowid FROM ")
                                                + shape.firstFrom + QStringLiteral(" WHERE (") + criterion + QLatin1Char(')'),
                                         given);
    } catch (const Error &) {
        return -2; // it fails as the list's own statement says
    }
    const qsizetype n = order.size();
    if (from < 0 || from >= n)
        return -1;
    const IdPositions &at = positionsOfIds();
    sqlite3_stmt *s = st->handle();
    qsizetype best = -1;
    while (st->step()) {
        const qint64 id = sqlite3_column_int64(s, 0);
        qsizetype firstAt = -1, lastAt = -1;
        if (!at.find(id, firstAt, lastAt))
            continue; // not in the list
        qsizetype p;
        if (direction > 0) {
            if (lastAt < from)
                continue;
            p = firstAt;
            if (p < from) // the row stands before and after `from`
                for (p = from; keyOf(order[p])[0] != id; ++p) {}
            if (best < 0 || p < best)
                best = p;
        } else {
            if (firstAt > from)
                continue;
            p = lastAt;
            if (p > from)
                for (p = from; keyOf(order[p])[0] != id; --p) {}
            if (best < 0 || p > best)
                best = p;
        }
        if (best == from)
            break;
    }
    return int(best);
}

} // namespace jet
