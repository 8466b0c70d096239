#include "labelpainter.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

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
        runs = layout.glyphRuns();
        // Qt draws the lines of a decorated font itself.
        decorated = f.underline() || f.overline() || f.strikeOut();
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
    QList<QGlyphRun> runs;
    bool decorated = false;
};

LabelPainter::LabelPainter() = default;
LabelPainter::~LabelPainter() = default;

const LabelPainter::Layout &LabelPainter::layoutFor(const QString &text, const QFont &font, double widthPx,
                                                    std::int16_t alignment, QPaintDevice *device)
{
    if (!m_layout || !m_layout->matches(text, font, widthPx, alignment, device))
        m_layout = std::make_unique<Layout>(text, font, widthPx, alignment, device);
    return *m_layout;
}

const LabelPainter::Glyph &LabelPainter::glyph(const QRawFont &font, quint32 index)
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
    return *m_glyphs.insert(key, g);
}

bool LabelPainter::fillsOutlines(const QPainter &painter, const Layout &layout)
{
    if (layout.decorated || layout.runs.isEmpty())
        return false;
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return false;
    const double scale = std::fabs(device.determinant());
    for (const QGlyphRun &run : layout.runs) {
        const QRawFont font = run.rawFont();
        const double px = font.pixelSize();
        if (px * px * scale <= largestCachedGlyphSquared())
            return false;
        const QList<quint32> indexes = run.glyphIndexes();
        for (quint32 index : indexes)
            if (!glyph(font, index).drawable)
                return false;
    }
    return true;
}

void LabelPainter::draw(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                        std::int16_t alignment, const QColor &color, QPaintDevice *device)
{
    const Layout &layout = layoutFor(text, font, box.width(), alignment, device);
    painter.save();
    painter.setClipRect(box);
    if (fillsOutlines(painter, layout)) {
        // As Qt fills a text's outlines: the pen's colour, antialiased when
        // text is and the font allows it.
        painter.setRenderHint(QPainter::Antialiasing,
                              painter.testRenderHint(QPainter::Antialiasing)
                                  || (painter.testRenderHint(QPainter::TextAntialiasing)
                                      && !(font.styleStrategy() & QFont::NoAntialias)));
        const QBrush brush(color);
        const QPointF origin = box.topLeft();
        for (const QGlyphRun &run : layout.runs) {
            const QRawFont rawFont = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                const QPainterPath &outline = glyph(rawFont, indexes[i]).outline;
                if (outline.isEmpty())
                    continue;
                const QPointF at(toGlyphGrid(origin.x() + positions[i].x()),
                                 toGlyphGrid(origin.y() + positions[i].y()));
                painter.fillPath(outline.translated(at), brush);
            }
        }
    } else {
        painter.setPen(color);
        layout.layout.draw(&painter, box.topLeft());
    }
    painter.restore();
}

} // namespace outline::lib
