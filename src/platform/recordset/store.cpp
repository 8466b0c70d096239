// The Store's bookkeeping shared by every way of reading: positions of
// rows in the set, the row at a position, the identity of a row (its key
// columns), the database.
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

qsizetype Recordset::Store::position(qsizetype row)
{
    if (positionsDirty) {
        positionOf.fill(-1, rows.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            if (order[i] >= 0)
                positionOf[order[i]] = i;
        positionsDirty = false;
    }
    return row >= 0 && row < positionOf.size() ? positionOf[row] : -1;
}

QString Recordset::Store::identityOf(const QVector<QVariant> &values) const
{
    QString s;
    for (int c : identityColumns) {
        const QVariant &v = values.at(c);
        s += v.isNull() ? QStringLiteral("\x01") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        s += QChar(0x1f);
    }
    return s;
}

QString Recordset::Store::rowIdentity(qsizetype row)
{
    if (identity.size() < rows.size())
        identity.resize(rows.size());
    if (identity[row].isNull())
        identity[row] = identityOf(rows.at(row));
    return identity[row];
}

Database &Recordset::Store::database() const
{
    if (!db || !db->isOpen())
        throw makeError(ErrorNumber::ObjectClosed);
    return *db;
}

qint64 Recordset::Store::changesNow() const
{
    sqlite3 *h = db ? db->handle() : nullptr;
    return h ? sqlite3_total_changes64(h) : -1;
}

bool Recordset::Store::firstTableAlone(const QString &firstFrom, FirstTable &out) const
{
    if (!isOneTable(firstFrom))
        return false;
    bool ok = false;
    out.table = keyedQuery.tables.first();
    out.ref = keyedQuery.refs.first();
    out.refName = tokenize(out.ref, &ok).value(0).word;
    return ok && !out.refName.isEmpty();
}

// The row at a position in the set; in a windowed set, its window of
// rowids read first when not yet known (readPositions()).
qsizetype Recordset::Store::rowAt(qsizetype pos)
{
    if (order[pos] == kUnresolved) {
        const qsizetype start = pos - pos % kWindowRows;
        readPositions(start, std::min(order.size(), start + kWindowRows));
    }
    return order[pos];
}

} // namespace jet
