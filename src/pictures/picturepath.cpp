#include "pictures/picturepath.h"

#include <QDir>
#include <QFileInfo>

namespace PicturePath {

namespace {

bool plainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace

QString findEntry(const QString &dirPath, const QString &name, bool wantFolder)
{
    if (!plainName(name))
        return QString();
    const QDir dir(dirPath);
    const QDir::Filters filters = (wantFolder ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot;
    // The usual case costs no listing.
    const QFileInfo exact(dir.filePath(name));
    if (exact.exists() && (wantFolder ? exact.isDir() : exact.isFile())
        && !exact.fileName().startsWith(QLatin1Char('.')))
        return name;
    const QStringList names = dir.entryList(filters, QDir::Name);
    for (const QString &entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

QString picturesFolder(const QString &programDir)
{
    const QString name = findEntry(programDir, QStringLiteral("Pictures"), true);
    return QDir(programDir).filePath(name.isEmpty() ? QStringLiteral("Pictures") : name);
}

bool splitKey(const QString &key, QString *folder, QString *file)
{
    const qsizetype slash = key.indexOf(QLatin1Char('\\'));
    if (slash < 0)
        return false;
    const QString f = key.left(slash);
    const QString n = key.mid(slash + 1);
    if (!plainName(f) || !plainName(n))
        return false;
    if (folder)
        *folder = f;
    if (file)
        *file = n;
    return true;
}

QString resolve(const QString &programDir, const QString &key)
{
    QString folder, file;
    if (!splitKey(key, &folder, &file))
        return QString();
    const QString pictures = picturesFolder(programDir);
    const QString folderOnDisk = findEntry(pictures, folder, true);
    if (folderOnDisk.isEmpty())
        return QString();
    const QString folderPath = QDir(pictures).filePath(folderOnDisk);
    const QString fileOnDisk = findEntry(folderPath, file, false);
    if (fileOnDisk.isEmpty())
        return QString();
    return QDir(folderPath).filePath(fileOnDisk);
}

} // namespace PicturePath
