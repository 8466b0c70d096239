// The coverage masks kept for the glyph pieces of large text: what stays
// within the budget, and that a mask made again after it went gives the
// same pixels.
#include "piecemasks.h"

#include <QPainterPath>
#include <QTest>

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
    const QImage &image = masks.coloured(piece, frac, rgb, &s.topLeft);
    s.image = image.copy(); // a picture of the pixels, kept apart
    s.key = image.cacheKey();
    return s;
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
        // The bytes of one piece: its mask and one colouring.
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
};

QTEST_MAIN(TstPieceMasks)
#include "tst_piecemasks.moc"
