// Display and page steps on a real X server (a private Xvfb with openbox
// and the projector beside the operator's monitor): after each Display,
// the first and those after Esc, and once a window over the projection
// has gone, and after each step (Down, Up) the projector shows what a
// repaint of the whole projection paints, the new page and nothing of the
// one before, over a plain background and over a background picture, with
// plain and outlined text. The screen is
// read from the X server, as the projector shows it: what the program
// painted and had the server show. Each case runs the main window in a
// child process of this test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/xchild.h"
#include "common/xvfb.h"

#include "settings/projectionsize.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <X11/Xlib.h>

namespace {

using xtest::waitFor;

// A photo's worth of colours behind the text: no two neighbouring pixels
// alike, as the text moves over it.
void writePhoto(const QString &path)
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(40 + x / 8, 60 + y / 6, 30 + (x + y) / 16));
    photo.save(path, "jpeg", 90);
}

void addEntries(MainWindowFixture &fx, const QString &db)
{
    QDir().mkpath(fx.folder.filePath(QStringLiteral("Pictures/Favourites")));
    writePhoto(fx.folder.filePath(QStringLiteral("Pictures/Favourites/Photo.jpg")));
    const QString verse = MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5");
    fx.addEntry(db, QStringLiteral("Photo hymn"),
                {{"Sequence", "1C2"},
                 {"picturefile", "Favourites\\Photo.jpg"},
                 {"Chorus", "Chorus"},
                 {"Verse1", verse},
                 {"Verse2", "Two"}});
    fx.addEntry(db, QStringLiteral("Outlined photo hymn"),
                {{"Sequence", "1C2"},
                 {"picturefile", "Favourites\\Photo.jpg"},
                 {"Outline", -1},
                 {"Chorus", "Chorus"},
                 {"Verse1", verse},
                 {"Verse2", "Two"}});
    fx.addEntry(db, QStringLiteral("Outlined hymn"),
                {{"Sequence", "1C2"}, {"Outline", -1}, {"Chorus", "Chorus"}, {"Verse1", verse}, {"Verse2", "Two"}});
}

// What the projector shows once it has come to rest: the same pixels read
// three times over 100 ms.
QImage shownAtRest(const QRect &projector)
{
    QImage last = xtest::screenImage(projector);
    int same = 0;
    QElapsedTimer t;
    t.start();
    while (same < 3 && t.elapsed() < 5000) {
        QTest::qWait(35);
        const QImage now = xtest::screenImage(projector);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

// The box around the pixels where two images differ.
QRect differing(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// 0 when all held, else 10 + n when the n-th check failed.
int runSteps(MainWindowFixture &f, const QString &title, const QString &steps)
{
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 11;
    if (!f.display(title) || !waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        return 12;
    Screen2 *s = screen2();
    if (s->geometry() != *projector)
        return 13;
    QImage before = shownAtRest(*projector);
    if (before.isNull())
        return 14;
    for (const QChar step : steps) {
        const QString page = f.page();
        // The operator's key, through the X server.
        if (!xtest::xdotool({QStringLiteral("key"), step == QLatin1Char('D') ? QStringLiteral("Down") : QStringLiteral("Up")})
            || !waitFor([&] { return f.page() != page; }, 5000)) {
            qWarning("the step %c from [%s] showed no other page", char(step.unicode()), qPrintable(page));
            return 15;
        }
        const QImage after = shownAtRest(*projector);
        if (after == before) {
            qWarning("the projector still shows [%s] after %c to [%s]", qPrintable(page), char(step.unicode()),
                     qPrintable(f.page()));
            return 16;
        }
        // The whole window painted off the screen, every widget of it.
        const QImage whole = s->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (whole != after) {
            const QRect r = differing(after, whole);
            qWarning("after %c from [%s] to [%s] the projector differs from the window painted whole in %d,%d %dx%d",
                     char(step.unicode()), qPrintable(page), qPrintable(f.page()), r.x(), r.y(), r.width(), r.height());
            return 17;
        }
        before = after;
    }
    return 0;
}

// A window of another program over `area` of the screen, taken away once
// the server shows it: the server asks the windows under it for the part
// it uncovers. Whether it was shown.
bool coverAndUncover(const QRect &area)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = WhitePixel(d, DefaultScreen(d));
    const Window cover = XCreateWindow(d, DefaultRootWindow(d), area.x(), area.y(), unsigned(area.width()),
                                       unsigned(area.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, cover);
    XSync(d, False);
    const bool shown = waitFor([&] { return xtest::pixelAt(area.center()) == 0xFFFFFF; }, 5000);
    XUnmapWindow(d, cover);
    XDestroyWindow(d, cover);
    XCloseDisplay(d);
    return shown;
}

// Whether the projector, at rest, shows what a repaint of the whole
// projection paints; `when` says which Display it was.
bool showsTheWholePage(const QRect &projector, const char *when)
{
    const QImage shown = shownAtRest(projector);
    const QImage whole = screen2()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!shown.isNull() && shown == whole)
        return true;
    const QRect r = shown.isNull() ? QRect() : differing(shown, whole);
    qWarning("%s the projector differs from the window painted whole in %d,%d %dx%d", when, r.x(), r.y(), r.width(),
             r.height());
    return false;
}

// Display, the first time and after Esc: the projector shows the page as
// the projection paints it, and again once a window over part of it has
// gone. 0 when all held, else 10 + n when the n-th check failed (+ 20 for
// each Display before).
int runDisplays(MainWindowFixture &f, const QString &title)
{
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 11;
    for (int round = 0; round < 3; ++round) {
        const int base = 20 * round;
        if (!f.display(title) || !waitFor([&] { return QApplication::activeWindow() == screen2(); }))
            return base + 12;
        if (screen2()->geometry() != *projector)
            return base + 13;
        if (!showsTheWholePage(*projector, round == 0 ? "after the first Display" : "after a Display after Esc"))
            return base + 14;
        const QRect middle(projector->x() + projector->width() / 4, projector->y() + projector->height() / 3,
                           projector->width() / 2, projector->height() / 3);
        if (!coverAndUncover(middle))
            return base + 15;
        if (!showsTheWholePage(*projector, "once a window over it had gone"))
            return base + 16;
        // Esc, and the list at rest before the next Display.
        if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")})
            || !waitFor([&] { return !screen2Loaded() || !screen2()->isVisible(); }))
            return base + 17;
        QTest::qWait(500);
    }
    return 0;
}

} // namespace

class TstPageStepX11 : public QObject
{
    Q_OBJECT

private slots:
    // D Down, U Up.
    void stepShowsTheNewPage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("steps");
        QTest::newRow("plain background") << "Hymn" << "DDDUU";
        QTest::newRow("plain background, outlined") << "Outlined hymn" << "DDDUU";
        QTest::newRow("background picture") << "Photo hymn" << "DDDUU";
        QTest::newRow("background picture, outlined") << "Outlined photo hymn" << "DDDUU";
    }
    void stepShowsTheNewPage()
    {
        QFETCH(QString, title);
        QFETCH(QString, steps);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--steps"), title, steps}), 0);
    }

    void displayShowsTheWholePage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("plain background") << "Hymn";
        QTest::newRow("background picture, outlined") << "Outlined photo hymn";
    }
    void displayShowsTheWholePage()
    {
        QFETCH(QString, title);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--displays"), title}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstPageStepX11>(argc, argv,
                                           {{QStringLiteral("--steps"), [](const QStringList &args) {
                                                 MainWindowFixture f;
                                                 f.moreEntries = addEntries;
                                                 return f.runOnce([&] { return runSteps(f, args.value(0), args.value(1)); });
                                             }},
                                            {QStringLiteral("--displays"), [](const QStringList &args) {
                                                 MainWindowFixture f;
                                                 f.moreEntries = addEntries;
                                                 return f.runOnce([&] { return runDisplays(f, args.value(0)); });
                                             }}});
}

#include "tst_pagestepx11.moc"
