// A rendered OutLine control: the text in front, the copies in the back
// colour where the outline or the shadow puts them, and the host window's
// own background everywhere else.
#include "outlinetest.h"
#include "platform/outlinehost.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace outline;

namespace {

const QColor kGreen(0, 160, 0);

bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
bool isGreen(QRgb p) { return QColor(p) == kGreen; }

QRect boundsOf(const QImage &image, bool (*match)(QRgb))
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

class TstOutlineRender : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A green window with one control: `caption` in red before copies in
    // blue, Offset 120 twips (8 pixels).
    struct Scene
    {
        QWidget window;
        OutlineControl *control = nullptr;
    };

    void build(Scene &s, const QString &caption, bool outline, bool shadow)
    {
        s.window.resize(300, 200);
        QPalette pal = s.window.palette();
        pal.setColor(QPalette::Window, kGreen);
        s.window.setPalette(pal);
        s.window.setAutoFillBackground(true);

        s.control = OutlineControl::create(&s.window);
        QVERIFY(s.control);
        s.control->initProperties();
        s.control->setGeometry(300, 300, 3600, 1185); // at (20, 20) pixels
        FontRef font = s.control->font();
        font->setName(QStringLiteral("DejaVu Sans"));
        font->setSize(36);
        s.control->setForeColor(0x0000FF); // red (0xBBGGRR)
        s.control->setBackColor(0xFF0000); // blue
        s.control->setOutLineShown(outline);
        s.control->setShadow(shadow);
        s.control->setOffset(120);
        s.control->setCaption(caption);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        outlinetest::useRegistry(m_dir.filePath(QStringLiteral("classes.ini")));
        QVERIFY(outlinetest::registerLibrary());
    }

    void copiesWhereTheyBelong_data()
    {
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("shadow");
        // Is the back colour seen beyond the upper-left, lower-right,
        // upper-right and lower-left corners of the text?
        QTest::addColumn<QList<bool>>("corners");

        QTest::newRow("outline") << true << true << QList<bool>{true, true, true, true};
        QTest::newRow("shadow") << false << true << QList<bool>{false, true, false, false};
        QTest::newRow("outline without shadow") << true << false << QList<bool>{true, false, true, true};
        QTest::newRow("plain text") << false << false << QList<bool>{false, false, false, false};
    }

    void copiesWhereTheyBelong()
    {
        QFETCH(bool, outline);
        QFETCH(bool, shadow);
        QFETCH(QList<bool>, corners);

        Scene s;
        build(s, QString(QChar(0x2588)), outline, shadow); // a full block: a solid rectangle
        const QImage image = s.window.grab().toImage();

        const QRect text = boundsOf(image, isRed);
        QVERIFY(text.width() > 10 && text.height() > 10);
        // The text label sits Offset / 2 (4 pixels) into the control.
        QVERIFY2(text.left() >= 24 && text.top() >= 24, qPrintable(QStringLiteral("%1,%2").arg(text.left()).arg(text.top())));

        // Each copy lies 4 pixels from the text; look 2 pixels beyond each
        // corner, diagonally.
        const QPoint probes[4] = {text.topLeft() + QPoint(-2, -2), text.bottomRight() + QPoint(2, 2),
                                  text.topRight() + QPoint(2, -2), text.bottomLeft() + QPoint(-2, 2)};
        for (int i = 0; i < 4; ++i) {
            const QRgb p = image.pixel(probes[i]);
            if (corners.at(i))
                QVERIFY2(isBlue(p), qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(QColor(p).name())));
            else
                QVERIFY2(isGreen(p), qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(QColor(p).name())));
        }
        // 6 pixels out no copy reaches: the window's own background.
        QVERIFY(isGreen(image.pixel(text.topLeft() + QPoint(-6, -6))));
        QVERIFY(isGreen(image.pixel(text.bottomRight() + QPoint(6, 6))));
        // The text lies in front of its copies.
        QVERIFY(isRed(image.pixel(text.center())));

        if (corners.contains(true)) {
            const QRect back = boundsOf(image, isBlue);
            const int left = corners.at(0) || corners.at(3) ? -4 : 4;
            const int top = corners.at(0) || corners.at(2) ? -4 : 4;
            QCOMPARE(back.left() - text.left(), left);
            QCOMPARE(back.top() - text.top(), top);
        }
    }

    void noBackgroundOfItsOwn()
    {
        Scene s;
        build(s, QStringLiteral("I"), true, true);
        const QImage image = s.window.grab().toImage();
        // Inside the control, right of the text: the window shows through.
        const QRect control = s.control->widget()->geometry();
        QVERIFY(isGreen(image.pixel(control.right() - 3, control.center().y())));
        QVERIFY(boundsOf(image, isRed).isValid());
    }

    void ampersandIsShown()
    {
        Scene s;
        build(s, QStringLiteral("&"), false, false);
        const QImage image = s.window.grab().toImage();
        QVERIFY(boundsOf(image, isRed).isValid());
    }

    void hiddenControlDrawsNothing()
    {
        Scene s;
        build(s, QString(QChar(0x2588)), true, true);
        s.control->setVisible(false);
        const QImage image = s.window.grab().toImage();
        QVERIFY(!boundsOf(image, isRed).isValid());
        QVERIFY(!boundsOf(image, isBlue).isValid());
    }
};

QTEST_MAIN(TstOutlineRender)
#include "tst_outlinerender.moc"
