// The planner: opening a record set (its columns and what can be written)
// and choosing, in openKeyed(), the one way its rows are read. In order:
//  - a read-only set, or a query not read by rowids (a GROUP BY, a
//    subquery in FROM, ...): read whole at open, every value (open());
//  - a sorted list the database gives in the order of an index, on a
//    database opened exclusively: windowed, counted at open and its rowids
//    read a window at a time (rowidwindows.cpp; a join ordered by the
//    second table's columns: windowedjoin.cpp);
//  - a sorted list the database would sort whole, whose order an index
//    gives: every rowid read in no order and put in order by that index
//    (sortedrows.cpp);
//  - a sorted left join: the first table's rowids in order, paired with
//    the second table read whole (planpairs.cpp);
//  - a sorted list whose plan walks a whole index of its table for the
//    head of its order, seeking every row (a condition no index narrows):
//    one pass through the table (onepass.cpp; also for the paired join);
//  - else every rowid by the query itself (openKeyed()).
// A DISTINCT list is read by rowids where distinctrows.cpp can tell its
// rows apart so. Every set read by rowids reads its values later, a page at
// a time (pagedvalues.cpp). What each way keeps in the Store is in store.h.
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

Recordset Recordset::open(std::shared_ptr<Database> db, const QString &sql, const SqlParams &params, bool readOnly)
{
    if (!db)
        throw makeError(ErrorNumber::ObjectClosed);
    sqlite3 *h = db->checkedHandle();
    auto store = std::make_shared<Store>();
    store->db = db;
    store->sql = sql;
    store->params = params;
    store->parts = SqlParts::split(sql);
    store->readOnly = readOnly;

    Statement st(h, sql, params);
    sqlite3_stmt *stmt = st.handle();
    const int n = st.columnCount();
    store->describeColumns(stmt, n);
    store->findKeys(h);

    // A list of the entry table is read by rowids; its values when needed
    // (and kept only for the rows read).
    store->rows = RowValues(true);
    if (!readOnly && store->openKeyed(h, db->isExclusive())) {
        store->watch(h);
        store->columnsApart = store->splitColumns(h);
    }
    else {
        store->rows = RowValues();
        while (st.step()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = readColumn(stmt, i);
            store->rows.append(std::move(row));
        }
    }
    if (!store->windowed) {
        const qsizetype count = store->rows.size();
        store->deleted.fill(false, count);
        store->order.resize(count);
        for (qsizetype i = 0; i < count; ++i)
            store->order[i] = i;
        store->positionsDirty = true;
    }

    Recordset rs;
    rs.m_store = store;
    if (!store->order.isEmpty()) {
        rs.m_where = Where::Row;
        rs.m_row = store->rowAt(0);
    } else {
        rs.m_where = Where::Eof;
    }
    // Rows read from a file found damaged are no whole list: the set is
    // refused, and the list keeps the one it shows (the damage has been
    // reported once).
    if (isDamaged(h))
        throw makeError(ErrorNumber::CorruptDatabase, db->name());
    return rs;
}

// The columns of the set as the statement gives them: names, origins,
// declared types.
void Recordset::Store::describeColumns(sqlite3_stmt *stmt, int n)
{
    columns.resize(n);
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.table = QString::fromUtf8(sqlite3_column_table_name(stmt, i));
        c.origin = QString::fromUtf8(sqlite3_column_origin_name(stmt, i));
        c.declType = QByteArray(sqlite3_column_decltype(stmt, i));
        c.schema = QByteArray(sqlite3_column_database_name(stmt, i));
        c.affinity = affinityOf(c.declType);
        const QString lower = c.name.toLower();
        if (!byName.contains(lower))
            byName.insert(lower, i);
    }
}

// Which tables can be written: those whose primary key is listed (their
// key columns, the table an add inserts into); and the columns that tell
// a row apart (identityColumns).
void Recordset::Store::findKeys(sqlite3 *h)
{
    QHash<QString, QString> pkOf;
    const int n = int(columns.size());
    for (int i = 0; i < n; ++i) {
        const QString table = columns[i].table;
        if (table.isEmpty() || pkOf.contains(table.toLower()))
            continue;
        QString pk;
        int pkCount = 0;
        Statement info(h, QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), {table});
        while (info.step()) {
            if (info.value(1).toInt() > 0) {
                ++pkCount;
                pk = info.value(0).toString();
            }
        }
        pkOf.insert(table.toLower(), pkCount == 1 ? pk : QString());
    }
    for (int i = 0; i < n; ++i) {
        const Column &c = columns[i];
        const QString t = c.table.toLower();
        if (t.isEmpty() || keyColumn.contains(t))
            continue;
        const QString pk = pkOf.value(t);
        if (!pk.isEmpty() && c.origin.compare(pk, Qt::CaseInsensitive) == 0) {
            keyColumn.insert(t, i);
            keyName.insert(t, pk);
            if (insertTable.isEmpty())
                insertTable = c.table;
        }
    }
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        const QString t = c.table.toLower();
        c.updatable = !readOnly && !t.isEmpty() && keyColumn.contains(t);
        if (keyColumn.value(t, -1) == i || !keyColumn.contains(t))
            identityColumns.append(i);
    }
}

// Reads the rowids of every row (or, on a database opened exclusively,
// opens a list windowed): the choice of a way, in order, as the head of
// this file tells. False when the query cannot be read by rowids (the
// caller reads it whole).
bool Recordset::Store::openKeyed(sqlite3 *h, bool exclusive)
{
    if (!parts.middle.isEmpty() || !parseKeyedQuery(parts.head, keyedQuery))
        return false;
    // An order by a name the select list gives may mean something
    // else without that list.
    if (!parts.order.isEmpty()) {
        bool ok = false;
        // So may a column number.
        for (const Token &t : tokenize(parts.order, &ok))
            if ((t.kind == Token::Word && keyedQuery.aliases.contains(t.word, Qt::CaseInsensitive))
                || (t.kind == Token::Other && t.text.at(0).isDigit()))
                return false;
        if (!ok)
            return false;
    }
    keyWidth = int(keyedQuery.refs.size());
    // A DISTINCT query whose rows are told apart by their rowids is the
    // same query without DISTINCT, less the repeats of a row of the
    // first table joined twice to the same values.
    bool repeats = false;
    if (keyedQuery.distinct && !distinctByRowids(h, repeats))
        return false;
    QString sql = QStringLiteral("SELECT ") + rowidList() + QStringLiteral(" FROM ") + keyedQuery.from;
    if (!parts.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.condition;
    if (!parts.order.isEmpty())
        sql += QLatin1Char(' ') + parts.order;
    try {
        // Rows the database sorts (rather than reading them in the order
        // of an index) come with their ties in no particular order: the
        // first table's rowid decides between them.
        const bool sorted = !parts.order.isEmpty() && !parts.order.contains(QLatin1String("limit"), Qt::CaseInsensitive);
        const QStringList plan = sorted ? planOf(h, sql) : QStringList();
        if (exclusive && sorted && !repeats && (openWindowed(h, plan) || openWindowedJoin(h)))
            return true;
        const bool sortedWhole = plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY"));
        if (sortedWhole)
            sql += QLatin1Char(',') + keyedQuery.refs.first() + QStringLiteral(".rowid");
        auto onePass = [&] {
            keys.clear();
            return readInOnePass(h, keyedQuery.from, QString(), plan, [this](qint64 id, qint64) { keys.append(id); });
        };
        if (!(sortedWhole && readSortedApart(h)) && !(sorted && readJoinApart(h, plan)) && !(sorted && keyWidth == 1 && onePass())) {
            keys.clear();
            Statement st(h, sql, params);
            sqlite3_stmt *s = st.handle();
            while (st.step())
                for (int k = 0; k < keyWidth; ++k)
                    keys.append(sqlite3_column_type(s, k) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(s, k));
        }
        if (repeats)
            dropRepeats(h);
    } catch (const Error &) {
        keys.clear();
        return false;
    }
    const qsizetype count = keys.size() / keyWidth;
    rows.resize(count);
    state.fill(Unread, count);
    keyed = true;
    return true;
}

// The steps of the database's plan for sql, as EXPLAIN QUERY PLAN
// words them.
QStringList Recordset::Store::planOf(sqlite3 *h, const QString &sql) const
{
    QStringList steps;
    Statement plan(h, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    while (plan.step())
        steps << plan.value(3).toString();
    return steps;
}

// Does the plan sort the rows itself (rather than read them in the order
// of an index)?
bool Recordset::Store::sortsItself(const QStringList &plan)
{
    for (const QString &step : plan)
        if (step.startsWith(QLatin1String("USE TEMP B-TREE")))
            return true;
    return false;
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

} // namespace jet
