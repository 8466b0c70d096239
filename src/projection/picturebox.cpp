#include "projection/picturebox.h"

#include "projection/bandedpaint.h"

#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// A rectangle of `w` x `h` pixels of a picture of three bytes a pixel
// (red, green, blue; rows `fromLine` bytes apart, `readable` bytes of each
// row readable from `from` on) widened into pixels of four (0xffRRGGBB,
// rows `toLine` bytes apart).
struct Rows
{
    const uchar *from;
    qsizetype fromLine;
    qsizetype readable;
    uchar *to;
    qsizetype toLine;
    int w;
    int h;
};

void widenPlain(const uchar *from, quint32 *to, int n)
{
    for (int i = 0; i < n; ++i, from += 3)
        to[i] = 0xff000000u | (quint32(from[0]) << 16) | (quint32(from[1]) << 8) | from[2];
}

void widenRowsPlain(const Rows &r)
{
    for (int y = 0; y < r.h; ++y)
        widenPlain(r.from + y * r.fromLine, reinterpret_cast<quint32 *>(r.to + y * r.toLine), r.w);
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels at a time: sixteen bytes read (within the row's readable
// bytes), twelve of them used.
__attribute__((target("ssse3"))) void widenRowsSsse3(const Rows &r)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (int y = 0; y < r.h; ++y) {
        const uchar *from = r.from + y * r.fromLine;
        auto *to = reinterpret_cast<quint32 *>(r.to + y * r.toLine);
        int i = 0;
        for (; i + 4 <= r.w && qsizetype(i) * 3 + 16 <= r.readable; i += 4) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i * 3));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_or_si128(_mm_shuffle_epi8(bytes, order), opaque));
        }
        widenPlain(from + i * 3, to + i, r.w - i);
    }
}

// Eight pixels at a time: twice sixteen bytes read (within the row's
// readable bytes), twelve of each used.
__attribute__((target("avx2"))) void widenRowsAvx2(const Rows &r)
{
    const __m256i order = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, //
                                           2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
    for (int y = 0; y < r.h; ++y) {
        const uchar *from = r.from + y * r.fromLine;
        auto *to = reinterpret_cast<quint32 *>(r.to + y * r.toLine);
        int i = 0;
        for (; i + 8 <= r.w && qsizetype(i) * 3 + 28 <= r.readable; i += 8) {
            const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(from + i * 3 + 12),
                                                      reinterpret_cast<const __m128i *>(from + i * 3));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + i),
                                _mm256_or_si256(_mm256_shuffle_epi8(bytes, order), opaque));
        }
        widenPlain(from + i * 3, to + i, r.w - i);
    }
}
#endif

using WidenRows = void (*)(const Rows &);

WidenRows widenRows()
{
#if defined(__x86_64__) || defined(__i386__)
    static const WidenRows chosen = __builtin_cpu_supports("avx2")    ? widenRowsAvx2
                                    : __builtin_cpu_supports("ssse3") ? widenRowsSsse3
                                                                      : widenRowsPlain;
    return chosen;
#else
    return widenRowsPlain;
#endif
}

// Writes `picture` (three bytes a pixel, the box's size) widened straight
// into the pixels `painter` paints into, where `part` of the box lies
// (within what the painter may paint): one pass over each row, where the
// painter would either widen the picture pixel by pixel or have it widened
// into a copy first (a page step's hundred rectangles and more took half
// as long again as a picture of four bytes; this takes no longer). False,
// with nothing written, where the painter does not paint into an image of
// four bytes a pixel by a whole-pixel move.
bool widenInto(QPainter &painter, const QImage &picture, const QRegion &part)
{
    QPaintEngine *engine = painter.paintEngine();
    auto *device = engine ? dynamic_cast<QImage *>(engine->paintDevice()) : nullptr;
    if (!device || device->isNull() || device->devicePixelRatio() != 1.0
        || (device->format() != QImage::Format_RGB32 && device->format() != QImage::Format_ARGB32
            && device->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QTransform t = painter.deviceTransform();
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    if (t.type() > QTransform::TxTranslate || offset.x() != t.dx() || offset.y() != t.dy())
        return false;
    QRegion target = (part & picture.rect()).translated(offset) & device->rect();
    if (const QRegion clip = engine->systemClip(); !clip.isEmpty())
        target &= clip;
    const WidenRows widen = widenRows();
    uchar *const bits = device->bits();
    const qsizetype toLine = device->bytesPerLine();
    // The part of `r` from row `top` up to row `bottom`.
    const auto widenPart = [&](const QRect &r, int top, int bottom) {
        const QPoint from = QPoint(r.left(), top) - offset;
        widen(Rows{picture.constScanLine(from.y()) + qsizetype(from.x()) * 3, picture.bytesPerLine(),
                   qsizetype(picture.width() - from.x()) * 3, bits + top * toLine + qsizetype(r.left()) * 4, toLine,
                   r.width(), bottom - top});
    };
    // A large part is widened in bands of rows, on several cores at once.
    BandedPaint::run(BandedPaint::edges(target), [&](int top, int bottom) {
        for (const QRect &r : target) {
            const int t = std::max(top, r.top());
            const int b = std::min(bottom, r.bottom() + 1);
            if (t < b)
                widenPart(r, t, b);
        }
    });
    return true;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
}

bool PictureBox::coversAsIs(const QPixmap &picture) const
{
    return hasScaledContents() && isEnabled() && !picture.isNull() && !picture.hasAlphaChannel()
        && picture.devicePixelRatio() == 1.0 && devicePixelRatio() == 1.0 && picture.size() == size()
        && contentsRect() == rect();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (!coversAsIs(picture)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A picture of three bytes a pixel is widened straight into the pixels
    // painted into, where the painter lets it.
    if (picture.depth() == 24) {
        const QImage three = picture.toImage();
        if (three.format() == QImage::Format_RGB888 && widenInto(painter, three, event->region()))
            return;
    }
    // Clipped to one rectangle, the painter copies the rows straight.
    for (const QRect &r : event->region()) {
        painter.setClipRect(r);
        painter.drawPixmap(r.topLeft(), picture, r);
    }
}
