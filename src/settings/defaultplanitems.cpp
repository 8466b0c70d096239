#include "settings/defaultplanitems.h"

#include "platform/recordset.h"
#include "platform/settingsstore.h"

QVector<int> ReadDefaultPlanRefs(jet::Database &db)
{
    QVector<int> refs{0};
    jet::Recordset rs = db.openRecordset(
        QStringLiteral("Select Title, Ref from Chorus where Title like '[#]*' order by title"), {},
        jet::Database::Snapshot);
    for (int i = 0; !rs.eof(); rs.moveNext(), ++i) {
        if (SettingsStore::readBoolean(QStringLiteral("Defaults"), QStringLiteral("Include in Service Plan%1").arg(i),
                                       false))
            refs.append(rs.value(QStringLiteral("Ref")).toInt());
    }
    return refs;
}
