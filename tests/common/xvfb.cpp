#include "common/xvfb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

PrivateXServer::~PrivateXServer()
{
    stop();
}

namespace {

// The 32-bit items of `property` on `window` when it has `type` (or any
// type for AnyPropertyType); empty when it is unset or of another format.
QList<unsigned long> readProperty(Display *d, Window window, const char *property, Atom type)
{
    QList<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            values << items[i];
    }
    if (data)
        XFree(data);
    return values;
}

// Whether a window manager runs on `display`: it names its check window on
// the root window.
bool windowManagerRuns(const QString &display)
{
    Display *d = XOpenDisplay(display.toLatin1().constData());
    if (!d)
        return false;
    const bool runs = readProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
    XCloseDisplay(d);
    return runs;
}

// Whether the window manager answers a new window's request for its
// frame's extents within `ms`, letting no event of this program run: it
// handles requests in turn, so it has handled what it had before.
bool answersFrameExtents(Display *d, int ms)
{
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    while (!answered && waited.elapsed() < ms) {
        answered = !readProperty(d, w, "_NET_FRAME_EXTENTS", AnyPropertyType).isEmpty();
        if (!answered)
            QThread::msleep(2);
    }
    XDestroyWindow(d, w);
    XSync(d, False);
    return answered;
}

// Whether the window manager on `display` handles requests: answers within
// a second.
bool windowManagerAnswers(const QString &display)
{
    Display *d = XOpenDisplay(display.toLatin1().constData());
    if (!d)
        return false;
    const bool answers = answersFrameExtents(d, 1000);
    XCloseDisplay(d);
    return answers;
}

} // namespace

QString PrivateXServer::start(const QString &screen, const QList<Monitor> &monitors)
{
    for (const char *tool : {"Xvfb", "xdotool", "xrandr", "openbox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (tools/install-deps installs it)").arg(QLatin1String(tool));
    // Tests run at once, here and in other worktrees: the server picks a
    // free display itself and writes its number to its output.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          // The monitors set below outlive the client that set them.
                                          QStringLiteral("-noreset")});
    if (!m_xvfb.waitForStarted())
        return QStringLiteral("Xvfb did not start");
    QByteArray number;
    for (int i = 0; i < 200 && !number.contains('\n'); ++i) {
        m_xvfb.waitForReadyRead(50);
        number += m_xvfb.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty())
        return QStringLiteral("Xvfb gave no display number");
    m_display = QLatin1Char(':') + QString::fromLatin1(number);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    auto xrandr = [&](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xrandr"), args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // The screen's one output belongs to the primary monitor, which it
    // makes the primary one for Qt whatever the monitors' order.
    for (const Monitor &m : monitors) {
        // Sizes in millimetres at 96 dots per inch.
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(m.geometry.width())
                                     .arg(qRound(m.geometry.width() * 25.4 / 96))
                                     .arg(m.geometry.height())
                                     .arg(qRound(m.geometry.height() * 25.4 / 96))
                                     .arg(m.geometry.x())
                                     .arg(m.geometry.y());
        if (!xrandr({QStringLiteral("--setmonitor"), m.name, geometry,
                     m.primary ? QStringLiteral("screen") : QStringLiteral("none")}))
            return QStringLiteral("xrandr could not set the monitor %1").arg(m.name);
    }
    if (!monitors.isEmpty() && !xrandr({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--primary")}))
        return QStringLiteral("xrandr could not make the operator's monitor the primary one");

    // The window manager, with its own settings and nothing of the
    // session's.
    m_wm.setProcessEnvironment(env);
    m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_wm.waitForStarted())
        return QStringLiteral("openbox did not start");
    QElapsedTimer t;
    t.start();
    while (!windowManagerRuns(m_display)) {
        if (t.elapsed() > 15000 || m_wm.state() == QProcess::NotRunning)
            return QStringLiteral("openbox did not come up");
        QTest::qSleep(20);
    }
    // It names its check window while it starts; a window mapped before it
    // handles requests may be left unmapped. It answers a request for a
    // window's frame extents once it does.
    while (!windowManagerAnswers(m_display)) {
        if (t.elapsed() > 15000 || m_wm.state() == QProcess::NotRunning)
            return QStringLiteral("openbox does not handle requests");
    }
    return QString();
}

QString PrivateXServer::startWithProjector(const QString &side)
{
    const QMap<QString, std::pair<QRect, QRect>> sides{
        {QStringLiteral("right"), {QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)}},
        {QStringLiteral("left"), {QRect(800, 0, 1024, 768), QRect(0, 0, 800, 600)}},
        {QStringLiteral("above"), {QRect(0, 600, 1024, 768), QRect(0, 0, 800, 600)}},
        {QStringLiteral("below"), {QRect(0, 0, 1024, 768), QRect(0, 768, 800, 600)}}};
    if (!sides.contains(side))
        qFatal("No projector side \"%s\"", qPrintable(side));
    const auto [operatorMonitor, projectorMonitor] = sides.value(side);
    const QRect all = operatorMonitor | projectorMonitor;
    return start(QStringLiteral("%1x%2x24").arg(all.right() + 1).arg(all.bottom() + 1),
                 {{QStringLiteral("Operator"), operatorMonitor, true},
                  {QStringLiteral("Projector"), projectorMonitor, false}});
}

void PrivateXServer::stop()
{
    if (m_wm.state() != QProcess::NotRunning) {
        m_wm.terminate();
        m_wm.waitForFinished(5000);
    }
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
}

QProcessEnvironment PrivateXServer::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

int PrivateXServer::runChild(const QStringList &args, int ms) const
{
    QTemporaryDir settings;
    if (!settings.isValid())
        return -1;
    QProcessEnvironment env = childEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitCode();
}

namespace xtest {

bool started(const QString &why)
{
    if (why.isEmpty())
        return true;
    QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
    return false;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(10);
    }
    return done();
}

Display *focusAnotherWindow()
{
    Display *other = XOpenDisplay(nullptr);
    if (!other)
        return nullptr;
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 10, 10, 200, 100, 0, 0, 0);
    XMapRaised(other, w);
    XSync(other, False);
    // The window manager maps it when it gets round to the request (late on
    // a busy machine); the focus can only go to a window that is viewable.
    const auto shown = [&] {
        XWindowAttributes a;
        return XGetWindowAttributes(other, w, &a) && a.map_state == IsViewable;
    };
    const auto focused = [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(other, &focus, &revert);
        return focus == w;
    };
    const bool ok = waitFor(shown) && waitFor([&] {
        XSetInputFocus(other, w, RevertToParent, CurrentTime);
        XSync(other, False);
        return focused();
    });
    if (!ok) {
        XCloseDisplay(other);
        return nullptr;
    }
    return other;
}

unsigned long inputFocus()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    XCloseDisplay(d);
    return focus;
}

bool viewable(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XWindowAttributes a;
    const bool shown = XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
    XCloseDisplay(d);
    return shown;
}

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

namespace {

// One connection per query, closed at its end.
struct Connection
{
    Display *d = XOpenDisplay(nullptr);
    ~Connection()
    {
        if (d)
            XCloseDisplay(d);
    }
};

QList<Window> children(Display *d, Window w, Window *parent = nullptr)
{
    Window root = 0, up = 0;
    Window *list = nullptr;
    unsigned int count = 0;
    QList<Window> result;
    if (XQueryTree(d, w, &root, &up, &list, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            result.append(list[i]);
        if (parent)
            *parent = up;
    }
    if (list)
        XFree(list);
    return result;
}

} // namespace

unsigned long frameOf(unsigned long window)
{
    Connection c;
    if (!c.d)
        return 0;
    const Window root = DefaultRootWindow(c.d);
    Window w = window;
    for (int depth = 0; depth < 20; ++depth) {
        Window parent = 0;
        children(c.d, w, &parent);
        if (!parent || parent == root)
            return w;
        w = parent;
    }
    return 0;
}

QRect placeOnServer(unsigned long window)
{
    Connection c;
    if (!c.d)
        return QRect();
    Window root = 0, child = 0;
    int x = 0, y = 0, rootX = 0, rootY = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(c.d, window, &root, &x, &y, &width, &height, &border, &depth)
        || !XTranslateCoordinates(c.d, window, root, 0, 0, &rootX, &rootY, &child))
        return QRect();
    return QRect(rootX, rootY, int(width), int(height));
}

unsigned long topmostAt(const QPoint &point)
{
    Connection c;
    if (!c.d)
        return 0;
    const QList<Window> stack = children(c.d, DefaultRootWindow(c.d)); // bottom to top
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(c.d, *it, &a) || a.map_state != IsViewable || a.c_class == InputOnly)
            continue;
        if (QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width).contains(point))
            return *it;
    }
    return 0;
}

long pixelAt(const QPoint &point)
{
    Connection c;
    if (!c.d)
        return -1;
    XImage *image = XGetImage(c.d, DefaultRootWindow(c.d), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    const long pixel = long(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixel;
}

QImage screenImage(const QRect &area)
{
    Connection c;
    if (!c.d || area.isEmpty())
        return QImage();
    XImage *image = XGetImage(c.d, DefaultRootWindow(c.d), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage out(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            line[x] = qRgb(0, 0, 0) | QRgb(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return out;
}

QStringList atomList(unsigned long window, const char *property)
{
    Connection c;
    QStringList names;
    if (!c.d)
        return names;
    for (const unsigned long atom : readProperty(c.d, window, property, XA_ATOM)) {
        char *name = XGetAtomName(c.d, atom);
        names << QString::fromLatin1(name);
        XFree(name);
    }
    return names;
}

QList<unsigned long> cardinals(unsigned long window, const char *property)
{
    Connection c;
    if (!c.d)
        return {};
    return readProperty(c.d, window, property, AnyPropertyType);
}

namespace {

// Sends the window manager a request about `window` as a task bar or a
// pager does (a client message to the root window, from a pager).
void askWindowManager(Display *d, Window window, const char *message, const QList<long> &data)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, message, False);
    e.xclient.format = 32;
    for (int i = 0; i < data.size() && i < 5; ++i)
        e.xclient.data.l[i] = data.at(i);
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// Polls `done` on the server for 5 s at most, without letting any event of
// this program run.
bool pollServer(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 5000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

} // namespace

bool activateAndMaximise(unsigned long window)
{
    Connection c;
    if (!c.d)
        return false;
    const long fromPager = 2;
    askWindowManager(c.d, window, "_NET_ACTIVE_WINDOW", {fromPager, CurrentTime, 0});
    askWindowManager(c.d, window, "_NET_WM_STATE",
                     {1 /* add */, long(XInternAtom(c.d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                      long(XInternAtom(c.d, "_NET_WM_STATE_MAXIMIZED_VERT", False)), fromPager});
    XSync(c.d, False);
    return pollServer([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(c.d, &focus, &revert);
        const QStringList state = atomList(window, "_NET_WM_STATE");
        return focus == window && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))
               && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
    });
}

bool windowManagerCaughtUp()
{
    Connection c;
    return c.d && answersFrameExtents(c.d, 5000);
}

} // namespace xtest
