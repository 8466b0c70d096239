#include "pictures/copytofavourites.h"

#include "pictures/picturepath.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FavouritesName(const QString &name)
{
    if (name.size() < 30)
        return name;
    // Keep the whole extension: ".jpeg" is five characters, the others four.
    const int extension = name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive) ? 5 : 4;
    return name.left(29 - extension) + name.right(extension);
}

void CopyToFavourites(const QString &programDir)
{
    const QString pictures = PicturePath::picturesFolder(programDir);
    const QString favouritesName = PicturePath::findEntry(pictures, QStringLiteral("Favourites"), true);
    const QString favourites = QDir(pictures).filePath(
        favouritesName.isEmpty() ? QStringLiteral("Favourites") : favouritesName);

    const QStringList files = QDir(pictures).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString target = FavouritesName(name);
        // Renaming on this file system would replace a file of the same
        // name, and keys match names without regard to case: either is a
        // conflict.
        const bool clash = !PicturePath::findEntry(favourites, target, false).isEmpty()
                        || !PicturePath::findEntry(favourites, target, true).isEmpty()
                        || QFileInfo::exists(QDir(favourites).filePath(target));
        if (clash
            || !QFile::rename(QDir(pictures).filePath(name), QDir(favourites).filePath(target))) {
            MsgBox(QStringLiteral("File ") + name
                       + QStringLiteral(" not transfered to Favourites folder because of file name conflict."),
                   MsgButtons::OK, MsgIcon::Information);
        }
    }
}
