#include "projection/projectionpicture.h"

#include "pictures/picturepath.h"

#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace ProjectionPicture {

namespace {

// The most a picture may take while it is read, in MB (8 bytes a pixel:
// 268 million pixels).
constexpr qint64 kMostMb = 2048;

// The memory of a picture's pixels, in KB (as the cache counts it).
int pixelsKb(QSize size, int depth = 32)
{
    return int(std::min<qint64>(qint64(size.width()) * size.height() * std::max(1, depth / 8) / 1024 + 1, INT_MAX));
}

// Pictures read lately, by file, its last change and size, and the size
// read at: Display shows an entry's photo again without decoding it again.
// Bounded by the memory of the pixels: two pictures of the largest
// screen's size (of a 1920 x 1080 one at least), or many smaller ones; the
// least lately used go first. The picture on the screen is held by its
// window as well, so that no more than about three of them are in memory
// at any time.
int cacheLimitKb()
{
    QSize largest(1920, 1080);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QSize size = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
            if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
                largest = size;
        }
    }
    return 2 * pixelsKb(largest);
}

QCache<QString, QPixmap> &cache()
{
    static QCache<QString, QPixmap> pictures(cacheLimitKb());
    return pictures;
}

QString cacheKey(const QFileInfo &file, QSize size)
{
    return QStringLiteral("%1|%2|%3|%4x%5")
        .arg(file.absoluteFilePath())
        .arg(file.lastModified().toMSecsSinceEpoch())
        .arg(file.size())
        .arg(size.width())
        .arg(size.height());
}

QPixmap read(const QString &path, QSize size)
{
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
    if (path.isEmpty())
        return QPixmap();
    const QFileInfo file(path);
    if (!file.isFile())
        return QPixmap();
    if (!size.isValid() || size.isEmpty())
        size = QSize();
    const QString key = cacheKey(file, size);
    // The bound follows the screens there are now (a projector plugged in
    // or set to another size).
    const int limit = cacheLimitKb();
    if (cache().maxCost() != limit)
        cache().setMaxCost(limit);
    if (const QPixmap *kept = cache().object(key))
        return *kept;
    QPixmap pic = read(path, size);
    if (pic.isNull())
        return pic;
    const int kb = pixelsKb(pic.size(), pic.depth());
    if (kb <= limit)
        cache().insert(key, new QPixmap(pic), kb);
    return pic;
}

void show(QLabel *box, const QPixmap &picture)
{
    box->setAttribute(Qt::WA_OpaquePaintEvent,
                      box->hasScaledContents() && !picture.isNull() && !picture.hasAlphaChannel());
    box->setPixmap(picture);
}

void clearCache()
{
    cache().clear();
}

} // namespace ProjectionPicture
