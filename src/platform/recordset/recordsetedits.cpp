// Changes through a Recordset: edit, add, update, cancel and delete, written
// back to the tables by primary key.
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

void Recordset::edit()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    requireCurrent();
    m_buffer = m_store->rowValues(m_row);
    m_bufferPartial = m_store->partial.value(m_row);
    m_dirty.fill(false, m_buffer.size());
    m_editMode = EditInProgress;
}

void Recordset::addNew()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    if (m_observer && !m_observer->recordsetBeforeLeave(int(Leave::AddNew)))
        return;
    const int n = int(m_store->columns.size());
    m_buffer = QVector<QVariant>(n);
    m_dirty.fill(false, n);
    // Show the table's default values in the new row, as the insert will.
    Database &db = m_store->database();
    Statement info(db.checkedHandle(), QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?)"),
                   {m_store->insertTable});
    QHash<QString, QString> defaults;
    while (info.step())
        if (!info.value(1).isNull())
            defaults.insert(info.value(0).toString().toLower(), info.value(1).toString());
    for (int i = 0; i < n; ++i) {
        const auto &c = m_store->columns[i];
        if (c.table.compare(m_store->insertTable, Qt::CaseInsensitive) != 0)
            continue;
        const QString d = defaults.value(c.origin.toLower());
        if (d.isEmpty())
            continue;
        QVariant v;
        if (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')) && d.size() >= 2)
            v = d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        else {
            bool ok = false;
            const qlonglong l = d.toLongLong(&ok);
            if (ok)
                v = (l >= std::numeric_limits<int>::min() && l <= std::numeric_limits<int>::max()) ? QVariant(int(l)) : QVariant(l);
            else {
                const double dv = d.toDouble(&ok);
                if (ok)
                    v = dv;
            }
        }
        m_buffer[i] = v;
    }
    m_editMode = EditAdd;
    if (m_observer)
        m_observer->recordsetAfterMove();
}

void Recordset::readBackRow(qsizetype row, const QString &table)
{
    Database &db = m_store->database();
    const QString t = table.toLower();
    const int keyCol = m_store->keyColumn.value(t, -1);
    if (keyCol < 0)
        return;
    QStringList cols;
    QVector<int> targets;
    for (int i = 0; i < m_store->columns.size(); ++i) {
        if (m_store->columns[i].table.toLower() == t) {
            cols << quoteIdent(m_store->columns[i].origin);
            targets << i;
        }
    }
    Statement st(db.checkedHandle(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(cols.join(QLatin1Char(',')), quoteIdent(table), quoteIdent(m_store->keyName.value(t))),
                 {m_store->rows.at(row).at(keyCol)});
    if (st.step())
        for (int k = 0; k < targets.size(); ++k)
            m_store->rows[row][targets[k]] = st.value(k);
    if (row < m_store->identity.size())
        m_store->identity[row] = QString();
}

void Recordset::update()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    Database &db = m_store->database();
    sqlite3 *h = db.checkedHandle();
    const int n = int(m_store->columns.size());
    if (m_store->keyed)
        m_store->checkStamp();

    if (m_editMode == EditAdd) {
        m_store->insertRow(db, h, m_buffer, m_dirty);
        discardPendingEdit();
        if (m_observer)
            m_observer->recordsetRowsChanged();
        return;
    }

    // Edit: one UPDATE per table, by the key the row had.
    const qsizetype row = m_row;
    QSet<qsizetype> copies;   // other rows of the set showing a row written
    if (row < 0 || row >= m_store->rows.size() || m_store->deleted[row])
        throw makeError(ErrorNumber::NoCurrentRecord);
    const QVector<QVariant> stored = m_store->rowValues(row);
    QHash<QString, QPair<QStringList, QVariantList>> perTable;
    QStringList tableOrder;
    for (int i = 0; i < n; ++i) {
        if (!m_dirty[i])
            continue;
        const QString t = m_store->columns[i].table;
        if (!perTable.contains(t.toLower()))
            tableOrder << t;
        auto &entry = perTable[t.toLower()];
        entry.first << quoteIdent(m_store->columns[i].origin) + QStringLiteral(" = ?");
        entry.second << m_buffer[i];
    }
    if (!tableOrder.isEmpty()) {
        m_store->writeTables(db, h, tableOrder, perTable, stored);
        if (m_store->keyed && m_store->state[row] != Store::Held) {
            copies = m_store->followWrittenKeys(db, row, tableOrder, m_buffer, m_dirty);
        } else {
            // The key may have changed: take it from the buffer before reading back.
            for (const QString &t : tableOrder) {
                const int keyCol = m_store->keyColumn.value(t.toLower());
                const QVariant before = stored.at(keyCol);
                m_store->rows[row][keyCol] = m_buffer[keyCol];
                readBackRow(row, t);
                if (before.isNull())
                    continue;
                for (qsizetype r = 0; r < m_store->rows.size(); ++r) {
                    if (r == row || m_store->deleted[r] || m_store->rows.at(r).size() <= keyCol
                        || m_store->rows.at(r).at(keyCol) != before)
                        continue;
                    m_store->rows[r][keyCol] = m_buffer[keyCol];
                    readBackRow(r, t);
                    copies.insert(r);
                }
            }
            m_store->stamp = m_store->changesNow();
        }
    }
    m_store->lastModified = row;
    discardPendingEdit();
    if (m_observer) {
        m_observer->recordsetRowChanged(int(m_store->position(row)));
        for (qsizetype r : std::as_const(copies))
            if (const qsizetype at = m_store->position(r); at >= 0)
                m_observer->recordsetRowChanged(int(at));
    }
}

// The row an add leaves in the buffer (its columns set in dirty),
// inserted into the insert table and read back (defaults, the new key),
// kept at the end of the set.
void Recordset::Store::insertRow(Database &db, sqlite3 *h, const QVector<QVariant> &buffer, const QVector<bool> &dirty)
{
    const int n = int(columns.size());
    const QString table = insertTable;
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < n; ++i) {
        if (!dirty[i])
            continue;
        names << quoteIdent(columns[i].origin);
        marks << QStringLiteral("?");
        values << buffer[i];
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdent(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    db.execute(sql, values);
    const qlonglong rowid = sqlite3_last_insert_rowid(h);
    QVector<QVariant> row(n);
    // Read the stored row back (defaults, the new key).
    QStringList cols;
    QVector<int> targets;
    for (int i = 0; i < n; ++i) {
        if (columns[i].table.compare(table, Qt::CaseInsensitive) == 0) {
            cols << quoteIdent(columns[i].origin);
            targets << i;
        }
    }
    Statement st(h, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1Char(',')), quoteIdent(table)),
                 {rowid});
    if (st.step())
        for (int k = 0; k < targets.size(); ++k)
            row[targets[k]] = st.value(k);
    rows.append(row);
    deleted.append(false);
    order.append(rows.size() - 1);
    dropIdPositions();
    if (keyed) {
        // Added rows keep the values read back, as they were stored.
        state.append(Held);
        for (int k = 0; k < keyWidth; ++k)
            keys.append(keyedQuery.tables.at(k).compare(table, Qt::CaseInsensitive) == 0 ? rowid : kNoRow);
        stamp = changesNow();
        if (windowed) {
            // Kept at the end, out of the flow (its rowid is above the
            // ceiling of inserts).
            const qsizetype added = rows.size() - 1;
            pinnedRows.insert(added);
            if (keys.at(added * keyWidth) != kNoRow)
                rowOfKey.insert(keys.at(added * keyWidth), added);
        }
    }
    positionsDirty = true;
    lastModified = rows.size() - 1;
}

// The UPDATE of each table of an edited row, by the key the row had
// (stored): all or none where there are several.
void Recordset::Store::writeTables(Database &db, sqlite3 *h, const QStringList &tableOrder,
                                   const QHash<QString, QPair<QStringList, QVariantList>> &perTable,
                                   const QVector<QVariant> &stored)
{
    const bool several = tableOrder.size() > 1;
    if (several)
        db.execute(QStringLiteral("SAVEPOINT recordset_update"));
    try {
        for (const QString &t : tableOrder) {
            auto entry = perTable.value(t.toLower());
            const int keyCol = keyColumn.value(t.toLower());
            entry.second << stored.at(keyCol);
            const int changed = db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                               .arg(quoteIdent(t), entry.first.join(QLatin1Char(',')),
                                                    quoteIdent(keyName.value(t.toLower()))),
                                           entry.second);
            // The row has left its table since it was read: nothing
            // was stored, and the edit must not pass for stored.
            if (changed == 0)
                throw makeError(ErrorNumber::RecordDeleted);
        }
        if (several)
            db.execute(QStringLiteral("RELEASE recordset_update"));
    } catch (...) {
        if (several) {
            sqlite3_exec(h, "ROLLBACK TO recordset_update", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "RELEASE recordset_update", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

// After the tables of an edited row of a set read by rowids were
// written: its rowids follow a changed key, and the other rows of the
// set showing a row written are read again (returned).
QSet<qsizetype> Recordset::Store::followWrittenKeys(Database &db, qsizetype row, const QStringList &tableOrder,
                                                    const QVector<QVariant> &buffer, const QVector<bool> &dirty)
{
    QSet<qsizetype> copies;
    // A changed key may move the row to another rowid.
    for (const QString &t : tableOrder) {
        const int keyCol = keyColumn.value(t.toLower());
        const int factor = factorOf(t);
        if (factor < 0)
            continue;
        const qint64 before = keys[row * keyWidth + factor];
        if (dirty[keyCol]) {
            const QVariant rowid = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?")
                                                 .arg(quoteIdent(t), quoteIdent(keyName.value(t.toLower()))),
                                             {buffer[keyCol]});
            keys[row * keyWidth + factor] = rowid.isNull() ? kNoRow : rowid.toLongLong();
            dropIdPositions();
        }
        // Other rows of the set showing the same row of the table
        // (an entry twice in the plan) show what was stored too.
        if (before != kNoRow)
            copies += copiesWritten(row, factor, before);
    }
    rowWritten(row);
    return copies;
}

void Recordset::cancelUpdate()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    discardPendingEdit();
}

void Recordset::deleteRecord()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    requireCurrent();
    if (m_observer && !m_observer->recordsetBeforeLeave(int(Leave::Delete)))
        return;
    discardPendingEdit();
    Database &db = m_store->database();
    const QString t = m_store->insertTable;
    const int keyCol = m_store->keyColumn.value(t.toLower());
    const QVariant key = m_store->cell(m_row, keyCol, false);
    if (m_store->keyed)
        m_store->checkStamp();
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(t), quoteIdent(m_store->keyName.value(t.toLower()))),
               {key});
    m_store->stamp = m_store->changesNow();
    const qsizetype pos = m_store->position(m_row);
    m_store->deleted[m_row] = true;
    m_store->pinnedRows.remove(m_row);
    m_store->order.remove(pos);
    m_store->dropIdPositions();
    m_store->positionsDirty = true;
    m_deletedAt = pos;
    if (m_observer)
        m_observer->recordsetRowsChanged();
}

Recordset Recordset::clone() const
{
    Recordset c;
    c.m_store = m_store;
    if (m_store && !m_store->order.isEmpty()) {
        c.m_where = Where::Row;
        c.m_row = m_store->rowAt(0);
    } else {
        c.m_where = Where::Eof;
    }
    return c;
}

void Recordset::close()
{
    discardPendingEdit();
    m_store.reset();
    m_where = Where::Eof;
    m_row = -1;
    m_deletedAt = -1;
}

} // namespace jet
