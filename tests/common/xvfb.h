#pragma once
// A private X server (Xvfb) on a free display number for tests that need
// the real xcb platform: hot keys, the display's key states, stacking and
// focus. It runs a window manager (openbox), as every operator's desktop
// does: stacking, focus and window buttons are the window manager's. Tests
// run their X cases in a child process of the test with childEnvironment().
#include <QImage>
#include <QList>
#include <QProcess>
#include <QPoint>
#include <QRect>
#include <QProcessEnvironment>
#include <QStringList>
#include <QString>

#include <functional>

struct _XDisplay;

class PrivateXServer
{
public:
    // A monitor of the X screen (xrandr --setmonitor), as Qt's screens
    // see it; the primary one is the operator's.
    struct Monitor
    {
        QString name;
        QRect geometry;
        bool primary = false;
    };

    ~PrivateXServer();
    // Empty when it started; else why not (Xvfb, xdotool, xrandr or
    // openbox missing, or the server or the window manager did not come
    // up), for QSKIP or QFAIL. With `monitors` the screen is split into
    // them before the window manager starts.
    QString start(const QString &screen = QStringLiteral("800x600x24"), const QList<Monitor> &monitors = {});
    // start() with two monitors: the operator's (1024 x 768, the primary
    // one) and the projector's (800 x 600) on `side` of it: "right",
    // "left", "above" or "below".
    QString startWithProjector(const QString &side);
    void stop();
    const QString &display() const { return m_display; }
    // The system environment on this display with the xcb platform.
    QProcessEnvironment childEnvironment() const;
    // Runs this test's own executable with `args` on this display, in
    // childEnvironment() with a settings store of its own (a new
    // XDG_CONFIG_HOME) and its output forwarded; the exit code, or -1 when
    // it did not finish within `ms`.
    int runChild(const QStringList &args, int ms = 120000) const;

private:
    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;
};

namespace xtest {
// Whether the server started (`why`, what start() returned, is empty);
// else the running test is skipped with `why` and should return.
bool started(const QString &why);
// Lets events run until `done` or `ms` passed; whether `done`.
bool waitFor(const std::function<bool()> &done, int ms = 15000);
// Another client's window, mapped and given the keyboard focus; the
// connection that holds it (close it with XCloseDisplay), or null when the
// focus could not be given.
_XDisplay *focusAnotherWindow();
// The window that has the keyboard focus, as the server has it.
unsigned long inputFocus();
// Whether the server shows `window`: mapped, and its parents too.
bool viewable(unsigned long window);
// `xdotool ARGS`; whether it ran.
bool xdotool(const QStringList &args);
// The window on the server's screen that holds `window`: the frame the
// window manager put it in (a child of the root window), or the window.
unsigned long frameOf(unsigned long window);
// Where the server has `window` on the screen (root coordinates), as the
// window manager has last placed it: Qt's geometry of a window it moved
// follows the window manager's replies, which may come seconds late on a
// busy machine and name a place it asked for before. Null when unknown.
QRect placeOnServer(unsigned long window);
// The frame (or window) the server shows at `point` of the screen: the
// topmost mapped child of the root window there; 0 when none.
unsigned long topmostAt(const QPoint &point);
// The colour the server shows at `point` of the screen (0xRRGGBB), or -1.
long pixelAt(const QPoint &point);
// What the server shows in `area` of the screen, every window in it as
// it stands there (RGB32); null when it could not be read.
QImage screenImage(const QRect &area);
// A window manager's property of `window` that lists atoms
// (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS, ...), by name.
QStringList atomList(unsigned long window, const char *property);
// The 32-bit values of a property of `window` (_MOTIF_WM_HINTS, ...).
QList<unsigned long> cardinals(unsigned long window, const char *property);
// Asks the window manager, as a task bar does, to activate `window` and
// then to maximise it both ways (_NET_ACTIVE_WINDOW, _NET_WM_STATE), and
// waits until the server has the window focused and maximised, letting no
// event of this program run meanwhile: the program hears of both after the
// window manager has done them, in its order. Whether both were done.
bool activateAndMaximise(unsigned long window);
// Waits, letting no event of this program run, until the window manager
// has handled what the server had for it so far: it answers a new window's
// request for its frame's extents (_NET_REQUEST_FRAME_EXTENTS) in turn.
// Whether it answered.
bool windowManagerCaughtUp();
} // namespace xtest
