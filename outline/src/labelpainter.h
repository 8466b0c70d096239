#pragma once
// Draws the text of the control's inner labels.
//
// Qt draws letters too large for its glyph cache by filling one path made of
// every glyph of a line; for a screenful of large letters that costs
// milliseconds per copy, and the control draws its text up to five times.
// The painter here keeps each glyph's outline and fills the glyphs one by
// one where Qt would put them, which gives the same pixels at a fraction of
// the cost. Text that Qt draws from its glyph cache, and anything the
// outlines cannot show (decorated fonts, bitmap glyphs, skewed painters), Qt
// draws itself as before.
//
// Only the glyphs that stand in the label's box are filled: a text of
// thousands of lines, or a word far wider than the box, clipped to what the
// box shows costs only that.
//
// The layout of the last text drawn is kept as well: the five labels show
// the same text, so it is laid out once. Where the glyphs share no pixel,
// their outlines are filled once into a mask for each position of the text
// within a pixel and each copy is laid from it in its colour, with the same
// pixels: the copies, and every repaint of the same text, fill no outline
// again.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QPoint>
#include <QRectF>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>

class QColor;
class QPaintDevice;
class QPointF;
class QPainter;
class QRectF;
class QTextLayout;

namespace outline::lib {

// Lays out `layout` word-wrapped at `widthPx` with the label's alignment (0
// left, 1 right, 2 centred); returns the height in pixels.
double layoutLabelText(QTextLayout &layout, double widthPx, std::int16_t alignment);

class LabelPainter
{
public:
    LabelPainter();
    ~LabelPainter();
    LabelPainter(const LabelPainter &) = delete;
    LabelPainter &operator=(const LabelPainter &) = delete;

    // Draws `text` (already in display form) in `font` and `color`, laid out
    // in `box` (pixels) and clipped to it, on `painter`, which paints on
    // `device`.
    void draw(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
              std::int16_t alignment, const QColor &color, QPaintDevice *device);

    // A text's outlines filled on a clear coverage image (a byte a pixel),
    // by where the text stands within a pixel (in 1/64 pixel steps); and
    // the text in each colour drawn. Made
    // when the text's glyph pieces share no pixel with each other (else a
    // pixel two of them cover is not what filling them one after the other
    // gives it).
    struct MaskSet
    {
        struct Mask
        {
            QPoint topLeft;                // of the image, for the text at (0, 0)
            QImage coverage;               // Format_Alpha8
            QHash<QRgb, QImage> coloured;  // the colour times the coverage
        };
        QRectF shown;                      // the part of the text (at (0, 0)) they cover
        bool checked = false;
        bool maskable = false;
        QRectF inkBounds;                  // of every piece, for the text at (0, 0)
        QHash<QPair<int, int>, Mask> masks;
    };

private:
    struct Layout;
    struct Glyph
    {
        QPainterPath outline;
        bool drawable = true; // false: a glyph with ink but no outline
    };
    struct GlyphKey
    {
        QRawFont font;
        quint32 index = 0;
        bool operator==(const GlyphKey &o) const { return index == o.index && font == o.font; }
    };
    friend size_t qHash(const GlyphKey &key, size_t seed) { return qHashMulti(seed, key.font, key.index); }

    Layout &layoutFor(const QString &text, const QFont &font, double widthPx, std::int16_t alignment,
                      QPaintDevice *device);
    Glyph glyph(const QRawFont &font, quint32 index);
    void outline(Layout &layout);
    void cover(Layout &layout, const QRectF &shown);
    bool fillsOutlines(const QPainter &painter, Layout &layout);
    bool drawMask(QPainter &painter, Layout &layout, const QPointF &at, const QColor &color);

    std::unique_ptr<Layout> m_layout;
    QHash<GlyphKey, Glyph> m_glyphs;
};

} // namespace outline::lib
