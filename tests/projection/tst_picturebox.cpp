// The projection's background picture painted into a part of the window
// made of many rectangles (a page step's letters) gives the very pixels a
// label gives, and none outside the part.
#include "projection/picturebox.h"

#include <QTest>

Q_DECLARE_METATYPE(QRegion)

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A picture whose every pixel differs from its neighbours, so that a
// picture laid a pixel off shows.
QPixmap picture(QSize size, bool transparent)
{
    QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x + y) & 255, transparent ? (x * 3) & 255 : 255));
    return QPixmap::fromImage(image);
}

// Lines of a page as a step repaints them: each in three bands, each band
// in stretches where letters stand.
QRegion letters()
{
    QRegion r;
    for (int line = 0; line < 5; ++line) {
        const int top = 20 + line * 64;
        for (int word = 0; word < 6; ++word) {
            const int left = 13 + word * 101;
            r += QRect(left + 9, top, 30, 11);
            r += QRect(left, top + 11, 87, 23);
            r += QRect(left + 40, top + 34, 17, 9);
        }
    }
    return r;
}

// What `box` paints of `part` over a window's pixels.
QImage painted(QLabel *box, const QRegion &part)
{
    QImage out(box->size(), QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    // The part lands where it stands on the box.
    box->render(&out, part.boundingRect().topLeft(), part, QWidget::DrawChildren);
    return out;
}

void setUp(QLabel *box, const QPixmap &pic, bool enabled)
{
    box->setScaledContents(true);
    box->resize(kWidth, kHeight);
    box->setPixmap(pic);
    box->setEnabled(enabled);
}

} // namespace

class TstPictureBox : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsLabel_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QRegion>("part");
        const QSize boxSize(kWidth, kHeight);
        QTest::newRow("letters") << boxSize << false << true << letters();
        QTest::newRow("whole box") << boxSize << false << true << QRegion(0, 0, kWidth, kHeight);
        QTest::newRow("one rectangle at the edge") << boxSize << false << true << QRegion(600, 300, 40, 60);
        // Painted as a label paints them.
        QTest::newRow("stretched picture") << QSize(320, 200) << false << true << letters();
        QTest::newRow("transparent picture") << boxSize << true << true << letters();
        QTest::newRow("disabled box") << boxSize << false << false << letters();
    }
    void paintsAsLabel()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(bool, transparent);
        QFETCH(bool, enabled);
        QFETCH(QRegion, part);
        const QPixmap pic = picture(pictureSize, transparent);
        PictureBox box;
        setUp(&box, pic, enabled);
        QLabel label;
        setUp(&label, pic, enabled);

        const QImage got = painted(&box, part);
        QCOMPARE(got, painted(&label, part));
        // The part painted, the rest left.
        QImage outside = got;
        outside.fill(qRgb(1, 2, 3));
        QImage clear = got;
        for (const QRect &r : part)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    clear.setPixel(x, y, qRgb(1, 2, 3));
        QCOMPARE(clear, outside);
    }
};

QTEST_MAIN(TstPictureBox)
#include "tst_picturebox.moc"
