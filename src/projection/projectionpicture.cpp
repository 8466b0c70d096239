#include "projection/projectionpicture.h"

#include "pictures/picturepath.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace ProjectionPicture {

QString pathFor(const QString &programDir, const QString &key)
{
    // A key that would reach outside the Pictures folder names no picture.
    if (!PicturePath::splitKey(key))
        return QString();
    const QString found = PicturePath::resolve(programDir, key);
    if (!found.isEmpty())
        return found;
    QString relative = key;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(PicturePath::picturesFolder(programDir)).filePath(relative);
}

QPixmap load(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QPixmap();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}

} // namespace ProjectionPicture
