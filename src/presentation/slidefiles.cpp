#include "presentation/slidefiles.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace SlideFiles {

const QStringList &presentationSuffixes()
{
    static const QStringList s = {QStringLiteral("ppt"), QStringLiteral("pps"), QStringLiteral("pptx"),
                                  QStringLiteral("odp")};
    return s;
}

QString storedName(const QString &chosenPath)
{
    const QString name = QFileInfo(chosenPath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString(name).replace(QLatin1Char('.'), QLatin1Char(','));
    QString base = name.left(dot);
    base.replace(QLatin1Char('.'), QLatin1Char(','));
    return base + name.mid(dot);
}

QString titleOf(const QString &storedName)
{
    const QString name = storedName.mid(storedName.lastIndexOf(QLatin1Char('\\')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString uniqueStoredName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const auto taken = [&](const QString &candidate) {
        // Letter case is ignored, as the folder's names are.
        const QStringList same = dir.entryList({candidate}, QDir::Files | QDir::Hidden | QDir::System);
        return !same.isEmpty();
    };
    if (!taken(name))
        return name;
    const QString title = titleOf(name);
    const QString ext = name.mid(title.size());
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(title).arg(n).arg(ext);
        if (!taken(candidate))
            return candidate;
    }
}

QString slideFolder(const QString &programFolder, const QString &storedName)
{
    return programFolder + QStringLiteral("/Slides/") + storedName;
}

QString slideFolder(const QString &storedName)
{
    return slideFolder(ProgramFolder(), storedName);
}

QString slidePicture(const QString &folder, int n)
{
    return folder + QStringLiteral("/slide") + QString::number(n) + QStringLiteral(".jpg");
}

namespace {

QStringList pictures(const QString &folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.jpg")});
    dir.setFilter(QDir::Files);
    return dir.entryList();
}

} // namespace

int pictureCount(const QString &folder)
{
    return int(pictures(folder).size());
}

void deletePictures(const QString &folder)
{
    for (const QString &f : pictures(folder))
        QFile::remove(folder + QLatin1Char('/') + f);
}

void removeFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

QDateTime fileDate(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return {};
    QDateTime d = fi.lastModified();
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return d;
}

bool exportDue(const QString &file, const QDateTime &ppDate, const QString &folder, const QSize &size)
{
    if (ppDate.isValid() && fileDate(file) != ppDate)
        return true;
    if (pictureCount(folder) == 0)
        return true;
    if (size.isEmpty())
        return false;
    const QSize made = QImageReader(slidePicture(folder, 1)).size();
    if (!made.isValid())
        return false;
    // Pictures of a smaller projection would be stretched (soft); larger
    // ones are only made smaller. A pixel of rounding is the same size.
    const bool smaller = made.width() < size.width() - 1 && made.height() < size.height() - 1;
    return smaller;
}

bool rangeResets(const QDateTime &ppDate, const QDateTime &fileDate, int start, int end, int slides)
{
    if (!ppDate.isValid())
        return true;
    if (ppDate == fileDate)
        return false;
    return start < 1 || end < start || end > slides;
}

} // namespace SlideFiles
