// Display on projectors of today's sizes. The offscreen screens are fixed
// when the application starts, so each projector size runs in a child
// process of this test whose projector screen has that size, with the
// option Display Res set to the other size wherever that differs. The child
// starts the main window in dual-screen mode, displays an entry with a
// picture, music line, sequence letters and footers, and reports where
// everything lies; the parent checks that the window covers the projector,
// everything lies inside it, and at the same places relative to the
// screen as at 1024 x 768.
#include "editor/editorpanel.h"
#include "common/mainwindowfixture.h"

#include "core/screengeometry.h"
#include "platform/settingsstore.h"
#include "platform/twipslabel.h"
#include "projection/screen2state.h"
#include "settings/projectionsize.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>

#include <cstdio>

namespace {

const char *const kChildFlag = "--projector";

// ---- The child ------------------------------------------------------------

QJsonObject rectOf(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"w", r.width()}, {"h", r.height()}};
}

// Where a label lies in the window, and the pixel height of its font.
QJsonObject labelOf(const QWidget *l)
{
    QJsonObject o = rectOf(l->geometry());
    o.insert("visible", l->isVisible());
    o.insert("font", QFontMetrics(l->font()).height());
    return o;
}

int runChild(QSize projector)
{
    MainWindowFixture f;
    if (!f.folder.isValid())
        return 2;
    // Dual screen, with Display Res naming the other size.
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware"), QStringLiteral("Dual"));
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Display Res"),
                projector == QSize(1024, 768) ? QStringLiteral("800") : QStringLiteral("1024"));
    const QString pictures = f.folder.filePath(QStringLiteral("Pictures/Favourites"));
    QDir().mkpath(pictures);
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    if (!blue.save(pictures + QStringLiteral("/Blue.bmp")))
        return 3;
    f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
        // View 1 as a new database has it: 5% in, 90% x 83%.
        fixtures::exec(db,
                       QStringLiteral("Replace into Views (View, Picture, Height, Width, Top, \"Left\", Justify, Font) "
                                      "values (1, Null, 83, 90, 5, 5, 2, 16777215)"));
        const int ref = fx.addEntry(db, QStringLiteral("Pictured"),
                                    {{"Sequence", "1C2C"},
                                     {"Chorus", "Chorus"},
                                     {"Verse1", MainWindowFixture::crlf("Amazing grace\n"
                                                                        "How sweet the sound\n"
                                                                        "That saved a wretch\n"
                                                                        "Like me")},
                                     {"Verse2", "Two"},
                                     {"Key", "G"},
                                     {"Music", "J. Newton"},
                                     {"Copyright", "Public domain"}});
        fixtures::exec(db, QStringLiteral("Update Chorus set picturefile = ? where Ref = ?"),
                       {QStringLiteral("Favourites\\Blue.bmp"), ref});
    };
    if (!f.bringUp())
        return 4;
    f.listAll();
    if (!f.display(QStringLiteral("Pictured")))
        return 5;
    Screen2 *w = screen2();
    w->Form_Activate();
    // The footers as the end of the entry shows them.
    w->Copyrightinfo();
    w->lblCopyright->show();
    w->lblCantiva->show();
    QCoreApplication::processEvents();

    QJsonObject out;
    out.insert("screen", rectOf(ProjectionSize::projectorScreen().value_or(QRect())));
    out.insert("window", rectOf(w->geometry()));
    out.insert("picture", rectOf(w->Image1->geometry()));
    out.insert("pictureShown", w->Image1->isVisible() && !w->Image1->pixmap().isNull());
    out.insert("pictureColour", w->grab().toImage().pixelColor(w->width() / 2, 2).name());
    out.insert("text", rectOf(w->lblScreen[0]->widget()->geometry()));
    out.insert("textCaption", w->lblScreen[0]->caption());
    out.insert("music", labelOf(w->lblMusic));
    out.insert("copyright", labelOf(w->lblCopyright));
    out.insert("credit", labelOf(w->lblCantiva));
    QJsonObject letters;
    for (int i = 1; i < w->lblSeq.size(); ++i) {
        if (w->lblSeq[i] && w->lblSeq[i]->isVisible())
            letters.insert(QString::number(i), labelOf(w->lblSeq[i]));
    }
    out.insert("letters", letters);
    out.insert("fontScale", double(screenGeometry().fontScale));
    out.insert("footer", int(screenGeometry().footerFontSize));
    out.insert("screenW", screenGeometry().screenW);
    out.insert("screenH", screenGeometry().screenH);
    std::printf("MEASURE %s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    f.tearDown();
    return 0;
}

// ---- The parent -----------------------------------------------------------

// Runs the child for a projector of `size`; empty on failure.
QJsonObject measure(QSize size, QString *error)
{
    QTemporaryDir dir;
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the screens file");
        return {};
    }
    file.write(QStringLiteral("{\"screens\":[{\"name\":\"Operator\",\"x\":0,\"y\":0,\"width\":1024,\"height\":768,"
                              "\"logicalDpi\":96},{\"name\":\"Projector\",\"x\":1024,\"y\":0,\"width\":%1,"
                              "\"height\":%2,\"logicalDpi\":96}]}")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildFlag), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        *error = QStringLiteral("child for %1x%2 ended with %3: %4")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(child.exitCode())
                     .arg(QString::fromLocal8Bit(child.readAllStandardError().right(2000)));
        return {};
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("MEASURE "))
            return QJsonDocument::fromJson(line.mid(8)).object();
    }
    *error = QStringLiteral("no measurements");
    return {};
}

QRect rect(const QJsonObject &o)
{
    return QRect(o["x"].toInt(), o["y"].toInt(), o["w"].toInt(), o["h"].toInt());
}

} // namespace

class TstProjectorSizes : public QObject
{
    Q_OBJECT
private:
    QJsonObject m_reference; // 1024 x 768

    // A place relative to the window: x over its width, y over its height.
    static QPointF relative(QPointF p, QSize window) { return {p.x() / window.width(), p.y() / window.height()}; }

private slots:
    void initTestCase()
    {
        QString error;
        m_reference = measure(QSize(1024, 768), &error);
        QVERIFY2(!m_reference.isEmpty(), qPrintable(error));
    }

    void displayFillsTheProjector_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("footer");
        QTest::newRow("800 x 600") << QSize(800, 600) << 1.0 << 10;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 0.74 << 12;
        QTest::newRow("1280 x 720") << QSize(1280, 720) << 0.74 / 0.9375 << 11;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 0.74 / 1.40625 << 17;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 0.74 / 2.8125 << 34;
    }
    void displayFillsTheProjector()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        QFETCH(int, footer);
        QString error;
        const QJsonObject m = size == QSize(1024, 768) ? m_reference : measure(size, &error);
        QVERIFY2(!m.isEmpty(), qPrintable(error));

        // The geometry follows the projector, not Display Res.
        QCOMPARE(m["screenW"].toInt(), size.width() * 15);
        QCOMPARE(m["screenH"].toInt(), size.height() * 15);
        QVERIFY(qAbs(m["fontScale"].toDouble() - scale) < 1e-5);
        QCOMPARE(m["footer"].toInt(), footer);

        // The window covers the projector; the picture covers the window.
        const QRect screen = rect(m["screen"].toObject());
        QCOMPARE(screen.size(), size);
        QCOMPARE(rect(m["window"].toObject()), screen);
        const QRect inside(QPoint(0, 0), size);
        QCOMPARE(rect(m["picture"].toObject()), inside);
        QVERIFY(m["pictureShown"].toBool());
        QCOMPARE(m["pictureColour"].toString(), QStringLiteral("#0000ff"));

        // Text, music line, footers and letters lie inside the window...
        const QRect text = rect(m["text"].toObject());
        QVERIFY2(inside.contains(text), qPrintable(QStringLiteral("text at %1,%2 %3x%4")
                                                       .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
        QCOMPARE(m["textCaption"].toString().count(QStringLiteral("\r\n")),
                 m_reference["textCaption"].toString().count(QStringLiteral("\r\n")));
        const QJsonObject letters = m["letters"].toObject();
        QCOMPARE(letters.size(), 4);
        for (const QString &name : {QStringLiteral("music"), QStringLiteral("copyright"), QStringLiteral("credit")}) {
            const QJsonObject l = m[name].toObject();
            QVERIFY2(l["visible"].toBool(), qPrintable(name));
            QVERIFY2(inside.contains(rect(l)), qPrintable(name));
        }
        for (const QJsonValue &l : letters)
            QVERIFY(inside.contains(rect(l.toObject())));

        // ...at the same places relative to the screen as at 1024 x 768:
        // the text's middle, its height and the footers' and letters' gap
        // to the bottom edge and their height, as shares of the height,
        // within a few per cent (whole points and pixels). 800 x 600 keeps
        // the fixed places and sizes it always had.
        if (size == QSize(800, 600))
            return;
        const QSize ref(1024, 768);
        auto near = [&](double a, double b, const char *what) {
            const double tolerance = std::max(0.006, 0.03 * qAbs(b));
            QVERIFY2(qAbs(a - b) <= tolerance, qPrintable(QStringLiteral("%1: %2 against %3 at 1024 x 768")
                                                             .arg(QLatin1String(what)).arg(a).arg(b)));
        };
        const QRect refText = rect(m_reference["text"].toObject());
        near(relative(QRectF(text).center(), size).x(), relative(QRectF(refText).center(), ref).x(), "text middle x");
        near(relative(QRectF(text).center(), size).y(), relative(QRectF(refText).center(), ref).y(), "text middle y");
        near(double(text.height()) / size.height(), double(refText.height()) / ref.height(), "text height");
        for (const char *name : {"music", "copyright", "credit"}) {
            const QJsonObject l = m[QLatin1String(name)].toObject();
            const QJsonObject r = m_reference[QLatin1String(name)].toObject();
            near(double(size.height() - rect(l).bottom()) / size.height(),
                 double(ref.height() - rect(r).bottom()) / ref.height(), name);
            near(l["font"].toDouble() / size.height(), r["font"].toDouble() / ref.height(), name);
        }
        const QJsonObject letter = letters["1"].toObject();
        const QJsonObject refLetter = m_reference["letters"].toObject()["1"].toObject();
        near(double(size.height() - rect(letter).bottom()) / size.height(),
             double(ref.height() - rect(refLetter).bottom()) / ref.height(), "letters' gap");
        near(letter["font"].toDouble() / size.height(), refLetter["font"].toDouble() / ref.height(), "letters' font");
        // The row ends as far from the right edge, in shares of the height.
        const QRect last = rect(letters["4"].toObject());
        const QRect refLast = rect(m_reference["letters"].toObject()["4"].toObject());
        // (The letters' widths follow their font's whole pixels.)
        QVERIFY(qAbs(double(size.width() - last.right()) / size.height()
                     - double(ref.width() - refLast.right()) / ref.height())
                <= 0.01);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], kChildFlag) == 0) {
        const QList<QByteArray> wh = QByteArray(argv[2]).split('x');
        QApplication app(argc, argv);
        return runChild(QSize(wh.value(0).toInt(), wh.value(1).toInt()));
    }
    QApplication app(argc, argv);
    TstProjectorSizes t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_projectorsizes.moc"
