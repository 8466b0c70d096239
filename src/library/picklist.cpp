#include "library/picklist.h"

#include "platform/dbworkspace.h"
#include "platform/recordset.h"

QString PickList::tableName() const
{
    switch (m_table) {
    case Categories: return QStringLiteral("Categories");
    case Keys: return QStringLiteral("Keys");
    case Authors: return QStringLiteral("Authors");
    }
    return QString();
}

QString PickList::valueColumn() const
{
    switch (m_table) {
    case Categories: return QStringLiteral("Category");
    case Keys: return QStringLiteral("Key");
    case Authors: return QStringLiteral("Author");
    }
    return QString();
}

QString PickList::heading() const
{
    return valueColumn();
}

void PickList::load(jet::Database &db)
{
    const QString order = m_table == Authors ? QStringLiteral("[Author]") : QStringLiteral("rowid");
    jet::Recordset rs = db.openRecordset(QStringLiteral("Select [%1], Exclude from [%2] order by %3")
                                             .arg(valueColumn(), tableName(), order),
                                         {}, jet::Database::Snapshot);
    QList<Row> rows;
    rows.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.append({rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toLongLong() == -1});
    m_rows = rows;
}

void PickList::toggle(jet::Database &db, int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const bool on = !m_rows[row].ticked;
    db.execute(QStringLiteral("Update [%1] set Exclude=? where [%2]=?").arg(tableName(), valueColumn()),
               {on ? -1 : 0, m_rows[row].value});
    m_rows[row].ticked = on;
}

void PickList::clearAll(jet::Database &db)
{
    db.execute(QStringLiteral("Update [%1] set Exclude=0").arg(tableName()));
    for (Row &r : m_rows)
        r.ticked = false;
}

int PickList::findNext(int from, QChar ch) const
{
    const int n = size();
    for (int step = 1; step <= n; ++step) {
        const int i = ((from < 0 ? -1 : from) + step) % n;
        const QString &v = m_rows[i].value;
        if (!v.isEmpty() && QString(v.at(0)).compare(QString(ch), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
