// The values of every set read by rowids (whatever way its rowids were
// read): a page of kPageRows rows at a time, only the columns a read lacks
// (columnsApart), texts kept in part (at most kKeptTextMax + 1
// characters); pages read again after a write on the connection. In the
// Store it keeps rows (the values), state, known, partial, keptPages,
// pageBytes and stamp.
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

QString Recordset::Store::rowidList() const
{
    QStringList ids;
    for (const QString &ref : keyedQuery.refs)
        ids << ref + QStringLiteral(".rowid");
    return ids.join(QLatin1Char(','));
}

int Recordset::Store::factorOf(const QString &table) const
{
    for (int k = 0; k < keyedQuery.tables.size(); ++k)
        if (keyedQuery.tables.at(k).compare(table, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

// Forgets the pages read before a write on the connection.
void Recordset::Store::checkStamp()
{
    const qint64 now = changesNow();
    if (now == stamp)
        return;
    for (qsizetype page : std::as_const(keptPages)) {
        const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
        for (qsizetype r = page * kPageRows; r < end; ++r)
            if (state[r] == Read)
                state[r] = Stale;
    }
    stamp = now;
}

void Recordset::Store::dropPage(qsizetype page)
{
    const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
    for (qsizetype r = page * kPageRows; r < end; ++r) {
        if (state[r] == Read || state[r] == Stale) {
            rows.forget(r);
            state[r] = Unread;
            known.remove(r);
            partial.remove(r);
        }
    }
    pageBytes.remove(page);
}

// Splits the select list into one expression per column, so that a
// read can take only the columns asked for, and a text of a table
// column only up to kKeptTextMax characters. False where the list
// cannot be split so that the database gives the same columns (the
// whole list is read then, as written).
bool Recordset::Store::splitColumns(sqlite3 *h)
{
    QStringList expressions;
    if (!selectExpressions(keyedQuery.selectList, expressions))
        return false;
    QStringList list;
    qsizetype nextExpression = 0;
    for (Column &c : columns) {
        c.factor = c.table.isEmpty() || c.origin.isEmpty() ? -1 : factorOf(c.table);
        if (c.factor >= 0)
            c.readAs = keyedQuery.refs.at(c.factor) + QLatin1Char('.') + quoteIdent(c.origin);
        else if (nextExpression < expressions.size())
            c.readAs = expressions.at(nextExpression++);
        else
            return false;
        list << c.readAs;
    }
    if (nextExpression != expressions.size())
        return false;
    try {
        Statement check(h, QStringLiteral("SELECT ") + list.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                               + keyedQuery.from,
                        SqlParams());
        sqlite3_stmt *s = check.handle();
        if (check.columnCount() != columns.size())
            return false;
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns.at(i);
            if (QString::fromUtf8(sqlite3_column_table_name(s, i)).compare(c.table, Qt::CaseInsensitive) != 0
                || QString::fromUtf8(sqlite3_column_origin_name(s, i)).compare(c.origin, Qt::CaseInsensitive) != 0
                || QByteArray(sqlite3_column_decltype(s, i)) != c.declType)
                return false;
        }
    } catch (const Error &) {
        return false;
    }
    // A text of a table column is read from its row apart (readTextStart()),
    // so that the database loads no more of it than is kept; dates as
    // the database gives them.
    for (Column &c : columns) {
        if (c.factor < 0)
            continue;
        if (c.affinity == Affinity::Date) {
            c.readAs = QStringLiteral("CASE WHEN typeof(%1)='text' THEN substr(%1,1,%2) ELSE %1 END")
                           .arg(c.readAs)
                           .arg(kKeptTextMax + 1);
        } else {
            c.textApart = QStringLiteral("typeof(%1)='text'").arg(c.readAs);
            c.readAs = QStringLiteral("CASE WHEN typeof(%1)='text' THEN NULL ELSE %1 END").arg(c.readAs);
        }
    }
    return true;
}

// The start of a text stored in a table's row (the first kKeptTextMax
// + 1 characters when there are more), read from the row in part:
// a text of megabytes is neither loaded nor converted whole.
QVariant Recordset::Store::readTextStart(TextHandles &handles, int column, qint64 rowid)
{
    const Column &c = columns.at(column);
    sqlite3 *h = database().checkedHandle();
    if (encoding < 0) {
        Statement st(h, QStringLiteral("PRAGMA encoding"), SqlParams());
        const QString e = st.step() ? st.value(0).toString() : QString();
        encoding = e.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0   ? 1
            : e.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0 ? 2
                                                                             : 0;
    }
    sqlite3_blob *&blob = handles.open[column];
    const int rc = blob ? sqlite3_blob_reopen(blob, rowid)
                        : sqlite3_blob_open(h, c.schema.constData(), c.table.toUtf8().constData(),
                                            c.origin.toUtf8().constData(), rowid, 0, &blob);
    const int bytes = rc == SQLITE_OK ? sqlite3_blob_bytes(blob) : 0;
    // Enough bytes for kKeptTextMax + 1 characters of any encoding.
    const int take = int(std::min<qint64>(bytes, 4 * (kKeptTextMax + 1))) & (encoding ? ~1 : ~0);
    QByteArray data(take, Qt::Uninitialized);
    if (rc != SQLITE_OK || (take > 0 && sqlite3_blob_read(blob, data.data(), take, 0) != SQLITE_OK)) {
        // Read by the database instead.
        Statement st(h,
                     QStringLiteral("SELECT substr(%1,1,%2) FROM %3 WHERE rowid=?")
                         .arg(quoteIdent(c.origin))
                         .arg(kKeptTextMax + 1)
                         .arg(quoteIdent(c.table)),
                     {rowid});
        return st.step() ? readColumn(st.handle(), 0, c.declType.constData()) : QVariant();
    }
    QString text;
    if (encoding == 0) {
        text = QString::fromUtf8(data);
    } else {
        text.resize(take / 2);
        const uchar *p = reinterpret_cast<const uchar *>(data.constData());
        for (int i = 0; i < take / 2; ++i)
            text[i] = QChar(encoding == 1 ? ushort(p[2 * i] | p[2 * i + 1] << 8) : ushort(p[2 * i] << 8 | p[2 * i + 1]));
    }
    if (bytes > take || overKept(text)) {
        // Cut after kKeptTextMax + 1 characters (a character cut at the
        // end of what was read goes with the rest).
        qsizetype points = 0, at = 0;
        while (at < text.size() && points <= kKeptTextMax) {
            at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            ++points;
        }
        text.truncate(at);
    }
    // An empty text is not a Null.
    return text.isNull() ? QStringLiteral("") : text;
}

// Is a text kept only in part (its first kKeptTextMax + 1 characters)?
bool Recordset::Store::isPartial(qsizetype row, int column) const
{
    const auto it = partial.constFind(row);
    return it != partial.cend() && it->testBit(column);
}

// More than kKeptTextMax characters (code points, as the database
// counts them)?
bool Recordset::Store::overKept(const QString &text)
{
    if (text.size() <= kKeptTextMax)
        return false;
    qsizetype points = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++points;
    return points > kKeptTextMax;
}

// A column's whole value as stored now, for a text kept in part; the
// part when its row is gone.
QVariant Recordset::Store::wholeValue(qsizetype row, int column)
{
    const Column &c = columns.at(column);
    const qint64 id = c.factor >= 0 ? keyOf(row)[c.factor] : kNoRow;
    if (id != kNoRow) {
        Statement st(database().checkedHandle(),
                     QStringLiteral("SELECT ") + quoteIdent(c.origin) + QStringLiteral(" FROM ") + quoteIdent(c.table)
                         + QStringLiteral(" WHERE rowid=?"),
                     {id});
        if (st.step())
            return readColumn(st.handle(), 0, c.declType.constData());
    }
    return rows.at(row).at(column);
}

// Reads the given columns of the given rows by their first table's
// rowid; a row is matched by all its rowids, else by the first one
// alone, else it has left its tables and keeps the values last read
// (Nulls when there are none). A stale row forgets which columns it
// knew.
//
// A row known by a rowid of every table is asked for by all of them
// first: a page of a join whose first table's rows are joined many
// times each (a plan naming a few entries again and again) then reads
// the page's rows, not every row joined to those of the first table.
// The rows not found so, and those joined to no row of a table, are
// asked for by their first table's rowid alone, as the join gives them.
void Recordset::Store::readRows(const QVector<qsizetype> &wanted, QBitArray wantedColumns)
{
    const int n = int(columns.size());
    if (!columnsApart)
        wantedColumns.fill(true, n);
    const ColumnsRead cols = columnsRead(wantedColumns);
    const QVector<int> &read = cols.read;
    QVector<QVector<QVariant>> found;
    QVector<qint64> foundKeys;
    TextHandles texts;
    const auto wholeMatch = [&](const qint64 *key, qsizetype from) {
        for (qsizetype f = from; f < found.size(); ++f)
            if (std::equal(key, key + keyWidth, foundKeys.constData() + f * keyWidth))
                return f;
        return qsizetype(-1);
    };
    QVector<qsizetype> byEvery, byFirst;
    for (qsizetype r : wanted) {
        const qint64 *key = keyOf(r);
        const bool every = keyWidth > 1 && std::find(key, key + keyWidth, kNoRow) == key + keyWidth;
        (every ? byEvery : byFirst) << r;
    }
    readRowsJoined(cols, byEvery, true, texts, found, foundKeys);
    for (qsizetype r : std::as_const(byEvery))
        if (wholeMatch(keyOf(r), 0) < 0)
            byFirst << r;
    // Matched by their first rowid alone among these only, in the
    // join's order.
    const qsizetype firstOnlyFrom = found.size();
    readRowsJoined(cols, byFirst, false, texts, found, foundKeys);
    for (qsizetype r : wanted) {
        const qint64 *key = keyOf(r);
        qsizetype match = wholeMatch(key, 0);
        for (qsizetype f = firstOnlyFrom; f < found.size() && match < 0; ++f)
            if (foundKeys.at(f * keyWidth) == key[0])
                match = f;
        QVector<QVariant> &kept = rows[r];
        if (state[r] == Unread || kept.size() != n)
            kept = QVector<QVariant>(n);
        QBitArray &knownColumns = known[r];
        if (state[r] != Read || knownColumns.size() != n)
            knownColumns = QBitArray(n);
        if (match < 0) {
            // Gone: whatever was read stays, for every column.
            knownColumns.fill(true);
            state[r] = Read;
            continue;
        }
        const QVector<QVariant> &values = found.at(match);
        for (qsizetype j = 0; j < read.size(); ++j) {
            const int c = read.at(j);
            const bool part = columnsApart && columns.at(c).factor >= 0 && values.at(j).typeId() == QMetaType::QString
                && overKept(values.at(j).toString());
            if (part || isPartial(r, c)) {
                QBitArray &bits = partial[r];
                if (bits.size() != n)
                    bits.resize(n);
                bits.setBit(c, part);
            }
            kept[c] = values.at(j);
            knownColumns.setBit(c);
        }
        state[r] = Read;
    }
}

// How a read takes the wanted columns: as the select list gives them,
// or (columnsApart) each column's own expression, with a test of
// whether a value is a text to read from its row apart.
Recordset::Store::ColumnsRead Recordset::Store::columnsRead(const QBitArray &wantedColumns) const
{
    const int n = int(columns.size());
    ColumnsRead cols;
    QVector<int> &read = cols.read;
    for (int c = 0; c < n; ++c)
        if (wantedColumns.testBit(c))
            read << c;
    cols.list = keyedQuery.selectList;
    // Where the test of whether a column's value is text apart comes,
    // after the values and the rowids.
    cols.textTest = QVector<int>(read.size(), -1);
    if (columnsApart) {
        QStringList exprs, tests;
        for (qsizetype j = 0; j < read.size(); ++j) {
            const Column &c = columns.at(read.at(j));
            exprs << c.readAs;
            if (!c.textApart.isEmpty()) {
                cols.textTest[j] = int(read.size()) + keyWidth + int(tests.size());
                tests << c.textApart;
            }
        }
        cols.list = exprs.join(QLatin1Char(','));
        cols.rest = tests.isEmpty() ? QString() : QLatin1Char(',') + tests.join(QLatin1Char(','));
    }
    return cols;
}

// Reads the rows joined to the first table's rows of `rowsToRead`;
// with byEveryRowid, only those whose rowids of the other tables are
// among theirs too. Appends their values to found, their keys to
// foundKeys.
void Recordset::Store::readRowsJoined(const ColumnsRead &cols, const QVector<qsizetype> &rowsToRead, bool byEveryRowid,
                                      TextHandles &texts, QVector<QVector<QVariant>> &found, QVector<qint64> &foundKeys)
{
    const QVector<int> &read = cols.read;
    const QString &list = cols.list, &rest = cols.rest;
    const QVector<int> &textTest = cols.textTest;
    QVector<QVector<qint64>> ids(byEveryRowid ? keyWidth : 1);
    for (qsizetype r : rowsToRead)
        for (int k = 0; k < ids.size(); ++k)
            if (keyOf(r)[k] != kNoRow && !ids[k].contains(keyOf(r)[k]))
                ids[k] << keyOf(r)[k];
    if (ids.first().isEmpty())
        return;
    QString sql = QStringLiteral("SELECT ") + list + QLatin1Char(',') + rowidList() + rest + QStringLiteral(" FROM ")
        + keyedQuery.from + QStringLiteral(" WHERE ");
    QVariantList values;
    for (int k = 0; k < ids.size(); ++k) {
        const QString rowid = keyedQuery.refs.at(k) + QStringLiteral(".rowid");
        sql += (k ? QStringLiteral(" AND ") : QString()) + rowid + QStringLiteral(" IN (");
        for (int i = 0; i < ids.at(k).size(); ++i) {
            sql += i ? QStringLiteral(",?") : QStringLiteral("?");
            values << ids.at(k).at(i);
        }
        sql += QLatin1Char(')');
        // A bound that no joined-to-none row meets: the database then
        // looks the other tables' rows up by their rowids.
        if (k > 0) {
            sql += QStringLiteral(" AND ") + rowid + QStringLiteral(">=?");
            values << *std::min_element(ids.at(k).cbegin(), ids.at(k).cend());
        }
    }
    Statement st(database().checkedHandle(), sql, values);
    sqlite3_stmt *s = st.handle();
    const int m = int(read.size());
    while (st.step()) {
        for (int k = 0; k < keyWidth; ++k)
            foundKeys.append(sqlite3_column_type(s, m + k) == SQLITE_NULL ? kNoRow
                                                                          : sqlite3_column_int64(s, m + k));
        const qint64 *rowids = foundKeys.constData() + foundKeys.size() - keyWidth;
        QVector<QVariant> rowValues(m);
        for (int j = 0; j < m; ++j) {
            const int c = read.at(j);
            if (textTest.at(j) >= 0 && sqlite3_column_int(s, textTest.at(j)) != 0)
                rowValues[j] = readTextStart(texts, c, rowids[columns.at(c).factor]);
            else
                rowValues[j] = readColumn(s, j, columns.at(c).declType.constData());
        }
        found.append(std::move(rowValues));
    }
}

// A value of a row: read with the other values the rows of its page
// lack (by position, for a list), or with the other values its row
// lacks (the current row's).
const QVariant &Recordset::Store::cell(qsizetype row, int column, bool byPosition)
{
    if (!keyed || state[row] == Held)
        return rows.at(row).at(column);
    checkStamp();
    const int n = int(columns.size());
    if (state[row] == Read) {
        const auto k = known.constFind(row);
        if (k != known.cend() && k->size() == n && k->testBit(column))
            return rows.at(row).at(column);
    }
    const qsizetype page = row / kPageRows;
    if (byPosition) {
        // The rows of the page that lack any column, and the columns
        // not every one of them has.
        const QBitArray every(n, true);
        QVector<qsizetype> wanted;
        QBitArray everyHas = every;
        const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
        for (qsizetype r = page * kPageRows; r < end; ++r) {
            if (deleted[r] || state[r] == Held)
                continue;
            const QBitArray knownColumns = state[r] == Read ? known.value(r) : QBitArray();
            const bool read = knownColumns.size() == n;
            if (read && knownColumns == every)
                continue;
            wanted << r;
            everyHas &= read ? knownColumns : QBitArray(n);
        }
        if (!wanted.contains(row)) {
            wanted << row;
            everyHas.fill(false);
        }
        readRows(wanted, every & ~everyHas);
        keepPage(page);
        return rows.at(row).at(column);
    }
    return rowValues(row).at(column);
}

// Every value of a row (texts kept in part as such), read when not
// at hand.
const QVector<QVariant> &Recordset::Store::rowValues(qsizetype row)
{
    if (!keyed || state[row] == Held)
        return rows.at(row);
    checkStamp();
    const int n = int(columns.size());
    const QBitArray knownColumns = state[row] == Read ? known.value(row) : QBitArray();
    if (knownColumns.size() != n || knownColumns.count(true) != n) {
        QBitArray missing(n, true);
        if (knownColumns.size() == n)
            missing = ~knownColumns;
        readRows({row}, missing);
        keepPage(row / kPageRows);
    }
    return rows.at(row);
}

// A value as a list or a box shows it: a text cut to maxChars
// characters (*cut tells), read whole only when what is kept is not
// enough.
QVariant Recordset::Store::shownValue(qsizetype row, int column, const QVariant &kept, bool part, qsizetype maxChars, bool *cut)
{
    if (cut)
        *cut = false;
    if (kept.typeId() != QMetaType::QString)
        return kept;
    QString text = part && maxChars > kKeptTextMax ? wholeValue(row, column).toString() : kept.toString();
    if (text.size() <= maxChars)
        return text;
    if (cut)
        *cut = true;
    text.truncate(maxChars);
    return text;
}

void Recordset::Store::keepPage(qsizetype page)
{
    keptPages.removeOne(page);
    keptPages.append(page);
    qsizetype bytes = 0;
    const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
    for (qsizetype r = page * kPageRows; r < end; ++r)
        for (const QVariant &v : rows.at(r))
            bytes += v.typeId() == QMetaType::QString ? 2 * v.toString().size()
                : v.typeId() == QMetaType::QByteArray ? v.toByteArray().size()
                                                       : 16;
    pageBytes.insert(page, bytes);
    qsizetype total = 0;
    for (qsizetype b : std::as_const(pageBytes))
        total += b;
    while (keptPages.size() > kKeptPages || (keptPages.size() > 1 && total > kKeptBytes)) {
        const qsizetype oldest = keptPages.takeFirst();
        total -= pageBytes.value(oldest);
        dropPage(oldest);
    }
}

// Rows other than `row` that hold the row of the table at `factor`
// whose rowid was `before`, just written through `row`: they take its
// rowid now and are read again when next asked for.
QSet<qsizetype> Recordset::Store::copiesWritten(qsizetype row, int factor, qint64 before)
{
    QSet<qsizetype> out;
    const qint64 now = keys[row * keyWidth + factor];
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r == row || deleted[r] || state[r] == Held || keys[r * keyWidth + factor] != before)
            continue;
        keys[r * keyWidth + factor] = now;
        dropIdPositions();
        if (state[r] == Read)
            state[r] = Stale;
        if (r < identity.size())
            identity[r] = QString();
        out.insert(r);
    }
    return out;
}

// After a write through this set (checkStamp() ran before it): the
// row is read again when next asked for, the other pages stay.
void Recordset::Store::rowWritten(qsizetype row)
{
    stamp = changesNow();
    if (!keyed || state[row] == Held)
        return;
    if (state[row] == Read)
        state[row] = Stale;
    keepPage(row / kPageRows);
}

} // namespace jet
