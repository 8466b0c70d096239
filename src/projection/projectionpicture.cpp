#include "projection/projectionpicture.h"

#include "pictures/picturepath.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace ProjectionPicture {

namespace {

// The most a picture may take while it is read, in MB (8 bytes a pixel:
// 268 million pixels).
constexpr qint64 kMostMb = 2048;

} // namespace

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

QPixmap load(const QString &path, QSize size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QPixmap();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (size.isValid() && !size.isEmpty() && stored.isValid()) {
        // The reader scales before it turns the picture.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        reader.setScaledSize(size);
    }

    // The limit guards against broken files; a photo of a phone is no
    // such file. Readers that cannot scale while reading (and some that
    // can, on their way down) hold the whole picture first: the limit is
    // raised for this one read to what the whole picture needs, up to
    // kMostMb, and put back after it.
    const int limit = QImageReader::allocationLimit();
    const qint64 neededMb = stored.isValid() ? qint64(stored.width()) * stored.height() * 8 / (1024 * 1024) + 1 : 0;
    const bool raise = limit > 0 && neededMb > limit;
    if (raise)
        QImageReader::setAllocationLimit(int(std::min<qint64>(neededMb, kMostMb)));
    QImage image = reader.read();
    if (raise)
        QImageReader::setAllocationLimit(limit);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(std::move(image));
}

} // namespace ProjectionPicture
