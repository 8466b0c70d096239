#include "projection/bandedpaint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>

namespace BandedPaint {

namespace {

// Less than this many pixels are painted on this thread alone: waking the
// helpers would cost more than it saves. So are they on fewer than three
// cores, where a page step at 3840 x 2160 took longer shared out
// (bench_onscreen, the program on two cores).
constexpr qsizetype kBandedPixels = 256 * 1024;
constexpr int kFewestCores = 3;
constexpr int kMostBands = 4;

QThreadPool &helpers()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

std::vector<int> edges(const QRegion &part)
{
    const QRect bounds = part.boundingRect();
    std::vector<int> out{bounds.top()};
    qsizetype pixels = 0;
    for (const QRect &r : part)
        pixels += qsizetype(r.width()) * r.height();
    const int cores = QThread::idealThreadCount();
    const int most = pixels < kBandedPixels || cores < kFewestCores ? 1 : std::min(kMostBands, cores);
    if (most > 1) {
        // A region's rectangles lie in bands from the top down: the rows
        // are counted off a rectangle at a time.
        qsizetype done = 0;
        for (const QRect &r : part) {
            for (int y = r.top(); y <= r.bottom() && int(out.size()) < most; ++y) {
                done += r.width();
                if (done * most >= pixels * qsizetype(out.size()) && y + 1 > out.back())
                    out.push_back(y + 1);
            }
            if (int(out.size()) >= most)
                break;
        }
    }
    if (out.back() < bounds.bottom() + 1)
        out.push_back(bounds.bottom() + 1);
    return out;
}

void run(const std::vector<int> &edges, const std::function<void(int top, int bottom)> &band)
{
    const int bands = int(edges.size()) - 1;
    if (bands <= 0)
        return;
    QSemaphore finished;
    for (int i = 1; i < bands; ++i)
        helpers().start([&band, &edges, &finished, i] {
            band(edges[size_t(i)], edges[size_t(i) + 1]);
            finished.release();
        });
    band(edges[0], edges[1]);
    finished.acquire(bands - 1);
}

void fillBackground(QWidget *window, const QRegion &part)
{
    const QBrush brush = window->palette().brush(QPalette::Window);
    QPainter painter(window);
    QPaintEngine *engine = painter.paintEngine();
    auto *device = engine ? dynamic_cast<QImage *>(engine->paintDevice()) : nullptr;
    const QTransform t = painter.deviceTransform();
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    const bool intoImage = device && !device->isNull() && device->devicePixelRatio() == 1.0
                           && t.type() <= QTransform::TxTranslate && offset.x() == t.dx() && offset.y() == t.dy()
                           && brush.style() == Qt::SolidPattern
                           && QRect(QPoint(), device->size()).contains(part.boundingRect().translated(offset));
    const std::vector<int> bands = intoImage ? edges(part) : std::vector<int>{};
    if (bands.size() <= 2) {
        painter.setBrushOrigin(0, 0);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &r : part)
            painter.fillRect(r, brush);
        return;
    }
    painter.end();
    // Each band painted over its own rows of the window's pixels.
    uchar *const bits = device->bits();
    const qsizetype line = device->bytesPerLine();
    const QImage::Format format = device->format();
    const int width = device->width();
    run(bands, [&](int top, int bottom) {
        QImage rows(bits + qsizetype(top + offset.y()) * line, width, bottom - top, line, format);
        QPainter p(&rows);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.translate(offset.x(), -top);
        const QRect band(part.boundingRect().left(), top, part.boundingRect().width(), bottom - top);
        for (const QRect &r : part)
            if (const QRect in = r & band; !in.isEmpty())
                p.fillRect(in, brush);
    });
}

} // namespace BandedPaint
