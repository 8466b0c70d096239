#include "editor/entrydelete.h"

#include "platform/dbtransaction.h"
#include "presentation/slidefiles.h"
#include "platform/recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace EntryDelete {

QString question(int tab)
{
    switch (tab) {
    case 1:
        return QStringLiteral("Are you sure you want to delete this Bible reference?");
    case 2:
        return QStringLiteral("Are you sure you want to delete this PowerPoint Reference?");
    case 3:
        return QStringLiteral("Are you sure you want to delete this Liturgy?");
    default:
        return QStringLiteral("Are you sure you want to delete this song?");
    }
}

QString allQuestion(int others)
{
    return QStringLiteral("Now, do you wish to DELETE all other (") + QString::number(others)
           + QStringLiteral(") entries in the list?");
}

namespace {

// The keys go in bound, as one JSON array.
QString keyList(const QVector<qint64> &refs)
{
    QJsonArray keys;
    for (const qint64 ref : refs)
        keys.append(ref);
    return QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
}

} // namespace

bool anyPlanned(jet::Database &db, const QVector<qint64> &refs)
{
    if (refs.isEmpty())
        return false;
    jet::Recordset rs = db.openRecordset(
        QStringLiteral("Select count(*) from Plan where PlanNumber > 0 and Ref in (select value from json_each(?))"),
        {keyList(refs)});
    return rs.recordCount() > 0 && rs.valueAt(0, 0).toInt() > 0;
}

void deleteEntries(jet::Database &db, const QVector<qint64> &refs,
                   const std::function<void(int done, int total)> &progress)
{
    if (refs.isEmpty())
        return;
    const int total = int(refs.size());
    jet::Transaction transaction(db);
    for (int from = 0; from < total; from += kChunk) {
        const int to = std::min(total, from + kChunk);
        const QString list = keyList(refs.mid(from, to - from));
        for (const char *table : {"Plan", "Chorus", "CatList"})
            db.execute(QStringLiteral("Delete from %1 where Ref in (select value from json_each(?))")
                           .arg(QLatin1String(table)),
                       {list});
        if (progress)
            progress(to, total);
    }
    transaction.commit();
}

QString slideFolder(const QString &programFolder, const QString &powerPointFile)
{
    const QString name = powerPointFile.mid(powerPointFile.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')))
        return {};
    const QString base = QFileInfo(QFileInfo(SlideFiles::slideFolder(programFolder, name)).path()).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    if (base.isEmpty() || program.isEmpty() || base == program)
        return {};
    const QString folder = QDir(base).filePath(name);
    // A link may point anywhere: the folder must really lie inside.
    const QFileInfo info(folder);
    const QString real = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(folder);
    if (real == base || !real.startsWith(base + QLatin1Char('/')))
        return {};
    if (real.mid(base.size() + 1).contains(QLatin1Char('/')))
        return {};
    return real;
}

bool removeSlideFolder(const QString &programFolder, const QString &powerPointFile)
{
    const QString folder = slideFolder(programFolder, powerPointFile);
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return false;
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(file);
    return QDir().rmdir(folder);
}

} // namespace EntryDelete
