// The coverage masks kept for the glyph pieces of large text: what stays
// within the budget, that a mask made again after it went gives the same
// pixels, and that a mask laid in a colour gives the pixels the painter
// gives filling the piece.
#include "piecemasks.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <QThread>

#include <cmath>

using outline::lib::PieceMasks;

namespace {

// A glyph-like piece: a ring of `radius` pixels at `at`.
PieceMasks::Outline ring(QPointF at, double radius = 20)
{
    QPainterPath path;
    path.addEllipse(at, radius, radius);
    path.addEllipse(at, radius / 2, radius / 2);
    path.setFillRule(Qt::WindingFill);
    return PieceMasks::outline(path);
}

// The image of `piece` in `rgb`, and whether it is the one kept earlier
// (`cacheKey`, when given).
struct Shown
{
    QImage image;
    QPoint topLeft;
    qint64 key = 0;
};

Shown show(PieceMasks &masks, const PieceMasks::Outline &piece, QPoint frac = {}, QRgb rgb = qRgb(255, 0, 0))
{
    Shown s;
    const QImage &mask = masks.mask(piece, frac, &s.topLeft);
    std::vector<QRgb> scratch;
    s.image = outline::lib::MaskColour(rgb).coloured(mask, scratch).copy(); // a picture of the pixels, kept apart
    s.key = mask.cacheKey();
    return s;
}

// The glyphs of `text` in DejaVu Sans Bold of `pixels` pixels, each a
// piece, placed on a line for the text at (0, 0).
QList<PieceMasks::Outline> glyphPieces(const QString &text, double pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(pixels));
    font.setWeight(QFont::Bold);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> indexes = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    QList<PieceMasks::Outline> pieces;
    QPointF pen(0, raw.ascent());
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        QPainterPath path = raw.pathForGlyph(indexes[i]).translated(pen);
        path.setFillRule(Qt::WindingFill);
        if (!path.isEmpty())
            pieces << PieceMasks::outline(path);
        pen += advances[i];
    }
    return pieces;
}

// A background: one colour, or a picture whose every pixel differs from
// its neighbours (translucent where `alpha` is below 255, premultiplied).
QImage background(QImage::Format format, bool picture, int alpha)
{
    QImage image(460, 200, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = picture ? QColor((x * 7 + y * 3) & 255, (x * y) & 255, (x ^ y) & 255, alpha)
                                     : QColor(20, 40, 90, alpha);
            image.setPixel(x, y, qPremultiply(c.rgba()));
        }
    return image;
}

} // namespace

class TstPieceMasks : public QObject
{
    Q_OBJECT
private slots:
    // With room for about three pieces, the pieces used last stay and the
    // others go, so the kept bytes stay within the budget; a piece used
    // again moves to the front and outlives those used after it once.
    void leastRecentlyUsedGo()
    {
        // The bytes of one piece: its mask.
        qsizetype one = 0;
        {
            PieceMasks probe(1 << 30);
            show(probe, ring({30, 30}));
            one = probe.bytes();
        }
        QVERIFY(one > 0);
        PieceMasks masks(3 * one + one / 2);
        QList<PieceMasks::Outline> pieces;
        for (int i = 0; i < 6; ++i)
            pieces << ring({30.0 + 50 * i, 30});

        QList<qint64> keys;
        for (int i = 0; i < 3; ++i)
            keys << show(masks, pieces[i]).key;
        QCOMPARE(masks.count(), 3);
        QCOMPARE(show(masks, pieces[0]).key, keys[0]); // kept, now the most recent
        show(masks, pieces[3]);                         // the least recent (1) goes
        QVERIFY(masks.bytes() <= masks.budget());
        QCOMPARE(masks.count(), 3);
        QCOMPARE(show(masks, pieces[0]).key, keys[0]);
        QCOMPARE(show(masks, pieces[2]).key, keys[2]);
        QVERIFY(show(masks, pieces[1]).key != keys[1]); // made again
        // Many more pieces than the budget holds: never past it.
        for (int round = 0; round < 3; ++round)
            for (const PieceMasks::Outline &piece : std::as_const(pieces)) {
                show(masks, piece);
                QVERIFY(masks.bytes() <= masks.budget());
            }
    }

    // A piece shown after its mask went has the very pixels it had, in
    // each colour and at each place within a pixel; colours and places
    // are kept apart.
    void madeAgainLooksTheSame_data()
    {
        QTest::addColumn<QPoint>("frac");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("whole pixel, red") << QPoint(0, 0) << qRgb(255, 0, 0);
        QTest::newRow("a quarter in, white") << QPoint(16, 16) << qRgb(255, 255, 255);
        QTest::newRow("odd place, grey-blue") << QPoint(37, 5) << qRgb(40, 90, 200);
    }
    void madeAgainLooksTheSame()
    {
        QFETCH(QPoint, frac);
        QFETCH(QRgb, rgb);
        const PieceMasks::Outline piece = ring({40.3, 41.7}, 25);
        PieceMasks fresh(1 << 30);
        const Shown first = show(fresh, piece, frac, rgb);

        // A budget of one piece: every other piece pushes it out.
        PieceMasks masks(1);
        show(masks, piece, frac, rgb);
        show(masks, ring({140, 40}, 25), frac, rgb);
        QCOMPARE(masks.count(), 1);
        const Shown again = show(masks, piece, frac, rgb);
        QCOMPARE(again.topLeft, first.topLeft);
        QCOMPARE(again.image, first.image);

        // The other colour and the other place are other images.
        QVERIFY(show(masks, piece, frac, qRgb(0, 128, 0)).image != first.image);
        const QPoint otherFrac((frac.x() + 32) % 64, frac.y());
        const Shown moved = show(masks, piece, otherFrac, rgb);
        QVERIFY(moved.image != first.image || moved.topLeft != first.topLeft);
        // And the first colour at the first place is still as it was.
        QCOMPARE(show(masks, piece, frac, rgb).image, first.image);
    }

    // A piece's mask is found again for the same outline, for an outline
    // made anew from the same points (the page laid out again), and not
    // for one with a point moved by a 1/64 pixel.
    void foundForTheSameOutline_data()
    {
        QTest::addColumn<int>("lookup"); // 0 the same outline, 1 made anew, 2 a point moved
        QTest::addColumn<bool>("found");
        QTest::newRow("the same outline") << 0 << true;
        QTest::newRow("made anew from the same points") << 1 << true;
        QTest::newRow("a point moved") << 2 << false;
    }
    void foundForTheSameOutline()
    {
        QFETCH(int, lookup);
        QFETCH(bool, found);
        QPainterPath path = ring({40.3, 41.7}, 25).path;
        const PieceMasks::Outline piece = PieceMasks::outline(path);
        PieceMasks masks(1 << 30);
        const Shown first = show(masks, piece);
        if (lookup == 2)
            path.setElementPositionAt(3, path.elementAt(3).x + 1 / 64.0, path.elementAt(3).y);
        const PieceMasks::Outline other = lookup == 0 ? piece : PieceMasks::outline(path);
        const Shown again = show(masks, other);
        QCOMPARE(again.key == first.key, found);
        QCOMPARE(masks.count(), found ? 1 : 2);
    }

    // Masks prepared for a page that does not fit the budget: each piece
    // is still shown with its own pixels.
    void pageLargerThanTheBudget()
    {
        QList<PieceMasks::Outline> pieces;
        for (int i = 0; i < 8; ++i)
            pieces << ring({30.0 + 60 * i, 30.5 + i}, 22);
        PieceMasks fresh(1 << 30);
        QList<QImage> expected;
        for (const PieceMasks::Outline &piece : std::as_const(pieces))
            expected << show(fresh, piece).image;

        PieceMasks masks(2 * 1024);
        QList<const PieceMasks::Outline *> page;
        for (const PieceMasks::Outline &piece : std::as_const(pieces))
            page << &piece;
        masks.prepare(page, QPoint());
        for (int i = 0; i < pieces.size(); ++i)
            QCOMPARE(show(masks, pieces[i]).image, expected[i]);
    }

    // Text in front of copies of itself (an outline: four copies around it
    // in the back colour; a shadow: one copy down and right), as the label
    // painter draws it from the masks: each piece laid on the pixels, and
    // each piece in its colour drawn by the painter, give the very pixels
    // the painter gives filling the pieces' outlines there, on a plain
    // colour and on a picture, at whole and part-pixel places.
    void laidAsThePainterFills_data()
    {
        QTest::addColumn<int>("copies"); // 1 plain, 2 shadowed, 5 outlined
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QRgb>("fore");
        QTest::addColumn<QRgb>("back");
        const int rgb32 = QImage::Format_RGB32;
        const int premultiplied = QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("plain, white on blue") << 1 << 0.0 << false << rgb32 << 255 << qRgb(255, 255, 255) << 0u;
        QTest::newRow("plain, yellow on a picture") << 1 << 0.0 << true << rgb32 << 255 << qRgb(255, 230, 0) << 0u;
        QTest::newRow("shadowed, white, black shadow, picture")
            << 2 << 3.0 << true << rgb32 << 255 << qRgb(255, 255, 255) << qRgb(0, 0, 0);
        QTest::newRow("shadowed, part-pixel offset, plain")
            << 2 << 8 / 3.0 << false << premultiplied << 255 << qRgb(250, 200, 30) << qRgb(60, 60, 60);
        QTest::newRow("outlined, red, blue outline, plain")
            << 5 << 3.0 << false << rgb32 << 255 << qRgb(255, 0, 0) << qRgb(0, 0, 255);
        QTest::newRow("outlined, part-pixel offset, picture")
            << 5 << 8 / 3.0 << true << premultiplied << 255 << qRgb(17, 201, 99) << qRgb(240, 240, 239);
        QTest::newRow("outlined, translucent picture")
            << 5 << 3.0 << true << premultiplied << 140 << qRgb(1, 2, 254) << qRgb(128, 127, 129);
    }
    void laidAsThePainterFills()
    {
        QFETCH(int, copies);
        QFETCH(double, offset);
        QFETCH(bool, picture);
        QFETCH(int, format);
        QFETCH(int, alpha);
        QFETCH(QRgb, fore);
        QFETCH(QRgb, back);
        const QList<PieceMasks::Outline> pieces = glyphPieces(QStringLiteral("Wg&Ry"), 90);
        QVERIFY(pieces.size() == 5);
        const double d = std::trunc(offset * 64) / 64; // on the 1/64 grid, as text is placed
        const QPointF text(20 + 17 / 64.0, 30 + 5 / 64.0);
        // Back to front, as the control draws its labels.
        QList<QPair<QPointF, QRgb>> draws;
        if (copies == 5)
            draws = {{{0, 0}, back}, {{2 * d, 2 * d}, back}, {{2 * d, 0}, back}, {{0, 2 * d}, back}, {{d, d}, fore}};
        else if (copies == 2)
            draws = {{{d, d}, back}, {{0, 0}, fore}};
        else
            draws = {{{0, 0}, fore}};

        const QImage start = background(QImage::Format(format), picture, alpha);
        // Laid eight pixels at a time with the wider vector instructions
        // (where the processor has them) and four at a time.
        QImage laid = start, laidNarrow = start, drawn = start, filled = start;
        const bool wide = outline::lib::MaskColour::setWideLaying(true);
        PieceMasks masks(1 << 30);
        std::vector<QRgb> scratch;
        QPainter drawing(&drawn);
        QPainter filling(&filled);
        filling.setRenderHint(QPainter::Antialiasing);
        for (const auto &[shift, rgb] : draws) {
            const QPointF at = text + shift;
            const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
            const QPoint frac(int(std::lround((at.x() - whole.x()) * 64)), int(std::lround((at.y() - whole.y()) * 64)));
            const outline::lib::MaskColour colour(rgb);
            for (const PieceMasks::Outline &piece : pieces) {
                QPoint topLeft;
                const QImage &mask = masks.mask(piece, frac, &topLeft);
                QVERIFY(laid.rect().contains(QRect(whole + topLeft, mask.size())));
                colour.lay(mask, laid.bits(), laid.bytesPerLine(), whole + topLeft);
                outline::lib::MaskColour::setWideLaying(false);
                colour.lay(mask, laidNarrow.bits(), laidNarrow.bytesPerLine(), whole + topLeft);
                outline::lib::MaskColour::setWideLaying(wide);
                drawing.drawImage(whole + topLeft, colour.coloured(mask, scratch));
                filling.fillPath(piece.path.translated(at), QColor(rgb));
            }
        }
        drawing.end();
        filling.end();
        QVERIFY(laid != start);
        QCOMPARE(laid, drawn);
        QCOMPARE(laid, filled);
        QCOMPARE(laidNarrow, filled);
    }

    // Many pieces laid together (the image's rows shared out in bands among
    // the processor's cores) give the pixels of laying them one by one in
    // their order, each in its own colour (the lines in turn in two, as an
    // outlined text's copies and the text): pieces cut by a band's edge,
    // and pieces over each other (lines closer than their letters' height),
    // where the order shows.
    void laidTogetherAsOneByOne_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("lineGap"); // from one line's top to the next's, in pixels
        QTest::newRow("one line") << 1 << 0.0;
        QTest::newRow("lines apart") << 4 << 190.0;
        QTest::newRow("lines over each other") << 5 << 79.5;
    }
    void laidTogetherAsOneByOne()
    {
        QFETCH(int, lines);
        QFETCH(double, lineGap);
        const QList<PieceMasks::Outline> line = glyphPieces(QStringLiteral("Wg&RyQjMWB"), 150);
        PieceMasks masks(1 << 30);
        const QImage start = background(QImage::Format_ARGB32_Premultiplied, true, 200).scaled(1500, 1000);
        QImage oneByOne = start;
        const outline::lib::MaskColour colours[2] = {outline::lib::MaskColour(qRgb(250, 120, 10)),
                                                     outline::lib::MaskColour(qRgb(20, 40, 230))};
        std::vector<outline::lib::PlacedMask> placed;
        qsizetype work = 0;
        for (int l = 0; l < lines; ++l) {
            const QPoint at(3 + 5 * l, 4 + int(l * lineGap));
            for (const PieceMasks::Outline &piece : line) {
                QPoint topLeft;
                const QImage mask = masks.mask(piece, QPoint(l * 13 % 64, l * 29 % 64), &topLeft);
                QVERIFY(start.rect().contains(QRect(at + topLeft, mask.size())));
                const outline::lib::MaskColour &colour = colours[l % 2];
                placed.push_back({mask, at + topLeft, &colour});
                colour.lay(mask, oneByOne.bits(), oneByOne.bytesPerLine(), at + topLeft);
                work += qsizetype(mask.width()) * mask.height();
            }
        }
        QVERIFY2(work > 96 * 1024, "enough to share out");
        QVERIFY(oneByOne != start);
        // As many bands as the cores give, and two to four bands on any
        // machine (a machine of fewer than three cores lays one by one).
        for (const int bands : {0, 2, 3, 4}) {
            QImage together = start;
            outline::lib::layPlaced(placed, together.bits(), together.bytesPerLine(), bands);
            QVERIFY2(together == oneByOne, qPrintable(QStringLiteral("%1 bands").arg(bands)));
            // Nothing to lay leaves the pixels as they are.
            outline::lib::layPlaced({}, together.bits(), together.bytesPerLine(), bands);
            QVERIFY(together == oneByOne);
        }
    }
};

QTEST_MAIN(TstPieceMasks)
#include "tst_piecemasks.moc"
