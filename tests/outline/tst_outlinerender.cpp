// A rendered OutLine control: the text in front, the copies in the back
// colour where the outline or the shadow puts them, and the host window's
// own background everywhere else.
#include "outlinetest.h"
#include "platform/outlinehost.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextOption>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

    void build(Scene &s, const QString &caption, bool outline, bool shadow, double points = 36, int offset = 120)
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
        font->setSize(float(points));
        s.control->setForeColor(0x0000FF); // red (0xBBGGRR)
        s.control->setBackColor(0xFF0000); // blue
        s.control->setOutLineShown(outline);
        s.control->setShadow(shadow);
        s.control->setOffset(offset);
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

    // Every pixel the control paints lies within the text area it reports
    // (a page step repaints only the text areas of the page before and
    // after it): large letters laid from their outlines and small ones
    // from Qt's glyph cache, with accents, descenders and an italic's
    // overhang, the copies of an outline and a shadow, and the lines of an
    // underlined and a struck-through font.
    void paintsWithinItsTextArea_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<QString>("style"); // i italic, u underlined, s struck through
        const QString letters = QStringLiteral("\u00c5gypq \u00c9j\r\nbd fhk Qj,");
        QTest::newRow("large, outlined") << letters << 60.0 << true << true << QString();
        QTest::newRow("large, shadowed") << letters << 60.0 << false << true << QString();
        QTest::newRow("large, plain") << letters << 60.0 << false << false << QString();
        QTest::newRow("small, from the glyph cache") << letters << 9.0 << true << true << QString();
        QTest::newRow("large italic") << QStringLiteral("fjf\r\nff") << 60.0 << true << true << QStringLiteral("i");
        QTest::newRow("underlined") << letters << 40.0 << true << true << QStringLiteral("u");
        QTest::newRow("struck through, small") << letters << 12.0 << false << false << QStringLiteral("s");
        // Short marks high and low, none of the height of a letter between.
        QTest::newRow("quotes and full stops") << QStringLiteral("'. '. \u201c.\u201d") << 60.0 << true << true
                                               << QString();
        QTest::newRow("short letters only") << QStringLiteral("www ooo\r\nsun") << 60.0 << true << false << QString();
    }
    void paintsWithinItsTextArea()
    {
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(bool, outline);
        QFETCH(bool, shadow);
        QFETCH(QString, style);
        Scene s;
        build(s, caption, outline, shadow, points);
        s.window.resize(700, 400);
        FontRef font = s.control->font();
        font->setItalic(style.contains(QLatin1Char('i')));
        font->setUnderline(style.contains(QLatin1Char('u')));
        font->setStrikethrough(style.contains(QLatin1Char('s')));
        s.control->setCaption(caption);
        const QImage image = s.window.grab().toImage();
        QWidget *w = s.control->widget();
        const QRegion area = s.control->textArea().translated(w->pos());
        w->hide();
        const QImage bare = s.window.grab().toImage();
        QRegion outside;
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == bare.pixel(x, y))
                    continue;
                ++painted;
                if (!area.contains(QPoint(x, y)))
                    outside += QRect(x, y, 1, 1);
            }
        QVERIFY(painted > 0);
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("painted outside the text area at %1,%2 (%3 x %4)")
                                                   .arg(outside.boundingRect().x())
                                                   .arg(outside.boundingRect().y())
                                                   .arg(outside.boundingRect().width())
                                                   .arg(outside.boundingRect().height())));
    }

    // The text area holds the letters, not the whole of their lines: the
    // room above short letters beside a capital, and a wide gap between
    // words, are left out (a page step repaints and sends no more).
    void textAreaLeavesOutRoomAroundTheLetters()
    {
        Scene s;
        build(s, QStringLiteral("Hxxxx          xxxxH"), false, false, 40);
        s.window.resize(900, 200);
        s.control->setWidth(12000);
        const QImage image = s.window.grab().toImage();
        QWidget *w = s.control->widget();
        const QRegion area = s.control->textArea().translated(w->pos());
        const QRect ink = boundsOf(image, isRed);
        QVERIFY(ink.isValid());
        QVERIFY(!area.isEmpty());
        // The capitals' top row is in the area, the same row over the x's
        // beside them and over the gap is not.
        const int top = ink.top();
        int xTop = -1; // the top of the x's ink, in the column a fifth across
        const int xColumn = ink.left() + ink.width() / 5;
        for (int y = top; y <= ink.bottom() && xTop < 0; ++y)
            for (int x = xColumn - 3; x <= xColumn + 3; ++x)
                if (isRed(image.pixel(x, y)))
                    xTop = y;
        QVERIFY2(xTop > top + 8, qPrintable(QString::number(xTop - top)));
        QVERIFY(area.contains(QPoint(ink.left() + 2, top)));
        QVERIFY(!area.contains(QPoint(xColumn, top)));
        QVERIFY(area.contains(QPoint(xColumn, xTop)));
        QVERIFY(!area.contains(QPoint(ink.center().x(), ink.center().y())));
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

    // Letters too large for Qt's glyph cache look as Qt draws them: each copy
    // the caption laid out in its label, at sub-pixel positions, also where
    // the label shows only part of it.
    void largeTextAsQtDrawsIt_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("caption");
        const QString verse = QStringLiteral("Peace like a river, AV To\nwell with my soul & Wy");
        QTest::newRow("60 pt, Offset 45, centred") << 60.0 << 45 << 2 << verse;
        QTest::newRow("54 pt, Offset 40, left") << 54.0 << 40 << 0 << verse;
        QTest::newRow("72 pt, Offset 120, right") << 72.0 << 120 << 1 << verse;
        QTest::newRow("36 pt, Offset 45, centred") << 36.0 << 45 << 2 << verse;
        // Far more than the label shows: a word far wider than it, of
        // glyphs that touch.
        const QString more = QString(400, 'v') + QStringLiteral(" AV\nwell with my soul");
        QTest::newRow("clipped, left") << 60.0 << 45 << 0 << more;
        QTest::newRow("clipped, centred") << 60.0 << 45 << 2 << more;
    }

    void largeTextAsQtDrawsIt()
    {
        QFETCH(double, points);
        QFETCH(int, offset);
        QFETCH(int, alignment);
        QFETCH(QString, caption);

        Scene s;
        build(s, caption, true, true, points, offset);
        s.window.resize(900, 600);
        s.control->setAlignment(std::int16_t(alignment));
        s.control->setGeometry(300, 300, 12000, 6000); // a size change: the layout runs
        const QRect area = s.control->widget()->geometry();
        const QImage image = s.window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(area);

        QImage expected(area.size(), QImage::Format_RGB32);
        expected.fill(kGreen);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::TextAntialiasing);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(points);
            font.setWeight(QFont::Bold);
            QString text = caption;
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            const double px = offset / 15.0; // twips at 96 dpi
            const double width = (12000 - 30) / 15.0;
            // Back to front: upper left, lower right, upper right, lower left, the text.
            const QPointF at[5] = {{0, 0}, {px, px}, {px, 0}, {0, px}, {px / 2, px / 2}};
            for (int i = 0; i < 5; ++i) {
                QTextLayout layout(text, font, &expected);
                QTextOption option(alignment == 1 ? Qt::AlignRight | Qt::AlignAbsolute
                                   : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignAbsolute);
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                double y = 0;
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLeadingIncluded(true);
                    line.setLineWidth(width);
                    line.setPosition(QPointF(0, y));
                    y += line.height();
                }
                layout.endLayout();
                p.save();
                p.setClipRect(QRectF(at[i], QSizeF(width, std::ceil(y - 1e-3))));
                p.setPen(i == 4 ? Qt::red : Qt::blue);
                layout.draw(&p, at[i]);
                p.restore();
            }
        }
        QVERIFY(boundsOf(image, isRed).height() > points);
        // The same pixels, but for the last bit of a rounding here and there.
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    // What the control keeps between paints follows the caption and the font.
    void repaintShowsNewCaptionAndSize()
    {
        Scene s;
        build(s, QStringLiteral("I"), false, false, 60, 30);
        s.window.resize(900, 300);
        s.control->setGeometry(300, 300, 12000, 3000);
        const QRect first = boundsOf(s.window.grab().toImage(), isRed);
        QVERIFY(first.isValid());

        s.control->setCaption(QStringLiteral("II"));
        const QRect second = boundsOf(s.window.grab().toImage(), isRed);
        QVERIFY2(second.width() > first.width() * 2, qPrintable(QStringLiteral("%1 %2").arg(first.width()).arg(second.width())));

        s.control->font()->setSize(80);
        const QRect third = boundsOf(s.window.grab().toImage(), isRed);
        QVERIFY2(third.height() > second.height() * 5 / 4, qPrintable(QStringLiteral("%1 %2").arg(second.height()).arg(third.height())));

        s.control->setForeColor(0x00FF00); // green: no red left
        QVERIFY(!boundsOf(s.window.grab().toImage(), isRed).isValid());
    }

    // A control made anew for the text the last one showed (a projection
    // opened again) draws the same pixels; with another colour or caption,
    // its own.
    void controlMadeAnewDrawsTheSame()
    {
        const QString caption = QStringLiteral("Great is Thy\nfaithfulness");
        auto image = [&](const QString &text, int foreColour) {
            Scene s;
            build(s, text, true, true, 60, 45);
            s.window.resize(900, 400);
            s.control->setGeometry(300, 300, 12000, 5000);
            s.control->setForeColor(foreColour);
            return s.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage first = image(caption, 0x0000FF);
        QVERIFY(boundsOf(first, isRed).isValid());
        QCOMPARE(image(caption, 0x0000FF), first);
        const QImage white = image(caption, 0xFFFFFF);
        QVERIFY(!boundsOf(white, isRed).isValid());
        QCOMPARE(boundsOf(white, isBlue), boundsOf(first, isBlue));
        QVERIFY(image(QStringLiteral("Great is Thy\nfaithfulness!"), 0x0000FF) != first);
        QCOMPARE(image(caption, 0x0000FF), first);
    }

    // Controls showing the same text at once draw it from one layout: each
    // still draws its own text, whole, whatever the others show, show of
    // it or showed before.
    void controlsShowingOneTextDrawTheirOwn()
    {
        const QString caption = QStringLiteral("Great is Thy\nfaithfulness");
        auto place = [&](Scene &s, const QString &text, double height) {
            build(s, text, true, false, 60, 45);
            s.window.resize(900, 400);
            s.control->setGeometry(300, 300, 12000, height);
        };
        auto image = [](Scene &s) { return s.window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QImage alone;
        {
            Scene s;
            place(s, caption, 5000);
            alone = image(s);
        }
        QVERIFY(boundsOf(alone, isRed).isValid());

        // One showing only the first line paints first; the other still
        // shows both lines.
        Scene cut, whole;
        place(cut, caption, 5000);
        place(whole, caption, 5000);
        cut.control->setAutoSize(false);
        cut.control->setControlHeight(900);
        QVERIFY(boundsOf(image(cut), isRed).height() < boundsOf(alone, isRed).height());
        QCOMPARE(image(whole), alone);

        // The other takes another text, and more texts are drawn than are
        // kept: the first draws its own all the same.
        cut.control->setCaption(QStringLiteral("Morning by morning"));
        QVERIFY(image(cut) != alone);
        for (int i = 0; i < 6; ++i) {
            cut.control->setCaption(QStringLiteral("New mercies %1").arg(i));
            QVERIFY(boundsOf(image(cut), isRed).isValid());
        }
        QCOMPARE(image(whole), alone);
        cut.control->setCaption(caption);
        QCOMPARE(image(whole), alone);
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
