#include "pictures/thumbnails.h"

#include "pictures/thumbnailgrid.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace {

struct Kept
{
    QDateTime modified;
    qint64 size = 0;
    QRgb background = 0;
    Thumbnail thumbnail;
};

QMutex &cacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, Kept> &cache()
{
    static QHash<QString, Kept> kept;
    return kept;
}

// The pool the thumbnails are made in: a few threads, so that the window's
// own work keeps its share of the machine.
QThreadPool *pool()
{
    static QThreadPool *p = [] {
        auto *t = new QThreadPool;
        t->setMaxThreadCount(std::max(1, std::min(4, QThread::idealThreadCount() - 1)));
        return t;
    }();
    return p;
}

Thumbnail read(const QString &path, const QColor &background)
{
    Thumbnail t;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    t.pictureSize = reader.size();
    const QSize bitmap(ThumbnailGrid::kBitmapWidth, ThumbnailGrid::kBitmapHeight);
    // Readers that can (JPEG) decode straight at a small size.
    if (t.pictureSize.isValid() && t.pictureSize.width() > 2 * bitmap.width()
        && t.pictureSize.height() > 2 * bitmap.height()
        && !(reader.transformation() & QImageIOHandler::TransformationRotate90))
        reader.setScaledSize(bitmap * 2);
    const QImage picture = reader.read();
    if (picture.isNull())
        return t;
    if (!t.pictureSize.isValid())
        t.pictureSize = picture.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        t.pictureSize.transpose();
    QImage image(bitmap, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(1, 0, bitmap.width(), bitmap.height()),
                picture.scaled(bitmap, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    t.image = image;
    return t;
}

} // namespace

namespace Thumbnails {

bool hasPictureExtension(const QString &path)
{
    const QString ext = path.right(4).toUpper();
    return ext == QLatin1String(".BMP") || ext == QLatin1String(".WMF") || ext == QLatin1String(".GIF")
        || ext == QLatin1String(".JPG");
}

Thumbnail make(const QString &path, const QColor &background)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        QMutexLocker lock(&cacheLock());
        const auto it = cache().constFind(path);
        if (it != cache().constEnd() && it->modified == modified && it->size == size
            && it->background == background.rgb())
            return it->thumbnail;
    }
    Thumbnail t;
    if (info.isFile())
        t = read(path, background);
    QMutexLocker lock(&cacheLock());
    cache().insert(path, Kept{modified, size, background.rgb(), t});
    return t;
}

void clearCache()
{
    QMutexLocker lock(&cacheLock());
    cache().clear();
}

} // namespace Thumbnails

ThumbnailLoader::ThumbnailLoader(QObject *parent) : QObject(parent) {}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
}

void ThumbnailLoader::start(const QStringList &paths, const QColor &background)
{
    cancel();
    m_watcher = new QFutureWatcher<Thumbnail>(this);
    QFutureWatcher<Thumbnail> *w = m_watcher;
    connect(w, &QFutureWatcher<Thumbnail>::resultReadyAt, this, [this, w](int index) {
        if (w == m_watcher)
            emit ready(index, w->resultAt(index));
    });
    connect(w, &QFutureWatcher<Thumbnail>::finished, this, [this, w] {
        if (w == m_watcher && !w->isCanceled())
            emit finished();
    });
    const QColor back = background;
    w->setFuture(QtConcurrent::mapped(pool(), paths,
                                      [back](const QString &path) { return Thumbnails::make(path, back); }));
}

void ThumbnailLoader::cancel()
{
    if (!m_watcher)
        return;
    QFutureWatcher<Thumbnail> *w = m_watcher;
    m_watcher = nullptr;
    w->disconnect(this);
    w->cancel();
    // Jobs still running finish on their own; the watcher goes when its
    // future has finished, never under a running job's result.
    if (w->isFinished())
        w->deleteLater();
    else
        connect(w, &QFutureWatcher<Thumbnail>::finished, w, &QObject::deleteLater);
}

bool ThumbnailLoader::isRunning() const
{
    return m_watcher && m_watcher->isRunning();
}
