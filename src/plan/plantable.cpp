#include "plan/plantable.h"

#include "platform/dbtransaction.h"
#include "platform/numbertext.h"
#include "platform/recordset.h"

QString PlanTable::listQuery()
{
    return QStringLiteral(
        "SELECT C.*, P.PlanNumber, P.PlanID FROM chorus AS C INNER JOIN Plan AS P ON P.Ref = C.ref "
        "WHERE P.PlanNumber<>0 order by P.PlanNumber, P.PlanID");
}

QString PlanTable::fileQuery()
{
    return QStringLiteral("Select C.*, C.Ref as Ref, P.PlanNumber, P.PlanName, P.PlanID from chorus C "
                          "inner join Plan P on P.Ref=C.Ref where P.PlanNumber <>0 "
                          "Order by P.PlanNumber asc, P.PlanID asc");
}

qint64 PlanTable::numberedCount() const
{
    return m_db.scalar(QStringLiteral("Select count(*) from Plan where PlanNumber<>0")).toLongLong();
}

qint64 PlanTable::rowCount() const
{
    return m_db.scalar(QStringLiteral("Select count(*) from Plan")).toLongLong();
}

std::optional<double> PlanTable::maxNumber() const
{
    const QVariant v = m_db.scalar(QStringLiteral("Select max(PlanNumber) from Plan"));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<qint64> PlanTable::rowIdOf(int ref, double number) const
{
    const QVariant v = m_db.scalar(
        QStringLiteral("Select PlanID from Plan where Ref=? and PlanNumber=? order by PlanID"), {ref, number});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

qint64 PlanTable::insertRow(const QString &planName, double number, int ref)
{
    m_db.execute(QStringLiteral("Insert into Plan(PlanName, PlanNumber, Ref) Values(?, ?, ?)"),
                 {planName, number, ref});
    return m_db.scalar(QStringLiteral("Select last_insert_rowid()")).toLongLong();
}

void PlanTable::setNumber(qint64 rowId, double number)
{
    m_db.execute(QStringLiteral("Update Plan set PlanNumber=? where PlanID=?"), {number, rowId});
}

bool PlanTable::add(int ref, const QString &planName, const QVector<int> &defaultRefs)
{
    jet::Transaction t(m_db);
    std::optional<double> max = maxNumber();
    bool defaults = false;
    if (!max && !defaultRefs.isEmpty()) {
        for (int i = 0; i < defaultRefs.size(); ++i)
            insertRow(planName, i + 1, defaultRefs.at(i));
        defaults = true;
        max = maxNumber();
    }
    insertRow(planName, max ? *max + 1 : 1, ref);
    t.commit();
    return defaults;
}

int PlanTable::renumber(const Renumbering &r)
{
    jet::Transaction t(m_db);
    // Items other than the edited one, counted before the edit is written.
    qint64 others = m_db.scalar(QStringLiteral("Select count(*) from Plan where PlanNumber<>?"), {r.oldNumber})
                        .toLongLong();
    qint64 row = 0;
    double number = 0;
    int ref = 0;
    if (r.edit) {
        ref = r.edit->ref;
        number = r.edit->newNumber;
        row = r.edit->rowId;
        if (row)
            setNumber(row, number);
        else if (number != 0)
            row = insertRow(r.planName, number, ref);
    }
    // A plan whose only item was removed or moved starts again with the
    // default items.
    if (others == 0 && !r.defaultRefs.isEmpty()) {
        for (int i = 0; i < r.defaultRefs.size(); ++i)
            insertRow(r.planName, i + 1, r.defaultRefs.at(i));
        others = m_db.scalar(QStringLiteral("Select count(*) from Plan where Ref<>?"), {ref}).toLongLong();
    }
    int k = 0;
    if (!r.rowsDeleted && r.edit && row) {
        const qint64 total = numberedCount();
        k = int(NumberText::roundHalfEven(number));
        if (number > double(total)) {
            number = double(total) + 0.5;
            k = int(total);
        } else if (r.oldNumber != 0 && number != 0) {
            // A moved item lands after the item that had its new number
            // when it moved down, before it when it moved up or stayed.
            number += number > r.oldNumber ? 0.5 : -0.5;
        }
        // An entry that was not planned lands at the number typed.
        if (r.oldNumber == 0 && number != 0 && k <= others)
            number -= 0.5;
        setNumber(row, number);
    }
    {
        jet::Recordset rs = m_db.openRecordset(
            QStringLiteral("Select PlanID from Plan where PlanNumber<>0 order by PlanNumber asc, PlanID asc"), {},
            jet::Database::Snapshot);
        int n = 0;
        QVector<qint64> ids;
        for (; !rs.eof(); rs.moveNext())
            ids.append(rs.value(0).toLongLong());
        for (qint64 id : ids)
            setNumber(id, ++n);
    }
    m_db.execute(QStringLiteral("Delete from Plan where PlanNumber=0"));
    t.commit();
    return k;
}

void PlanTable::clear()
{
    m_db.execute(QStringLiteral("Delete from Plan"));
}

void PlanTable::rename(const QString &planName)
{
    m_db.execute(QStringLiteral("Update Plan set PlanName=? where PlanNumber<>0 and Ref in (Select Ref from Chorus)"),
                 {planName});
}

QString planNameOfLabel(const QString &label)
{
    return label.mid(15);
}

QString planLabelOf(const QString &planName)
{
    return QStringLiteral("Service Plan:\r\n") + planName;
}

bool planLabelIsBlank(const QString &label)
{
    return label.trimmed().isEmpty();
}
