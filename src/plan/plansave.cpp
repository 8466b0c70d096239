#include "plan/plansave.h"

#include "plan/plantable.h"
#include "platform/recordset.h"

#include <QSaveFile>

namespace PlanSave {

Plan gather(jet::Database &db)
{
    Plan plan;
    jet::Recordset rs = db.openRecordset(PlanTable::fileQuery(), {}, jet::Database::Snapshot);
    auto v = [&](const char *name) { return rs.value(QLatin1String(name)); };
    for (bool first = true; !rs.eof(); rs.moveNext(), first = false) {
        if (first)
            plan.firstPlanName = v("PlanName").toString();
        plan.records.append({v("Ref"), v("Sequence"), v("Font"), v("FontSize"), v("picturefile"), v("ForeColor"),
                             v("BibleRef"), v("BibleEndRef"), v("PowerPointFile")});
        plan.titles.append(v("Title").toString());
    }
    return plan;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a size limit) is seen
    // here rather than lost in the final flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace PlanSave
