#include "labelpainter.h"

#include "piecemasks.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

namespace outline::lib {

namespace {

// Glyphs with a larger font pixel size (squared, times the painter's scale)
// Qt draws from their outlines rather than from its glyph cache; the limit
// can be moved by the same variable of the environment.
double largestCachedGlyphSquared()
{
    static const double limit = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        const double size = env ? env : 64;
        return size * size;
    }();
    return limit;
}

// Qt places a glyph drawn from its outline in 1/64 pixel steps, cutting
// the rest off toward zero.
double toGlyphGrid(double v)
{
    return std::trunc(v * 64) / 64;
}

// A place on the glyph grid in 1/64 pixels.
QPoint toSixtyFourths(const QPointF &p)
{
    return QPoint(int(std::lround(p.x() * 64)), int(std::lround(p.y() * 64)));
}

// Beyond this many outlines the kept ones are dropped.
constexpr qsizetype kMaxGlyphs = 4096;

// The scratch image a piece is coloured in for the painter stays up to
// this size (1 MB).
constexpr size_t kKeptScratchPixels = 256 * 1024;

// A band of a line's letters: the stretches across where their ink
// reaches, between two heights, in the layout's coordinates.
struct InkBand
{
    double top, bottom;
    QList<std::pair<double, double>> across; // left, right; sorted
    bool middle = false;                     // holds every glyph of the line
};

Qt::Alignment toQtAlignment(std::int16_t alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignAbsolute;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

} // namespace

double layoutLabelText(QTextLayout &layout, double widthPx, std::int16_t alignment)
{
    QTextOption option(toQtAlignment(alignment));
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max(0.0, widthPx));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

struct LabelPainter::Layout
{
    Layout(const QString &t, const QFont &f, double w, std::int16_t a, QPaintDevice *device)
        : text(t), font(f), widthPx(w), alignment(a), dpiX(device->logicalDpiX()), dpiY(device->logicalDpiY()),
          layout(t, f, device)
    {
        layoutLabelText(layout, w, a);
    }

    bool matches(const QString &t, const QFont &f, double w, std::int16_t a, QPaintDevice *device) const
    {
        return widthPx == w && alignment == a && dpiX == device->logicalDpiX() && dpiY == device->logicalDpiY()
            && text == t && font == f;
    }

    QString text;
    QFont font;
    double widthPx;
    std::int16_t alignment;
    int dpiX;
    int dpiY;
    QTextLayout layout;

    // The text as outlines, made on first use, of the glyphs within
    // `shown` (the part of the text at (0, 0) that its box shows).
    QRectF shown;
    bool outlined = false;
    bool drawable = false;        // every glyph has its outline; no lines of a decorated font
    double smallestPixelSize = -1; // of the fonts of the text; -1 before it is looked at, or without text
    // Glyphs that share no pixel with each other, whatever the text's
    // position, are filled apart; glyphs of a line that come close are filled
    // together, as Qt fills them, so that a pixel they share gets the same
    // coverage.
    struct Piece
    {
        PieceMasks::Outline outline; // placed for the text at (0, 0)
    };
    QList<Piece> pieces;

    // Where each line's letters reach, as far as asked for: the five
    // labels of a control, and the page before a step and after it, ask
    // for the same lines. A line is up to three bands, each the stretches
    // of its letters' ink (and the room around it) across: above the short
    // letters (capitals, ascenders), the short letters' height, and below
    // the letters without descenders. For a decorated font it is the
    // line's own place; no band for a line of spaces.
    struct Reach
    {
        double top; // the line's
        QList<InkBand> bands;
    };
    QList<Reach> reaches;
};

LabelPainter::LabelPainter() : m_pending(std::make_unique<Pending>()) {}
LabelPainter::~LabelPainter() = default;

namespace {

// How many of the latest layouts the process keeps: the pages on the
// screen, the page made ready, the one before.
constexpr qsizetype kKeptLayouts = 4;

} // namespace

LabelPainter::Layout &LabelPainter::layoutFor(const QString &text, const QFont &font, double widthPx,
                                              std::int16_t alignment, QPaintDevice *device)
{
    if (m_layout && m_layout->matches(text, font, widthPx, alignment, device))
        return *m_layout;
    // Kept and used on the thread that paints only, as the masks are; never
    // destroyed, so that no layout outlives the fonts at the program's end.
    static auto *const kept = new QList<std::shared_ptr<Layout>>;
    for (qsizetype i = 0; i < kept->size(); ++i) {
        if ((*kept)[i]->matches(text, font, widthPx, alignment, device)) {
            m_layout = (*kept)[i];
            kept->move(i, 0);
            return *m_layout;
        }
    }
    m_layout = std::make_shared<Layout>(text, font, widthPx, alignment, device);
    kept->prepend(m_layout);
    if (kept->size() > kKeptLayouts)
        kept->removeLast();
    return *m_layout;
}

LabelPainter::Glyph LabelPainter::glyph(const QRawFont &font, quint32 index)
{
    const GlyphKey key{font, index};
    auto it = m_glyphs.constFind(key);
    if (it != m_glyphs.constEnd())
        return *it;
    if (m_glyphs.size() >= kMaxGlyphs)
        m_glyphs.clear();
    Glyph g;
    g.outline = font.pathForGlyph(index);
    // A space has neither ink nor outline; a bitmap glyph has ink only.
    g.drawable = !g.outline.isEmpty() || font.boundingRect(index).isEmpty();
    m_glyphs.insert(key, g);
    return g;
}

// The outlines and masks of a text cover the part of it a box shows: when
// a box shows more of it, they are made again.
void LabelPainter::cover(Layout &layout, const QRectF &shown)
{
    if (shown.isEmpty() || (!layout.shown.isEmpty() && layout.shown.contains(shown)))
        return;
    layout.shown = layout.shown.isEmpty() ? shown : layout.shown.united(shown);
    layout.outlined = false;
    layout.pieces.clear();
}

void LabelPainter::outline(Layout &layout)
{
    layout.outlined = true;
    const QFont &f = layout.font;
    // Qt draws the lines of a decorated font itself.
    layout.drawable = !(f.underline() || f.overline() || f.strikeOut());
    // Glyphs whose ink may reach a pixel of the box; the others are clipped
    // away.
    const QRectF shown = layout.shown.adjusted(-1, -1, 1, 1);
    for (int l = 0; l < layout.layout.lineCount() && layout.drawable; ++l) {
        const QTextLine textLine = layout.layout.lineAt(l);
        if (textLine.y() >= shown.bottom())
            break;
        if (textLine.y() + textLine.height() <= shown.top())
            continue;
        struct Piece
        {
            QPainterPath path;
            QRectF reach; // its ink and half a pixel more all round
        };
        QList<Piece> line;
        const QList<QGlyphRun> runs = textLine.glyphRuns();
        for (const QGlyphRun &run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // No glyph's ink lies this far from where it stands.
            const double far = 4 * font.pixelSize();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                if (positions[i].x() < shown.left() - far || positions[i].x() > shown.right() + far)
                    continue;
                const Glyph g = glyph(font, indexes[i]);
                if (!g.drawable) {
                    layout.drawable = false;
                    break;
                }
                if (g.outline.isEmpty())
                    continue;
                // Overlapping contours of one glyph, or of glyphs filled
                // together, are filled as one, as Qt fills a text.
                Piece piece{g.outline.translated(positions[i]), {}};
                piece.path.setFillRule(Qt::WindingFill);
                // Two inks less than a pixel apart may share a pixel, at
                // some position of the text; such pieces are joined.
                piece.reach = piece.path.boundingRect().adjusted(-0.51, -0.51, 0.51, 0.51);
                if (!piece.reach.intersects(shown))
                    continue;
                for (qsizetype j = line.size() - 1; j >= 0; --j) {
                    if (!line[j].reach.intersects(piece.reach))
                        continue;
                    // The earlier piece first; added to where it lies, so
                    // that a run of touching glyphs (a long word at a small
                    // size) is not copied once for every glyph.
                    Piece earlier = line.takeAt(j);
                    earlier.path.addPath(piece.path);
                    piece.path = std::move(earlier.path);
                    piece.reach |= earlier.reach;
                }
                line.append(piece);
            }
            if (!layout.drawable)
                break;
        }
        for (const Piece &piece : std::as_const(line))
            layout.pieces.append({PieceMasks::outline(piece.path)});
    }
    if (!layout.drawable)
        layout.pieces.clear();
}

bool LabelPainter::fillsOutlines(const QPainter &painter, Layout &layout)
{
    if (layout.smallestPixelSize < 0) {
        for (const QGlyphRun &run : layout.layout.glyphRuns()) {
            const double px = run.rawFont().pixelSize();
            if (layout.smallestPixelSize < 0 || px < layout.smallestPixelSize)
                layout.smallestPixelSize = px;
        }
    }
    if (layout.smallestPixelSize < 0)
        return false; // nothing to draw
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return false;
    const double px = layout.smallestPixelSize;
    if (px * px * std::fabs(device.determinant()) <= largestCachedGlyphSquared())
        return false;
    if (!layout.outlined)
        outline(layout);
    return layout.drawable;
}

namespace {

// The image a painter draws on, where its pieces may be laid on the pixels
// directly: a raster painter on an image of a format MaskColour lays on.
// Null elsewhere (a pixmap, a printer, another engine).
const QImage *pixelsOf(const QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

} // namespace

namespace {

// Whether `region` holds every pixel of `r`, looking at the bands of the
// region that `r` crosses only: a region's rectangles lie in bands from the
// top down, those of a band of one height, apart and from the left.
bool holds(const QRegion &region, const QRect &r)
{
    const QRect *it = std::partition_point(region.begin(), region.end(),
                                           [&r](const QRect &b) { return b.bottom() < r.top(); });
    int y = r.top();
    while (y <= r.bottom()) {
        if (it == region.end() || it->top() > y)
            return false; // a gap
        const int bandTop = it->top();
        const int bandBottom = it->bottom();
        bool across = false;
        for (; it != region.end() && it->top() == bandTop; ++it)
            across = across || (it->left() <= r.left() && it->right() >= r.right());
        if (!across)
            return false;
        y = bandBottom + 1;
    }
    return true;
}

} // namespace

// The masks drawn and not yet laid, on the pixels at `bits`, with the
// colours they are laid in (kept where they are as more are added).
struct LabelPainter::Pending
{
    std::vector<PlacedMask> placed;
    std::deque<MaskColour> colours;
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
};

void LabelPainter::layPending()
{
    if (!m_pending->placed.empty())
        layPlaced(m_pending->placed, m_pending->bits, m_pending->bytesPerLine);
    // The masks are let go with the pieces; the list's room is kept.
    m_pending->placed.clear();
    m_pending->colours.clear();
    m_pending->bits = nullptr;
}

LabelPainter::Together::Together(LabelPainter &painter) : m_painter(painter)
{
    ++m_painter.m_together;
}

LabelPainter::Together::~Together()
{
    if (--m_painter.m_together == 0)
        m_painter.layPending();
}

// Each piece laid from its mask in the label's colour: the same pixels as
// filling it there (a pixel of coverage c gets the colour times c, laid
// over what is there), without filling the outlines again for each copy of
// the text or each paint. Only on a painter that moves by whole pixels,
// lays colours over and draws them whole; false elsewhere, and the caller
// fills the pieces itself. `box` is the label's box, the painter's clip.
bool LabelPainter::drawMasks(QPainter &painter, Layout &layout, const QPointF &at, const QColor &color,
                             const QRectF &box)
{
    if (!painter.worldTransform().isIdentity() || painter.deviceTransform().type() > QTransform::TxTranslate
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
        || color.alpha() != 255 || !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const QPointF device = painter.deviceTransform().map(QPointF(0, 0));
    if (device != QPointF(std::round(device.x()), std::round(device.y())))
        return false;
    if (!layout.outlined)
        outline(layout);
    if (!layout.drawable)
        return false;
    PieceMasks &masks = PieceMasks::instance();
    const MaskColour colour(color.rgba());
    // Where the text stands: whole pixels, and the rest in 1/64 steps.
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const QPoint frac = toSixtyFourths(at - QPointF(whole));
    const QPoint offset = device.toPoint();
    // Only the pieces within what is painted (the label's box, and the part
    // of the window being painted) are laid.
    QRectF shown = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(-1e9, -1e9, 2e9, 2e9);
    const QPaintEngine *engine = painter.paintEngine();
    const QRegion painted = engine ? engine->systemClip() : QRegion();
    if (!painted.isEmpty())
        shown &= QRectF(painted.boundingRect()).translated(-device);
    // Where the pieces are laid on the pixels themselves (in the image's
    // pixels): within the pixels the box holds whole, of the part painted,
    // of the image. A piece reaching beyond, the painter draws and clips.
    // The part painted may be many rectangles (the lines of two pages, cut
    // into bands where their edges meet): a piece across two of them lies
    // within it all the same.
    const QImage *image = pixelsOf(painter);
    QRegion direct;
    if (image) {
        const QRectF boxed = box.translated(device);
        const QRect inner(QPoint(int(std::ceil(boxed.left())), int(std::ceil(boxed.top()))),
                          QPoint(int(std::floor(boxed.right())) - 1, int(std::floor(boxed.bottom())) - 1));
        const QRect within = inner & image->rect();
        direct = painted.isEmpty() ? QRegion(within) : painted & within;
    }
    const QRect directBounds = direct.boundingRect();
    const auto within = [&direct, &directBounds](const QRect &r) {
        if (!directBounds.contains(r))
            return false;
        return direct.rectCount() == 1 || holds(direct, r);
    };
    uchar *bits = image ? const_cast<uchar *>(image->constBits()) : nullptr; // the painter's own pixels
    // A piece in its colour for the painter to draw, one for the process
    // (used on the thread that paints only, as the masks are).
    static std::vector<QRgb> scratch;
    QList<const PieceMasks::Outline *> outlines;
    outlines.reserve(layout.pieces.size());
    for (const Layout::Piece &piece : std::as_const(layout.pieces))
        if (piece.outline.ink.translated(at).adjusted(-1, -1, 1, 1).intersects(shown))
            outlines.append(&piece.outline);
    masks.prepare(outlines, frac);
    // The pieces laid on the pixels directly go together (shared out among
    // the processor's cores where there are many), in their order, with
    // those of the labels drawn before while a Together lives; a piece the
    // painter draws waits for those before it.
    const MaskColour *laidIn = nullptr; // the colour among the pending ones
    for (const PieceMasks::Outline *outline : std::as_const(outlines)) {
        QPoint topLeft;
        // A copy of the kept mask (its pixels shared): a mask used later on
        // may make the kept ones pass the budget and let this one go.
        const QImage mask = masks.mask(*outline, frac, &topLeft);
        const QPoint place = whole + topLeft;
        const QRect onImage(place + offset, mask.size());
        if (within(onImage)) {
            if (m_pending->bits != bits) {
                layPending();
                m_pending->bits = bits;
                m_pending->bytesPerLine = image->bytesPerLine();
            }
            if (!laidIn)
                laidIn = &m_pending->colours.emplace_back(color.rgba());
            m_pending->placed.push_back({mask, onImage.topLeft(), laidIn});
            continue;
        }
        layPending();
        laidIn = nullptr;
        painter.drawImage(place, colour.coloured(mask, scratch));
    }
    if (m_together == 0)
        layPending();
    // A large piece's scratch is let go; a small one stays for the next.
    if (scratch.capacity() > kKeptScratchPixels)
        std::vector<QRgb>().swap(scratch);
    return true;
}

namespace {

// Antialiased edges, the 1/64 pixel placing and a glyph cache's images
// reach a little beyond a glyph's ink.
constexpr double kInkRoom = 3;

// The bands of a line whose glyphs have the ink `inks` (in the layout's
// coordinates). Each glyph stands in the middle band and in the bands above
// and below where it reaches them; a glyph's top is taken up to the top of
// the tall glyphs or of the short ones, its bottom down to the bottom of
// those with descenders or of the others, so that a line has three bands
// at most, however its letters' ink differs by a pixel or two. Glyphs
// whose ink comes within a pixel of each other (filled together as one
// piece) reach as high and as low as each other.
QList<InkBand> bandsOf(const QList<QRectF> &inks)
{
    using Band = InkBand;
    if (inks.isEmpty())
        return {};
    double top = inks.first().top(), bottom = inks.first().bottom();
    for (const QRectF &r : inks) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    const double slack = (bottom - top) / 8;
    const qsizetype n = inks.size();
    QList<bool> tall(n), deep(n);
    for (qsizetype i = 0; i < n; ++i) {
        tall[i] = inks[i].top() < top + slack;
        deep[i] = inks[i].bottom() > bottom - slack;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF near = inks[i].adjusted(-1.1, -1.1, 1.1, 1.1);
            for (qsizetype j = i + 1; j < n; ++j) {
                if ((tall[i] == tall[j] && deep[i] == deep[j]) || !near.intersects(inks[j]))
                    continue;
                tall[i] = tall[j] = tall[i] || tall[j];
                deep[i] = deep[j] = deep[i] || deep[j];
                changed = true;
            }
        }
    }
    double shortTop = bottom, shallowBottom = top;
    for (qsizetype i = 0; i < n; ++i) {
        if (!tall[i])
            shortTop = std::min(shortTop, inks[i].top());
        if (!deep[i])
            shallowBottom = std::max(shallowBottom, inks[i].bottom());
    }
    if (shortTop == bottom)
        shortTop = top; // all tall
    if (shallowBottom == top)
        shallowBottom = bottom; // all deep
    if (shortTop > shallowBottom) {
        // Letters too far apart in height to share a middle band: one band.
        shortTop = top;
        shallowBottom = bottom;
        std::fill(tall.begin(), tall.end(), true);
    }
    Band bands[3] = {{top - kInkRoom, shortTop - kInkRoom, {}, false},
                     {shortTop - kInkRoom, shallowBottom + kInkRoom, {}, true},
                     {shallowBottom + kInkRoom, bottom + kInkRoom, {}, false}};
    for (qsizetype i = 0; i < n; ++i) {
        const std::pair<double, double> across{inks[i].left() - kInkRoom, inks[i].right() + kInkRoom};
        if (tall[i])
            bands[0].across.append(across);
        bands[1].across.append(across);
        if (deep[i])
            bands[2].across.append(across);
    }
    // Stretches closer than a quarter of the line's height are one: the
    // few pixels between are cheaper to repaint than a rectangle more to
    // paint, send and copy.
    const double gap = (bottom - top) / 4;
    QList<Band> out;
    for (Band &b : bands) {
        if (b.across.isEmpty() || b.bottom <= b.top)
            continue;
        std::sort(b.across.begin(), b.across.end());
        QList<std::pair<double, double>> joined;
        for (const auto &stretch : std::as_const(b.across)) {
            if (!joined.isEmpty() && stretch.first - joined.last().second < gap)
                joined.last().second = std::max(joined.last().second, stretch.second);
            else
                joined.append(stretch);
        }
        b.across = std::move(joined);
        out.append(std::move(b));
    }
    return out;
}

} // namespace

QRegion LabelPainter::textArea(const QRectF &box, const QString &text, const QFont &font, std::int16_t alignment,
                               QPaintDevice *device)
{
    return textArea(QList<QRectF>{box}, text, font, alignment, device);
}

QRegion LabelPainter::textArea(const QList<QRectF> &boxes, const QString &text, const QFont &font,
                               std::int16_t alignment, QPaintDevice *device)
{
    if (boxes.isEmpty() || boxes.first().isEmpty() || text.isEmpty())
        return QRegion();
    // Where the boxes stand together: their text's places from the first
    // box's to the last's, within all of them.
    QRectF box = boxes.first();
    QPointF least = box.topLeft(), most = box.topLeft();
    for (const QRectF &b : boxes) {
        box |= b;
        least = QPointF(std::min(least.x(), b.left()), std::min(least.y(), b.top()));
        most = QPointF(std::max(most.x(), b.left()), std::max(most.y(), b.top()));
    }
    Layout &layout = layoutFor(text, font, boxes.first().width(), alignment, device);
    // Qt draws the lines of a decorated font within a line's own place;
    // other text paints no more than its letters' ink, not the whole of
    // its lines (the room above the short letters and below those without
    // descenders, the spaces between words).
    const bool decorated = font.underline() || font.overline() || font.strikeOut();
    QRegion area;
    QList<QRect> rects;
    for (int l = 0; l < layout.layout.lineCount(); ++l) {
        if (l == layout.reaches.size()) {
            const QTextLine line = layout.layout.lineAt(l);
            QList<QRectF> inks;
            for (const QGlyphRun &run : line.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
                    const QRectF ink = raw.boundingRect(indexes[i]);
                    if (!ink.isEmpty())
                        inks.append(ink.translated(positions[i]));
                }
            }
            if (decorated) {
                QRectF reach = line.naturalTextRect();
                for (const QRectF &ink : std::as_const(inks))
                    reach |= ink;
                inks = {reach};
            }
            layout.reaches.append({line.y(), bandsOf(inks)});
        }
        const Layout::Reach &line = layout.reaches.at(l);
        if (line.top >= boxes.first().height())
            break;
        // The bands in whole pixels of the box, meeting without
        // overlapping: a row both would hold goes to the middle band, which
        // reaches across wherever the others do.
        rects.clear();
        int from = std::numeric_limits<int>::min();
        qsizetype before = 0; // the first rectangle of the band before
        for (const InkBand &band : line.bands) {
            const double top = std::clamp(band.top + least.y(), box.top(), box.bottom());
            const double bottom = std::clamp(band.bottom + most.y(), box.top(), box.bottom());
            int y0 = int(std::floor(top));
            const int y1 = int(std::ceil(bottom));
            if (y0 < from) {
                if (band.middle) {
                    for (qsizetype i = before; i < rects.size(); ++i)
                        rects[i].setBottom(y0 - 1);
                    rects.removeIf([](const QRect &r) { return r.isEmpty(); });
                } else {
                    y0 = from;
                }
            }
            if (y1 <= y0)
                continue;
            from = y1;
            const qsizetype first = rects.size();
            before = first;
            for (const auto &[left, right] : band.across) {
                const int x0 = int(std::floor(std::max(left + least.x(), box.left())));
                const int x1 = int(std::ceil(std::min(right + most.x(), box.right())));
                if (x1 <= x0)
                    continue;
                if (rects.size() > first && x0 <= rects.last().right() + 1) {
                    rects.last().setRight(std::max(rects.last().right(), x1 - 1));
                    continue;
                }
                rects.append(QRect(x0, y0, x1 - x0, y1 - y0));
            }
        }
        if (rects.isEmpty())
            continue;
        QRegion lineArea;
        lineArea.setRects(rects.constData(), int(rects.size()));
        area += lineArea;
    }
    return area;
}

void LabelPainter::draw(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                        std::int16_t alignment, const QColor &color, QPaintDevice *device)
{
    Layout &layout = layoutFor(text, font, box.width(), alignment, device);
    cover(layout, QRectF(QPointF(0, 0), box.size()));
    painter.save();
    painter.setClipRect(box);
    if (fillsOutlines(painter, layout)) {
        // As Qt fills a text's outlines: the pen's colour, antialiased when
        // text is and the font allows it, the glyphs placed in 1/64 pixel
        // steps (for a label at a position of zero or more).
        painter.setRenderHint(QPainter::Antialiasing,
                              painter.testRenderHint(QPainter::Antialiasing)
                                  || (painter.testRenderHint(QPainter::TextAntialiasing)
                                      && !(font.styleStrategy() & QFont::NoAntialias)));
        const QPointF at(toGlyphGrid(box.left()), toGlyphGrid(box.top()));
        if (!drawMasks(painter, layout, at, color, box)) {
            // What the painter draws comes over the labels drawn before.
            layPending();
            if (!layout.outlined)
                outline(layout);
            painter.translate(at);
            const QBrush brush(color);
            for (const Layout::Piece &piece : std::as_const(layout.pieces))
                painter.fillPath(piece.outline.path, brush);
        }
    } else {
        layPending();
        painter.setPen(color);
        layout.layout.draw(&painter, box.topLeft());
    }
    painter.restore();
}

} // namespace outline::lib
