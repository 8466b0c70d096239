#include "pictures/viewstable.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/dbworkspace.h"
#include "platform/numbertext.h"
#include "platform/recordset.h"

namespace ViewsTable {

QStringList keysInFolder(jet::Database &db, const QString &folder)
{
    const QString prefix = folder + QLatin1Char('\\');
    const jet::Recordset rs = db.openRecordset(
        QStringLiteral("Select Picture from Views where Picture is not null "
                       "and substr(Picture, 1, ?) = ? collate nocase order by Picture"),
        {int(prefix.size()), prefix}, jet::Database::Snapshot);
    QStringList keys;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // The test above folds only ASCII letters; the rest compares as
        // keys are compared everywhere else.
        const QString key = rs.valueAt(i, 0).toString();
        if (key.startsWith(prefix, Qt::CaseInsensitive))
            keys << key;
    }
    return keys;
}

std::optional<int> viewOf(jet::Database &db, const QString &key)
{
    const QVariant v = db.scalar(QStringLiteral("Select View from Views where Picture = ? order by View"), {key});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool storeRegion(jet::Database &db, int view, const QString &key, const Region &r)
{
    jet::SqlParams params;
    QString sql = QStringLiteral("Update Views set ");
    if (!key.isEmpty()) {
        sql += QStringLiteral("Picture = ?, ");
        params.add(key);
    }
    sql += QStringLiteral("Height = ?, Width = ?, Top = ?, \"Left\" = ?, Justify = ?, Font = ? where View = ?");
    params.add(r.height).add(r.width).add(r.top).add(r.left).add(r.justify).add(r.font).add(view);
    return db.execute(sql, params) > 0;
}

bool reloadRegion(jet::Database &db, int view)
{
    if (view < 0 || view >= viewRegions().left.size())
        return false;
    const jet::Recordset rs = db.openRecordset(
        QStringLiteral("Select Height, Width, Top, \"Left\", Justify, Font from Views where View = ?"), {view},
        jet::Database::Snapshot);
    if (rs.recordCount() == 0)
        return false;
    viewRegions().height[view] = RegionTwips(rs.valueAt(0, 0).toDouble(), screenGeometry().screenH);
    viewRegions().width[view] = RegionTwips(rs.valueAt(0, 1).toDouble(), screenGeometry().screenW);
    viewRegions().top[view] = RegionTwips(rs.valueAt(0, 2).toDouble(), screenGeometry().screenH);
    viewRegions().left[view] = RegionTwips(rs.valueAt(0, 3).toDouble(), screenGeometry().screenW);
    viewRegions().justify[view] = short(rs.valueAt(0, 4).toInt());
    viewRegions().fontColour[view] = rs.valueAt(0, 5).toInt();
    return true;
}

int RegionTwips(double percent, int size)
{
    return int(NumberText::roundHalfEven(percent / 100.0 * size));
}

} // namespace ViewsTable
