#include "piecemasks.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QScreen>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define OUTLINE_WIDE_LAYING 1
#endif

namespace outline::lib {

namespace {

// A screenful of large text covers about a fifth of the screen's pixels
// with masks, a byte a pixel (1.5-1.8 MB a page at 3840 x 2160). Half a
// byte a pixel of the largest screen holds the two pages a step either way
// shows, made ready last, what is left of the page shown and the smaller
// texts of the operator's screen; 2 MB at least, several pages at 1920 x
// 1080. (A byte a pixel, 8 MB at 3840 x 2160, held four pages and more,
// most of them never shown again.)
constexpr qsizetype kSmallestBudget = 1920 * 1080;

qsizetype screenBudget()
{
    qsizetype largest = 0;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QSizeF size = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
            largest = std::max(largest, qsizetype(size.width()) * qsizetype(size.height()));
        }
    }
    return std::max(kSmallestBudget, largest / 2);
}

// Each channel of a premultiplied pixel (two at a time, in the even bytes
// of `pair`) times `c` / 255, rounded as the painter rounds it.
inline uint byteMul(uint pair, uint c)
{
    const uint t = pair * c;
    return ((t + ((t >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
}

inline QRgb pixelMul(QRgb p, uint c)
{
    return byteMul(p & 0x00ff00ff, c) | (byteMul((p >> 8) & 0x00ff00ff, c) << 8);
}

// The helper threads that fill masks and lay them with the thread that
// paints, which waits for them each time: one pool for both.
QThreadPool &helpers()
{
    static QThreadPool pool;
    return pool;
}

// Runs `part` for 0 .. parts - 1, part 0 on this thread and the others on
// the helpers, and returns when all are done.
template <typename F>
void inParts(int parts, const F &part)
{
    QSemaphore done;
    for (int i = 1; i < parts; ++i)
        helpers().start([&part, &done, i] {
            part(i);
            done.release();
        });
    part(0);
    done.acquire(parts - 1);
}

// The piece where it stands for the text `frac` 1/64 pixels into its
// pixel, on a clear image a pixel larger all round than its ink; the
// outline is filled where it stands in the text, as Qt fills it.
QImage fill(const QPainterPath &path, QPoint frac, QPoint *topLeft)
{
    const QPointF part(frac.x() / 64.0, frac.y() / 64.0);
    const QRect bounds = path.boundingRect().translated(part).adjusted(-1, -1, 1, 1).toAlignedRect();
    QImage coverage(bounds.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
        // Filled through another image over the same pixels: an image keeps
        // the paint engine it was painted with (and the engine its buffers)
        // as long as it lives, and the mask is kept.
        QImage canvas(coverage.bits(), coverage.width(), coverage.height(), coverage.bytesPerLine(),
                      QImage::Format_Alpha8);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(part - QPointF(bounds.topLeft()));
        // Filled from a copy with points of its own: a path keeps the form
        // the painter fills it from as long as it lives, and the piece's
        // path lives on with its layout and its mask.
        QPainterPath own = path;
        if (own.elementCount() > 0)
            own.setElementPositionAt(0, own.elementAt(0).x, own.elementAt(0).y);
        p.fillPath(own, QBrush(Qt::black));
    }
    *topLeft = bounds.topLeft();
    return coverage;
}

} // namespace

PieceMasks::Outline PieceMasks::outline(const QPainterPath &path)
{
    static std::atomic<quint64> lastId{0};
    size_t seed = qHash(int(path.fillRule()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        seed = qHashMulti(seed, int(e.type), e.x, e.y);
    }
    return {path, seed, path.boundingRect(), ++lastId};
}

bool PieceMasks::Key::operator==(const Key &o) const
{
    if (frac != o.frac || piece.hash != o.piece.hash)
        return false;
    if (piece.id == o.piece.id && piece.id != 0)
        return true;
    const QPainterPath &a = piece.path;
    const QPainterPath &b = o.piece.path;
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y)
            return false;
    }
    return true;
}

size_t PieceMasks::KeyHash::operator()(const Key &key) const
{
    return qHashMulti(key.piece.hash, key.frac.x(), key.frac.y());
}

PieceMasks &PieceMasks::instance()
{
    static PieceMasks &masks = *[] {
        static PieceMasks kept(screenBudget());
        // A projector plugged in or out, or set to another size, moves the
        // budget.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            const auto follow = [](QScreen *screen) {
                QObject::connect(screen, &QScreen::geometryChanged, screen, [] { kept.fitScreens(); });
            };
            for (QScreen *screen : QGuiApplication::screens())
                follow(screen);
            QObject::connect(app, &QGuiApplication::screenAdded, app, [follow](QScreen *screen) {
                follow(screen);
                kept.fitScreens();
            });
            QObject::connect(app, &QGuiApplication::screenRemoved, app, [] { kept.fitScreens(); });
        }
        return &kept;
    }();
    return masks;
}

PieceMasks::PieceMasks(qsizetype budgetBytes) : m_budget(budgetBytes) {}

void PieceMasks::fitScreens()
{
    m_budget = screenBudget();
    trim();
}

void PieceMasks::clear()
{
    m_masks.clear();
    m_uses.clear();
    m_bytes = 0;
}

PieceMasks::Entry &PieceMasks::entry(const Outline &piece, QPoint frac)
{
    const Key key{piece, frac};
    const QPainterPath &path = piece.path;
    auto it = m_masks.find(key);
    if (it != m_masks.end()) {
        m_uses.splice(m_uses.begin(), m_uses, it->second.use);
        return it->second;
    }
    QPoint topLeft;
    QImage coverage = fill(path, frac, &topLeft);
    return keep(key, std::move(coverage), topLeft);
}

PieceMasks::Entry &PieceMasks::keep(const Key &key, QImage coverage, QPoint topLeft)
{
    Entry e;
    e.topLeft = topLeft;
    e.bytes = coverage.sizeInBytes();
    e.coverage = std::move(coverage);
    m_uses.push_front(key);
    e.use = m_uses.begin();
    m_bytes += e.bytes;
    Entry &kept = m_masks.emplace(key, std::move(e)).first->second;
    trim();
    return kept;
}

void PieceMasks::prepare(const QList<const Outline *> &pieces, QPoint frac)
{
    struct Job
    {
        const Outline *piece;
        QImage coverage;
        QPoint topLeft;
    };
    std::vector<Job> jobs;
    for (const Outline *piece : pieces) {
        const Key key{*piece, frac};
        if (m_masks.find(key) == m_masks.end())
            jobs.push_back({piece, {}, {}});
    }
    // A few masks are filled here; more are shared out, a part of them
    // filled here meanwhile.
    const int parts = int(std::min<size_t>(jobs.size() / 4, size_t(std::max(1, QThread::idealThreadCount()))));
    const auto fillPart = [&jobs, frac, parts](int part) {
        for (size_t i = size_t(part); i < jobs.size(); i += size_t(parts))
            jobs[i].coverage = fill(jobs[i].piece->path, frac, &jobs[i].topLeft);
    };
    if (parts <= 1) {
        for (Job &job : jobs)
            job.coverage = fill(job.piece->path, frac, &job.topLeft);
    } else {
        inParts(parts, fillPart);
    }
    for (Job &job : jobs) {
        const Key key{*job.piece, frac};
        if (m_masks.find(key) == m_masks.end())
            keep(key, std::move(job.coverage), job.topLeft);
    }
}

const QImage &PieceMasks::mask(const Outline &piece, QPoint frac, QPoint *topLeft)
{
    Entry &e = entry(piece, frac);
    *topLeft = e.topLeft;
    return e.coverage;
}

// The least recently used masks go; the one just used stays.
void PieceMasks::trim()
{
    while (m_bytes > m_budget && m_uses.size() > 1) {
        auto it = m_masks.find(m_uses.back());
        m_bytes -= it->second.bytes;
        m_masks.erase(it);
        m_uses.pop_back();
    }
}

namespace {

#if defined(OUTLINE_WIDE_LAYING)
// The blending of MaskColour::lay eight pixels at a time, with the same
// arithmetic in each 16-bit lane.
__attribute__((target("avx2"))) inline __m256i timesWide(__m256i p, __m256i c)
{
    const __m256i evenBytes = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(p, evenBytes), c);
    __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(p, 8), c);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
    ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half);
    return _mm256_or_si256(_mm256_andnot_si256(evenBytes, ag), rb);
}

__attribute__((target("avx2"))) void layWide(const QImage &mask, uchar *bits, qsizetype bytesPerLine, QPoint at,
                                              int firstRow, int endRow, QRgb rgb,
                                              const std::array<QRgb, 256> &byCoverage)
{
    const int width = mask.width();
    const __m256i colour = _mm256_set1_epi32(int(rgb));
    const __m256i full = _mm256_set1_epi16(255);
    for (int y = firstRow; y < endRow; ++y) {
        const uchar *in = mask.constScanLine(y);
        QRgb *out = reinterpret_cast<QRgb *>(bits + (at.y() + y) * bytesPerLine) + at.x();
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            quint64 eight;
            std::memcpy(&eight, in + x, sizeof eight);
            if (eight == 0)
                continue;
            if (eight == ~quint64(0)) {
                _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + x), colour);
                continue;
            }
            // Each pixel's coverage in both 16-bit halves of its lane.
            const __m256i c8 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + x)));
            const __m256i c = _mm256_or_si256(c8, _mm256_slli_epi32(c8, 16));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(out + x));
            const __m256i laid = _mm256_add_epi32(timesWide(colour, c), timesWide(d, _mm256_sub_epi16(full, c)));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + x), laid);
        }
        for (; x < width; ++x)
            out[x] = byCoverage[in[x]] + pixelMul(out[x], 255 - in[x]);
    }
}

bool canLayWide()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}
#else
bool canLayWide()
{
    return false;
}
#endif

bool s_layWide = canLayWide();

} // namespace

bool MaskColour::setWideLaying(bool on)
{
    s_layWide = on && canLayWide();
    return s_layWide;
}

MaskColour::MaskColour(QRgb rgb) : m_rgb(rgb | 0xff000000)
{
    for (uint c = 0; c < 256; ++c)
        m_byCoverage[c] = pixelMul(m_rgb, c);
}

QImage MaskColour::coloured(const QImage &mask, std::vector<QRgb> &scratch) const
{
    const int width = mask.width();
    const int height = mask.height();
    scratch.resize(size_t(std::max(1, width * height)));
    QRgb *out = scratch.data();
    for (int y = 0; y < height; ++y, out += width) {
        const uchar *in = mask.constScanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = m_byCoverage[in[x]];
    }
    return QImage(reinterpret_cast<const uchar *>(scratch.data()), width, height, qsizetype(width) * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

// As the painter lays a premultiplied pixel s over d: s + d times (255 -
// the alpha of s), which for the colour times c is c (a clear pixel stays,
// a covered one takes the colour). Most of a large glyph's mask is clear
// or covered whole: eight pixels at a time are passed over or filled; the
// others are blended eight at a time where the processor has the wider
// vector instructions, else four at a time, blended (with the narrower
// ones where it has them) only where they are neither.
void MaskColour::lay(const QImage &mask, uchar *bits, qsizetype bytesPerLine, QPoint at) const
{
    lay(mask, bits, bytesPerLine, at, 0, mask.height());
}

void MaskColour::lay(const QImage &mask, uchar *bits, qsizetype bytesPerLine, QPoint at, int firstRow,
                     int endRow) const
{
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, mask.height());
#if defined(OUTLINE_WIDE_LAYING)
    if (s_layWide) {
        layWide(mask, bits, bytesPerLine, at, firstRow, endRow, m_rgb, m_byCoverage);
        return;
    }
#endif
    const int width = mask.width();
    const auto blend = [this](QRgb d, uint c) { return m_byCoverage[c] + pixelMul(d, 255 - c); };
#if defined(__SSE2__)
    // byteMul on the four pixels of `p`, each channel times its pixel's
    // 16-bit `c` (in both halves of the pixel).
    const __m128i evenBytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi32(int(m_rgb));
    const auto times = [&](__m128i p, __m128i c) {
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(p, evenBytes), c);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(p, 8), c);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
        return _mm_or_si128(_mm_andnot_si128(evenBytes, ag), rb);
    };
    const auto blendFour = [&](QRgb *out, const uchar *in) {
        int four;
        std::memcpy(&four, in, sizeof four);
        __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
        c = _mm_unpacklo_epi16(c, c);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(out));
        const __m128i laid = _mm_add_epi32(times(colour, c), times(d, _mm_sub_epi16(full, c)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), laid);
    };
#endif
    for (int y = firstRow; y < endRow; ++y) {
        const uchar *in = mask.constScanLine(y);
        QRgb *out = reinterpret_cast<QRgb *>(bits + (at.y() + y) * bytesPerLine) + at.x();
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            quint64 eight;
            std::memcpy(&eight, in + x, sizeof eight);
            if (eight == 0)
                continue;
            if (eight == ~quint64(0)) {
                std::fill_n(out + x, 8, m_rgb);
                continue;
            }
            // A glyph's edge crosses a row in a pixel or two: of the eight,
            // four are often still clear or covered whole.
            for (int i = x; i < x + 8; i += 4) {
                quint32 four;
                std::memcpy(&four, in + i, sizeof four);
                if (four == 0)
                    continue;
                if (four == ~quint32(0)) {
                    std::fill_n(out + i, 4, m_rgb);
                    continue;
                }
#if defined(__SSE2__)
                blendFour(out + i, in + i);
#else
                for (int j = i; j < i + 4; ++j)
                    out[j] = blend(out[j], in[j]);
#endif
            }
        }
        for (; x < width; ++x)
            out[x] = blend(out[x], in[x]);
    }
}

namespace {

// Less than this many mask pixels to lay are laid on this thread alone:
// waking the helpers would cost more than it saves. So are they on fewer
// than three cores, where a page step at 3840 x 2160 took longer shared out
// (bench_onscreen, the program on two cores).
constexpr qsizetype kBandedWork = 96 * 1024;
constexpr int kFewestCores = 3;
constexpr int kMostBands = 4;

} // namespace

void layPlaced(const std::vector<PlacedMask> &pieces, uchar *bits, qsizetype bytesPerLine, int bands)
{
    if (pieces.empty())
        return;
    qsizetype work = 0;
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const PlacedMask &p : pieces) {
        work += qsizetype(p.mask.width()) * p.mask.height();
        top = std::min(top, p.at.y());
        bottom = std::max(bottom, p.at.y() + p.mask.height());
    }
    const int cores = QThread::idealThreadCount();
    const int most = bands > 0                                  ? bands
                     : work < kBandedWork || cores < kFewestCores ? 1
                                                                  : std::min(kMostBands, cores);
    if (most <= 1) {
        for (const PlacedMask &p : pieces)
            p.colour->lay(p.mask, bits, bytesPerLine, p.at);
        return;
    }
    // The work of each row (the widths of the masks across it), and bands
    // of rows with about as much work each.
    std::vector<qsizetype> change(size_t(bottom - top) + 1, 0);
    for (const PlacedMask &p : pieces) {
        change[size_t(p.at.y() - top)] += p.mask.width();
        change[size_t(p.at.y() + p.mask.height() - top)] -= p.mask.width();
    }
    std::vector<int> edges{top};
    qsizetype across = 0, done = 0;
    for (int y = top; y < bottom && int(edges.size()) < most; ++y) {
        across += change[size_t(y - top)];
        done += across;
        if (done * most >= work * qsizetype(edges.size()))
            edges.push_back(y + 1);
    }
    if (edges.back() < bottom)
        edges.push_back(bottom);
    inParts(int(edges.size()) - 1, [&](int band) {
        const int from = edges[size_t(band)];
        const int to = edges[size_t(band) + 1];
        for (const PlacedMask &p : pieces) {
            const int y = p.at.y();
            if (y < to && y + p.mask.height() > from)
                p.colour->lay(p.mask, bits, bytesPerLine, p.at, from - y, to - y);
        }
    });
}

} // namespace outline::lib
