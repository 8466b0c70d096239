#include "core/programfolders.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "pictures/copytofavourites.h"
#include "pictures/picturepath.h"

#include <QDir>

namespace {

// The folder `name` under `parent`, made when missing; empty on failure.
QString ensureFolder(const QString &parent, const QString &name)
{
    QString onDisk = PicturePath::findEntry(parent, name, true);
    if (onDisk.isEmpty()) {
        if (!QDir(parent).mkdir(name))
            return QString();
        onDisk = name;
    }
    return QDir(parent).filePath(onDisk);
}

} // namespace

bool CreateProgramFolders(const QString &programDir)
{
    const QString pictures = ensureFolder(programDir, QStringLiteral("Pictures"));
    if (pictures.isEmpty())
        return false;
    if (ensureFolder(pictures, QStringLiteral("Favourites")).isEmpty())
        return false;
    return !ensureFolder(programDir, QStringLiteral("PowerPoint")).isEmpty();
}

bool MoveLoosePicturesOnFirstRun(const QString &programDir)
{
    if (!appState().firstRun)
        return false;
    appState().firstRun = false;
    CopyToFavourites(programDir);
    return true;
}
