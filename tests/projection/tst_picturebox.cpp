// The projection's background picture painted into a part of the window
// made of many rectangles (a page step's letters) gives the very pixels a
// label gives, and none outside the part; a picture kept at three bytes a
// pixel gives the pixels of the same picture at four, wherever the box
// stands in its window and whatever it is painted into.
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

// The same pixels at three bytes a pixel.
QPixmap threeBytes(const QPixmap &pic)
{
    return QPixmap::fromImage(pic.toImage().convertToFormat(QImage::Format_RGB888), Qt::NoFormatConversion);
}

// Where a box stands in its window, when it stands in one.
const QPoint kInWindow(23, 11);

// What `box` paints of `part` over a window's pixels, into an image or a
// pixmap; a box in a window is painted with its window, the part at its
// place there.
QImage painted(QLabel *box, const QRegion &part, bool intoPixmap = false)
{
    QWidget *target = box->parentWidget() ? box->parentWidget() : box;
    const QRegion at = part.translated(box->pos());
    auto paint = [&](QPaintDevice *device) {
        // The part lands where it stands on the box.
        target->render(device, at.boundingRect().topLeft(), at, QWidget::DrawChildren);
    };
    if (intoPixmap) {
        QPixmap out(target->size());
        out.fill(QColor(1, 2, 3));
        paint(&out);
        return out.toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(box->pos(), box->size()));
    }
    QImage out(target->size(), QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    paint(&out);
    return out.copy(QRect(box->pos(), box->size()));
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
        QTest::addColumn<bool>("threeBytes"); // the box's picture kept at three bytes a pixel
        QTest::addColumn<bool>("inWindow");
        QTest::addColumn<bool>("intoPixmap");
        const QSize boxSize(kWidth, kHeight);
        QTest::newRow("letters") << boxSize << false << true << letters() << false << false << false;
        QTest::newRow("whole box") << boxSize << false << true << QRegion(0, 0, kWidth, kHeight) << false << false
                                   << false;
        QTest::newRow("one rectangle at the edge")
            << boxSize << false << true << QRegion(600, 300, 40, 60) << false << false << false;
        // Painted as a label paints them.
        QTest::newRow("stretched picture") << QSize(320, 200) << false << true << letters() << false << false << false;
        QTest::newRow("transparent picture") << boxSize << true << true << letters() << false << false << false;
        QTest::newRow("disabled box") << boxSize << false << false << letters() << false << false << false;
        // Three bytes a pixel, rows of any width up to the picture's right
        // edge (the last pixels of a row are widened one at a time).
        QTest::newRow("three bytes: letters") << boxSize << false << true << letters() << true << false << false;
        QTest::newRow("three bytes: whole box")
            << boxSize << false << true << QRegion(0, 0, kWidth, kHeight) << true << false << false;
        QRegion edges(600, 300, 40, 60);
        for (int w = 1; w <= 9; ++w)
            edges += QRect(kWidth - w, 10 * w, w, 3);
        edges += QRect(0, 200, 7, 5);
        QTest::newRow("three bytes: narrow and at the edge") << boxSize << false << true << edges << true << false
                                                             << false;
        QTest::newRow("three bytes: box in a window") << boxSize << false << true << letters() << true << true
                                                      << false;
        QTest::newRow("three bytes: into a pixmap") << boxSize << false << true << letters() << true << true << true;
    }
    void paintsAsLabel()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(bool, transparent);
        QFETCH(bool, enabled);
        QFETCH(QRegion, part);
        QFETCH(bool, threeBytes);
        QFETCH(bool, inWindow);
        QFETCH(bool, intoPixmap);
        const QPixmap pic = picture(pictureSize, transparent);
        QWidget window;
        window.resize(kWidth + 2 * kInWindow.x(), kHeight + 2 * kInWindow.y());
        PictureBox box(inWindow ? &window : nullptr);
        setUp(&box, threeBytes ? ::threeBytes(pic) : pic, enabled);
        box.move(inWindow ? kInWindow : QPoint());
        QWidget labelWindow;
        labelWindow.resize(window.size());
        QLabel label(inWindow ? &labelWindow : nullptr);
        setUp(&label, pic, enabled);
        label.move(box.pos());

        const QImage got = painted(&box, part, intoPixmap);
        QCOMPARE(got, painted(&label, part, intoPixmap));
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
