#include "labelpainter.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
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

// Beyond this many outlines the kept ones are dropped.
constexpr qsizetype kMaxGlyphs = 4096;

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
    // coverage. Placed for the text at (0, 0).
    QList<QPainterPath> pieces;

    // The masks of the text (see MaskSet), shared with the next painter that
    // lays out the same text while they are the last ones drawn; such a
    // layout knows its glyphs have outlines before it makes them.
    std::shared_ptr<MaskSet> maskSet = std::make_shared<MaskSet>();
    bool knownDrawable = false;
};

namespace {

// The masks last drawn and the text they are of: a projection made anew
// for the same text (after its window was closed) draws from them.
struct KeptMasks
{
    QString text;
    QFont font;
    double widthPx = -1;
    std::int16_t alignment = 0;
    int dpiX = 0;
    int dpiY = 0;
    std::shared_ptr<LabelPainter::MaskSet> set;
};

KeptMasks &keptMasks()
{
    static KeptMasks kept;
    return kept;
}

} // namespace

LabelPainter::LabelPainter() = default;
LabelPainter::~LabelPainter() = default;

LabelPainter::Layout &LabelPainter::layoutFor(const QString &text, const QFont &font, double widthPx,
                                              std::int16_t alignment, QPaintDevice *device)
{
    if (!m_layout || !m_layout->matches(text, font, widthPx, alignment, device)) {
        m_layout = std::make_unique<Layout>(text, font, widthPx, alignment, device);
        const KeptMasks &kept = keptMasks();
        if (kept.set && m_layout->matches(kept.text, kept.font, kept.widthPx, kept.alignment, device)
            && kept.dpiX == m_layout->dpiX && kept.dpiY == m_layout->dpiY) {
            m_layout->maskSet = kept.set;
            m_layout->knownDrawable = true;
        }
    }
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
    if (layout.maskSet->shown.isEmpty() || !layout.maskSet->shown.contains(layout.shown)) {
        layout.maskSet = std::make_shared<MaskSet>();
        layout.maskSet->shown = layout.shown;
        layout.knownDrawable = false;
    }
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
            layout.pieces.append(piece.path);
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
    if (!layout.outlined && !layout.knownDrawable)
        outline(layout);
    return layout.outlined ? layout.drawable : layout.knownDrawable;
}

// The pieces filled once into a mask and put on the painter in the label's
// colour: the same pixels as filling them there (a pixel of coverage c gets
// the colour times c, laid over what is there), without filling the
// outlines again for each copy of the text or each paint. Only on a painter
// that moves by whole pixels, lays colours over and draws them whole;
// false elsewhere, and the caller fills the pieces itself.
bool LabelPainter::drawMask(QPainter &painter, Layout &layout, const QPointF &at, const QColor &color)
{
    if (!painter.worldTransform().isIdentity() || painter.deviceTransform().type() > QTransform::TxTranslate
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
        || color.alpha() != 255 || !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const QPointF device = painter.deviceTransform().map(QPointF(0, 0));
    if (device != QPointF(std::round(device.x()), std::round(device.y())))
        return false;
    MaskSet &set = *layout.maskSet;
    if (!set.checked) {
        if (!layout.outlined)
            outline(layout);
        set.checked = true;
        QList<QRectF> reach;
        for (const QPainterPath &piece : std::as_const(layout.pieces)) {
            const QRectF r = piece.boundingRect().adjusted(-0.51, -0.51, 0.51, 0.51);
            for (const QRectF &other : std::as_const(reach))
                if (other.intersects(r))
                    return false;
            reach.append(r);
            set.inkBounds |= r;
        }
        set.maskable = layout.drawable && !layout.pieces.isEmpty();
    }
    if (!set.maskable)
        return false;
    // Where the text stands: whole pixels, and the rest in 1/64 steps.
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const QPointF part = at - QPointF(whole);
    const QPair<int, int> key(int(std::lround(part.x() * 64)), int(std::lround(part.y() * 64)));
    auto it = set.masks.find(key);
    if (it == set.masks.end()) {
        if (!layout.outlined)
            outline(layout);
        if (!layout.drawable)
            return false;
        const QRect bounds = set.inkBounds.translated(part).toAlignedRect();
        // One byte of coverage a pixel.
        QImage mask(bounds.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(part - QPointF(bounds.topLeft()));
        const QBrush ink(Qt::black);
        for (const QPainterPath &piece : std::as_const(layout.pieces))
            p.fillPath(piece, ink);
        p.end();
        it = set.masks.insert(key, {bounds.topLeft(), mask, {}});
    }
    const QRgb rgb = color.rgba();
    auto done = it->coloured.constFind(rgb);
    if (done == it->coloured.cend()) {
        const QImage &mask = it->coverage;
        // The colour times each pixel's coverage, rounded as the painter
        // rounds it when it fills (two channels at a time, as it does).
        const uint rb = rgb & 0x00ff00ff;
        const uint ag = (rgb >> 8) & 0x00ff00ff;
        const auto times = [](uint pair, uint c) {
            const uint t = pair * c;
            return ((t + ((t >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
        };
        QImage coloured(mask.size(), QImage::Format_ARGB32_Premultiplied);
        const int width = mask.width();
        const int height = mask.height();
        for (int y = 0; y < height; ++y) {
            const uchar *in = mask.constScanLine(y);
            QRgb *out = reinterpret_cast<QRgb *>(coloured.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint c = in[x];
                out[x] = times(rb, c) | (times(ag, c) << 8);
            }
        }
        done = it->coloured.insert(rgb, coloured);
    }
    painter.drawImage(QPointF(whole + it->topLeft), *done);
    KeptMasks &kept = keptMasks();
    if (kept.set != layout.maskSet)
        kept = {layout.text, layout.font, layout.widthPx, layout.alignment, layout.dpiX, layout.dpiY, layout.maskSet};
    return true;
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
        if (!drawMask(painter, layout, at, color)) {
            if (!layout.outlined)
                outline(layout);
            painter.translate(at);
            const QBrush brush(color);
            for (const QPainterPath &piece : std::as_const(layout.pieces))
                painter.fillPath(piece, brush);
        }
    } else {
        painter.setPen(color);
        layout.layout.draw(&painter, box.topLeft());
    }
    painter.restore();
}

} // namespace outline::lib
