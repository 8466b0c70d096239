// Opening a record set: the columns and what can be written, then the way
// its rows are read. A list of plain tables is read by rowids (keyed):
// counted and windowed (rowidwindows.cpp, planpairs.cpp) where the
// database gives it in the order of an index and the database is opened
// exclusively, else every rowid at open (sortedrows.cpp, planpairs.cpp, or
// the query itself); DISTINCT ones as distinctrows.cpp tells. Other queries
// are read whole.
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
    store->columns.resize(n);
    for (int i = 0; i < n; ++i) {
        Store::Column &c = store->columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.table = QString::fromUtf8(sqlite3_column_table_name(stmt, i));
        c.origin = QString::fromUtf8(sqlite3_column_origin_name(stmt, i));
        c.declType = QByteArray(sqlite3_column_decltype(stmt, i));
        c.schema = QByteArray(sqlite3_column_database_name(stmt, i));
        c.affinity = affinityOf(c.declType);
        const QString lower = c.name.toLower();
        if (!store->byName.contains(lower))
            store->byName.insert(lower, i);
    }
    // Which tables can be written: those whose primary key is listed.
    QHash<QString, QString> pkOf;
    for (int i = 0; i < n; ++i) {
        const QString table = store->columns[i].table;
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
        const Store::Column &c = store->columns[i];
        const QString t = c.table.toLower();
        if (t.isEmpty() || store->keyColumn.contains(t))
            continue;
        const QString pk = pkOf.value(t);
        if (!pk.isEmpty() && c.origin.compare(pk, Qt::CaseInsensitive) == 0) {
            store->keyColumn.insert(t, i);
            store->keyName.insert(t, pk);
            if (store->insertTable.isEmpty())
                store->insertTable = c.table;
        }
    }
    for (int i = 0; i < n; ++i) {
        Store::Column &c = store->columns[i];
        const QString t = c.table.toLower();
        c.updatable = !readOnly && !t.isEmpty() && store->keyColumn.contains(t);
        if (store->keyColumn.value(t, -1) == i || !store->keyColumn.contains(t))
            store->identityColumns.append(i);
    }

    // A list of the entry table is read by rowids; its values when needed.
    if (!readOnly && store->openKeyed(h, db->isExclusive())) {
        store->watch(h);
        store->columnsApart = store->splitColumns(h);
    }
    else {
        while (st.step()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = readColumn(stmt, i);
            store->rows.append(std::move(row));
        }
    }
    if (!store->lazy) {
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

// Reads the rowids of every row. False when the query cannot be read
// this way (the caller reads it whole).
bool Recordset::Store::openKeyed(sqlite3 *h, bool windowed)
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
        if (windowed && sorted && !repeats && (openLazy(h, plan) || openJoinOrdered(h)))
            return true;
        const bool sortedWhole = plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY"));
        if (sortedWhole)
            sql += QLatin1Char(',') + keyedQuery.refs.first() + QStringLiteral(".rowid");
        if (!(sortedWhole && readSortedApart(h)) && !(sorted && readJoinApart(h, plan))) {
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

} // namespace jet
