#include "projection/projectionpicture.h"

#include "pictures/picturepath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QReadWriteLock>
#include <QScreen>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <climits>
#include <iterator>
#include <list>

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
// screen's size (of a 1920 x 1080 one at least), kept at three bytes a
// pixel, or many smaller ones.
// The picture on the screen is held by its window as well, and stays in
// memory whether kept here or not: it goes last, so that the pictures in
// memory (the one shown and the next entry's, read ahead) stay within the
// bound, where the least lately used went first and a picture shown and
// put out of the cache left room for two more.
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
    return 2 * pixelsKb(largest, 24);
}

class KeptPictures
{
public:
    explicit KeptPictures(int maxKb) : m_maxKb(maxKb) {}

    int maxCost() const { return m_maxKb; }
    void setMaxCost(int kb)
    {
        m_maxKb = kb;
        trim();
    }
    bool contains(const QString &key) const { return m_byKey.contains(key); }
    // The picture kept under `key`, its place among the lately used left
    // as it is; null when none is.
    const QPixmap *peek(const QString &key) const
    {
        const auto it = m_byKey.constFind(key);
        return it == m_byKey.cend() ? nullptr : &(*it)->pic;
    }
    // The picture kept under `key`, now the most lately used; null when
    // none is.
    const QPixmap *object(const QString &key)
    {
        const auto it = m_byKey.constFind(key);
        if (it == m_byKey.cend())
            return nullptr;
        m_pictures.splice(m_pictures.begin(), m_pictures, *it);
        return &m_pictures.front().pic;
    }
    // The file of the picture kept whose pixels `pic` shares; empty when
    // none is.
    QString pathOf(const QPixmap &pic) const
    {
        for (const Kept &kept : m_pictures)
            if (kept.pic.cacheKey() == pic.cacheKey())
                return kept.path;
        return QString();
    }
    // Keeps `pic` (of `kb`, within the bound, read from `path`) as the most
    // lately used; others go as the bound asks.
    void insert(const QString &key, const QString &path, const QPixmap &pic, int kb)
    {
        remove(key);
        m_pictures.push_front({key, path, pic, kb});
        m_byKey.insert(key, m_pictures.begin());
        m_kb += kb;
        trim();
    }
    void clear()
    {
        m_pictures.clear();
        m_byKey.clear();
        m_kb = 0;
    }

private:
    struct Kept
    {
        QString key;
        QString path;
        QPixmap pic;
        int kb = 0;
    };

    void remove(const QString &key)
    {
        const auto it = m_byKey.constFind(key);
        if (it == m_byKey.cend())
            return;
        m_kb -= (*it)->kb;
        m_pictures.erase(*it);
        m_byKey.erase(it);
    }
    // Past the bound, the least lately used picture held nowhere else
    // goes, and only when every one is held elsewhere (shown) the least
    // lately used of those; the one kept last stays.
    void trim()
    {
        while (m_kb > m_maxKb && m_pictures.size() > 1) {
            auto victim = std::prev(m_pictures.end());
            for (auto it = victim; it != m_pictures.begin(); --it) {
                if (it->pic.isDetached()) {
                    victim = it;
                    break;
                }
            }
            remove(QString(victim->key));
        }
    }

    std::list<Kept> m_pictures; // the most lately used first
    QHash<QString, std::list<Kept>::iterator> m_byKey;
    int m_maxKb;
    int m_kb = 0;
};

KeptPictures &cache()
{
    static KeptPictures pictures(cacheLimitKb());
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

// The key of the picture at `path` read at `size`; empty when there is no
// such file.
QString keyFor(const QString &path, QSize size)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    if (!file.isFile())
        return QString();
    return cacheKey(file, size);
}

// Held for reading by every read, and for writing by a read that raises
// the image reader's allocation limit, which is the whole program's: no
// other read runs while the limit is raised, nor when it is put back.
QReadWriteLock &limitLock()
{
    static QReadWriteLock lock;
    return lock;
}

// A picture without transparency of at least this many pixels (a
// screen's, a projection's) is kept at three bytes a pixel rather than
// four: a quarter less memory (8 MB at 3840 x 2160) for the same pixels.
// Smaller ones (the boxes of the program's windows, which scale them) stay
// at four.
constexpr qint64 kCompactPixels = qint64(1) << 20;

QImage compact(QImage image)
{
    if (image.format() == QImage::Format_RGB32 && qint64(image.width()) * image.height() >= kCompactPixels)
        return std::move(image).convertToFormat(QImage::Format_RGB888); // in place, its memory shrunk
    return image;
}

// The pixmap of `image` (read by readImage), in its own format when it was
// kept at three bytes a pixel.
QPixmap toPixmap(QImage image)
{
    const Qt::ImageConversionFlags flags =
        image.format() == QImage::Format_RGB888 ? Qt::NoFormatConversion : Qt::AutoColor;
    return QPixmap::fromImage(std::move(image), flags);
}

// Whether forBox() reads `pic` again at a box's size: a picture kept at
// three bytes a pixel.
bool readAgainForBox(const QPixmap &pic)
{
    return pic.depth() == 24;
}

// The picture at `path` read at `size` (see load()). Safe on any thread.
QImage readImage(const QString &path, QSize size)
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
    const qint64 neededMb = stored.isValid() ? qint64(stored.width()) * stored.height() * 8 / (1024 * 1024) + 1 : 0;
    {
        QReadLocker shared(&limitLock());
        const int limit = QImageReader::allocationLimit();
        if (!(limit > 0 && neededMb > limit))
            return compact(reader.read());
    }
    QWriteLocker alone(&limitLock());
    const int limit = QImageReader::allocationLimit();
    const bool raise = limit > 0 && neededMb > limit;
    if (raise)
        QImageReader::setAllocationLimit(int(std::min<qint64>(neededMb, kMostMb)));
    QImage image = reader.read();
    if (raise)
        QImageReader::setAllocationLimit(limit);
    return compact(std::move(image));
}

// Reads ahead run here, one at a time, so that the program's own thread
// keeps the rest of the machine. A read still running when the program
// ends is waited for.
QThreadPool &aheadPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        qAddPostRoutine([] {
            aheadPool().clear();
            aheadPool().waitForDone();
        });
        return p;
    }();
    return *pool;
}

// A read ahead not kept yet, by the key of the picture it reads.
struct AheadRead
{
    quint64 id = 0;
    QFuture<QImage> image;
};

QHash<QString, AheadRead> &aheadReads()
{
    static QHash<QString, AheadRead> reads;
    return reads;
}

// Keeps `pic`, read from `path`, under `key` when it fits within `limit`.
void keep(const QString &key, const QString &path, const QPixmap &pic, int limit)
{
    const int kb = pixelsKb(pic.size(), pic.depth());
    if (kb <= limit)
        cache().insert(key, path, pic, kb);
}

// The bound of the pictures kept, following the screens there are now (a
// projector plugged in or set to another size).
int followLimit()
{
    const int limit = cacheLimitKb();
    if (cache().maxCost() != limit)
        cache().setMaxCost(limit);
    return limit;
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
    if (!size.isValid() || size.isEmpty())
        size = QSize();
    const QString key = keyFor(path, size);
    if (key.isEmpty())
        return QPixmap();
    const int limit = followLimit();
    if (const QPixmap *kept = cache().object(key))
        return *kept;
    // A read ahead of this very picture: its picture, once read (it is
    // run here if it has not begun).
    QImage image;
    bool read = false;
    if (const auto ahead = aheadReads().constFind(key); ahead != aheadReads().cend()) {
        QFuture<QImage> f = ahead->image;
        aheadReads().erase(ahead);
        f.waitForFinished();
        if (!f.isCanceled() && f.resultCount() > 0) {
            image = f.takeResult();
            read = true;
        }
    }
    if (!read)
        image = readImage(path, size);
    if (image.isNull())
        return QPixmap();
    QPixmap pic = toPixmap(std::move(image));
    keep(key, path, pic, limit);
    return pic;
}

void readAhead(const QString &path, QSize size, QSize boxSize)
{
    if (!size.isValid() || size.isEmpty())
        size = QSize();
    if (!boxSize.isValid() || boxSize.isEmpty())
        boxSize = QSize();
    const QString key = keyFor(path, size);
    if (key.isEmpty())
        return;
    followLimit();
    if (const QPixmap *kept = cache().peek(key)) {
        if (boxSize.isValid() && readAgainForBox(*kept))
            readAhead(path, boxSize);
        return;
    }
    if (aheadReads().contains(key))
        return;

    static quint64 lastId = 0;
    const quint64 id = ++lastId;
    QFuture<QImage> image = QtConcurrent::run(&aheadPool(), readImage, path, size);
    aheadReads().insert(key, AheadRead{id, image});
    auto *watcher = new QFutureWatcher<QImage>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, watcher, [watcher, key, path, id, boxSize] {
        watcher->deleteLater();
        // Taken by load() meanwhile, or let go of: nothing to keep.
        const auto ahead = aheadReads().constFind(key);
        if (ahead == aheadReads().cend() || ahead->id != id)
            return;
        QFuture<QImage> f = ahead->image;
        aheadReads().erase(ahead);
        if (f.isCanceled() || f.resultCount() == 0)
            return;
        QImage read = f.takeResult();
        if (read.isNull())
            return;
        const QPixmap pic = toPixmap(std::move(read));
        keep(key, path, pic, followLimit());
        if (boxSize.isValid() && readAgainForBox(pic) && cache().contains(key))
            readAhead(path, boxSize);
    });
    watcher->setFuture(image);
}

bool readingAhead()
{
    return !aheadReads().isEmpty();
}

bool kept(const QString &path, QSize size)
{
    if (!size.isValid() || size.isEmpty())
        size = QSize();
    const QString key = keyFor(path, size);
    return !key.isEmpty() && cache().contains(key);
}

QPixmap forBox(const QPixmap &shown, QSize size)
{
    if (!readAgainForBox(shown) || !size.isValid() || size.isEmpty())
        return shown;
    const QString path = cache().pathOf(shown);
    if (path.isEmpty())
        return shown;
    const QPixmap pic = load(path, size);
    return pic.isNull() ? shown : pic;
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
    for (AheadRead &ahead : aheadReads())
        ahead.image.cancel();
    aheadReads().clear();
}

} // namespace ProjectionPicture
