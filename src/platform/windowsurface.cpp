#include "platform/windowsurface.h"

#include "platform/serverpixels.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QThreadPool>
#include <QWindow>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace WindowSurface {
namespace {

// Has the kernel give the pages of [begin, end) to the program, as a write
// there would, without changing what they hold. A kernel that cannot
// leaves them to the first paint, as before. The worker never reads or
// writes them itself: the window may let them go meanwhile, and the kernel
// takes a range no longer there as an error.
void givePages(std::uintptr_t begin, std::uintptr_t end)
{
#ifdef MADV_POPULATE_WRITE
    if (end <= begin)
        return;
    const long page = sysconf(_SC_PAGESIZE);
    const std::uintptr_t first = page > 0 ? begin & ~(std::uintptr_t(page) - 1) : begin;
    madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)end;
#endif
}

bool makeStore(QWidget *window, bool serverToo)
{
    QBackingStore *store = window ? window->backingStore() : nullptr;
    if (!store || window->size().isEmpty() || store->size() == window->size())
        return false;
    const QList<quint32> segments = serverToo ? ServerPixels::sharedSegments(window) : QList<quint32>();
    store->resize(window->size());
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    if (!image || image->isNull())
        return true;
    if (serverToo)
        ServerPixels::readAhead(window, segments, image->sizeInBytes());
    const auto begin = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto end = begin + std::uintptr_t(image->sizeInBytes());
    QThreadPool::globalInstance()->start([begin, end] { givePages(begin, end); });
    return true;
}

} // namespace

bool makeReady(QWidget *window)
{
    return makeStore(window, false);
}

bool makeReadyAhead(QWidget *window)
{
    return makeStore(window, true);
}

qsizetype writePages(QWidget *window, qsizetype from, qint64 budgetNs)
{
    QBackingStore *store = window ? window->backingStore() : nullptr;
    auto *image = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    const long page = sysconf(_SC_PAGESIZE);
    if (!image || image->isNull() || page <= 0)
        return -1;
    const qsizetype size = image->sizeInBytes();
    // Each page's first byte written with what it holds: the pixels stay
    // as they are.
    auto *bits = reinterpret_cast<volatile unsigned char *>(image->bits());
    QElapsedTimer spent;
    spent.start();
    qsizetype at = std::max<qsizetype>(from, 0);
    while (at < size) {
        for (int i = 0; i < 64 && at < size; ++i, at += page)
            bits[at] = bits[at];
        if (spent.nsecsElapsed() >= budgetNs)
            break;
    }
    return at < size ? at : -1;
}

void settlePaint(QWidget *window)
{
    QBackingStore *store = window && window->isVisible() ? window->backingStore() : nullptr;
    if (!store || store->size() != window->size() || !store->handle())
        return;
    // A translucent window's paint begins by clearing the part painted.
    if (window->testAttribute(Qt::WA_TranslucentBackground)
        || (window->windowHandle() && window->windowHandle()->format().hasAlpha()))
        return;
    // A paint's beginning waits for the server where the part to be
    // painted meets pixels sent since it last did; the whole window meets
    // them all. Opaque pixels are left as they are.
    store->beginPaint(QRegion(window->rect()));
    store->endPaint();
}

} // namespace WindowSurface
