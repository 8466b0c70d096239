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
// the same text, so it is laid out once (and a few of the latest layouts
// are kept for every control of the process). Each glyph piece is laid from its
// mask (kept by PieceMasks) in the label's colour, with the same pixels as
// filling its outline there: the copies, every repaint of the same text, a
// later page with the same glyphs at the same places within a pixel and a
// control made anew fill no outline again. On an image the painter
// paints, the masks are laid on its pixels directly.
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>

class QColor;
class QPaintDevice;
class QPointF;
class QRegion;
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

    // The pixels draw() may paint for the same text in the same box: each
    // line's letters (their ink, and what Qt lays from its glyph cache
    // around it) and, in a decorated font, the line itself, within the box.
    QRegion textArea(const QRectF &box, const QString &text, const QFont &font, std::int16_t alignment,
                     QPaintDevice *device);
    // The same for the text drawn in each of `boxes`, all of one size (the
    // copies of an outlined text a few pixels apart), held by as few
    // rectangles as the text in one box: each line's bands reach as far as
    // the boxes together.
    QRegion textArea(const QList<QRectF> &boxes, const QString &text, const QFont &font, std::int16_t alignment,
                     QPaintDevice *device);

    // While one lives, the masks of the labels drawn are laid on the pixels
    // together when it ends, rather than label by label: an outlined text
    // (four copies and the text) is laid in one go, its rows shared out
    // once among the processor's cores. Anything the painter draws itself
    // waits for what was drawn before it, so the pixels are those of
    // drawing label by label. It must end while the painter still paints.
    class Together
    {
    public:
        explicit Together(LabelPainter &painter);
        ~Together();
        Together(const Together &) = delete;
        Together &operator=(const Together &) = delete;

    private:
        LabelPainter &m_painter;
    };

private:
    struct Pending;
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
    bool drawMasks(QPainter &painter, Layout &layout, const QPointF &at, const QColor &color, const QRectF &box);
    // Lays the masks drawn and not yet laid.
    void layPending();

    // The layout drawn last. Layouts are kept for the process, a few of
    // the latest: a page laid out ahead off the screen by another control
    // (the next page, made ready while the page before is read) is drawn
    // from the same layout and outlines when it comes on the screen.
    std::shared_ptr<Layout> m_layout;
    QHash<GlyphKey, Glyph> m_glyphs;
    std::unique_ptr<Pending> m_pending; // the masks drawn, to be laid
    int m_together = 0;                 // the Together that live
};

} // namespace outline::lib
