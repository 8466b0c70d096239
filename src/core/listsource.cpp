#include "core/listsource.h"

#include "library/entrylist.h"
#include "platform/dbworkspace.h"

namespace ListSource {

QString planRecordSource()
{
    return QStringLiteral(
        "SELECT C.*, P.PlanNumber FROM chorus AS C LEFT JOIN Plan AS P ON P.Ref = C.ref "
        "WHERE C.ref in (SELECT C.Ref AS Ref FROM Chorus AS C INNER JOIN Plan AS P ON C.Ref = P.Ref) "
        "order by P.PlanNumber");
}

QString allEntriesRecordSource()
{
    return EntryList::recordSource(EntryList::Mode::All);
}

QString categoriesRecordSource(int ref)
{
    return QStringLiteral("Select cat from catlist where Ref =") + QString::number(ref)
           + QStringLiteral(" order by CatOrder, rowid");
}

Choice chooseListSource(qint64 numberedPlanRows, const std::optional<QString> &firstPlanName)
{
    Choice c;
    if (numberedPlanRows == 0) {
        c.recordSource = allEntriesRecordSource();
        c.planLabel = QStringLiteral(" ");
        return c;
    }
    c.planMode = true;
    c.recordSource = planRecordSource();
    const QString name = firstPlanName.value_or(QString());
    // Blank means nothing but spaces.
    const bool blank = QStringView(name).count(QLatin1Char(' ')) == name.size();
    c.planLabel = QStringLiteral("Service Plan:\r\n") + (blank ? QStringLiteral("Not named") : name);
    return c;
}

Choice chooseListSource(jet::Database &db)
{
    const qint64 numbered =
        db.scalar(QStringLiteral("Select count (*) from Plan where PlanNumber>0")).toLongLong();
    if (numbered == 0)
        return chooseListSource(0, std::nullopt);
    const QVariant name = db.scalar(QStringLiteral("Select planName from Plan"));
    return chooseListSource(numbered, name.isNull() ? std::nullopt
                                                    : std::optional<QString>(name.toString()));
}

QString listHeading(const QString &currentCaption, qint64 recordCount, bool planMode)
{
    QString caption = currentCaption;
    if (recordCount > 0)
        caption = QStringLiteral("Title: ( ") + QString::number(recordCount) + QStringLiteral(" )");
    return caption + (planMode ? QStringLiteral(" - Service Plan -") : QStringLiteral(" -All - "));
}

} // namespace ListSource
