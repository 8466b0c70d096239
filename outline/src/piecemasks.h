#pragma once
// The coverage of a text's glyph pieces, kept across paints, labels and
// controls.
//
// A piece is one glyph, or the glyphs of a line that come close enough to
// share a pixel (filled together, as Qt fills a line). Its coverage depends
// on its outline exactly as it stands in the text (Qt flattens curves where
// they stand, so the same glyph elsewhere may cover a pixel a little
// differently, and a font's outlines follow its hinting at the time) and on
// where the text stands within a pixel (1/64 pixel steps); masks are kept
// by both. So the piece's mask, filled once, serves every copy of the text
// at that place within a pixel, every repaint, the same page shown again
// (after a page step back, or at the next Display) and a control made
// anew. Only the coverage is kept, a byte a pixel: MaskColour lays it in a
// colour where it is drawn. The least recently used masks go when the kept
// ones pass a budget of bytes (for the process's masks, two pages and more
// on its largest screen).
//
// The masks are kept, looked up and let go on the thread that paints (the
// GUI thread) only; prepare() shares out the filling of new masks but
// keeps them itself, after the helpers are done.
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPoint>

#include <array>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace outline::lib {

class PieceMasks
{
public:
    // The process's one set of kept masks, its budget fitted to the
    // screens there were when it was first used.
    static PieceMasks &instance();

    explicit PieceMasks(qsizetype budgetBytes);

    // A piece's outline as the masks know it: `hash` of its every point.
    struct Outline
    {
        QPainterPath path; // placed in the text
        size_t hash = 0;
        QRectF ink;        // its bounds
        // Made by one call of outline(): the copies of an outline (a
        // layout's piece, the keys of its masks) are equal without
        // comparing their points.
        quint64 id = 0;
    };
    static Outline outline(const QPainterPath &path);

    // Fills the masks of `pieces` (for the text `frac` 1/64 pixels into a
    // pixel) that are not kept, several at a time on the processor's cores.
    void prepare(const QList<const Outline *> &pieces, QPoint frac);

    // The coverage of the piece `piece` for the text standing `frac` 1/64
    // pixels into a pixel (Format_Alpha8). `topLeft` is where the mask goes
    // for the text at (0, 0) of that pixel. The mask is filled when it is
    // not kept. Valid until the next call.
    const QImage &mask(const Outline &piece, QPoint frac, QPoint *topLeft);

    // Fits the budget to the screens there are now (a projector plugged in
    // or out); masks beyond it go.
    void fitScreens();

    qsizetype budget() const { return m_budget; }
    qsizetype bytes() const { return m_bytes; }
    qsizetype count() const { return qsizetype(m_masks.size()); }
    void clear();

private:
    struct Key
    {
        Outline piece;
        QPoint frac;
        bool operator==(const Key &o) const;
    };
    struct KeyHash
    {
        size_t operator()(const Key &key) const;
    };
    struct Entry
    {
        QPoint topLeft;  // of the images, for the text at (0, 0) of its pixel
        QImage coverage; // Format_Alpha8: a byte a pixel
        qsizetype bytes = 0;
        std::list<Key>::iterator use; // its place in m_uses
    };

    Entry &entry(const Outline &piece, QPoint frac);
    Entry &keep(const Key &key, QImage coverage, QPoint topLeft);
    void trim();

    qsizetype m_budget;
    qsizetype m_bytes = 0;
    std::unordered_map<Key, Entry, KeyHash> m_masks; // entries stay where they are
    std::list<Key> m_uses;                           // most recently used first
};

// A mask laid in one opaque colour as the painter fills a path in it with
// antialiasing: a pixel of coverage c gets the colour times c (rounded as
// the painter rounds it, two channels at a time), laid over what is there.
class MaskColour
{
public:
    explicit MaskColour(QRgb rgb);

    // The colour times the coverage of `mask`, premultiplied, in an image
    // over `scratch` (valid while `scratch` is neither changed nor
    // destroyed), for a painter to draw.
    QImage coloured(const QImage &mask, std::vector<QRgb> &scratch) const;

    // Lays `mask` with its top left at `at` on the pixels at `bits` (an
    // image of Format_RGB32 or Format_ARGB32_Premultiplied, `bytesPerLine`
    // a row), within which it lies whole: the pixels the painter gives
    // drawing coloured() there, without making that image.
    void lay(const QImage &mask, uchar *bits, qsizetype bytesPerLine, QPoint at) const;
    // The same for the mask's rows from `firstRow` up to `endRow` alone.
    void lay(const QImage &mask, uchar *bits, qsizetype bytesPerLine, QPoint at, int firstRow, int endRow) const;

    // Whether lay() blends eight pixels at a time with the processor's
    // wider vector instructions: on where the processor has them. Tests
    // lay both ways; false when it cannot be set on.
    static bool setWideLaying(bool on);

private:
    QRgb m_rgb;
    std::array<QRgb, 256> m_byCoverage;
};

// A mask to lay on the pixels in `colour`, with its top left at `at` there.
struct PlacedMask
{
    QImage mask;
    QPoint at;
    const MaskColour *colour = nullptr;
};

// Lays `pieces` on the pixels at `bits` one after the other, each in its
// colour, as lay() lays each (every one lying whole within the image).
// Where there is much to lay, the image's rows are shared out in bands
// among the processor's cores (up to four; none on fewer than three): each
// band lays every piece that reaches it, in their order, on its own rows
// alone, so the pixels are those of laying them one by one. Returns when
// all are laid. `bands` above 0 sets how many bands there are at most,
// whatever the work and the cores.
void layPlaced(const std::vector<PlacedMask> &pieces, uchar *bits, qsizetype bytesPerLine, int bands = 0);

} // namespace outline::lib
