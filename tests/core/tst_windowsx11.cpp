// Every window of the program on a real X server with a window manager (a
// private Xvfb with openbox and two monitors): the window buttons each one
// offers, as the window manager reads them, and that none can be
// minimised away or closed past its own buttons; and the main window and
// its dialogs open on the operator's monitor wherever the projector
// stands, and the projection's window made before the first Display
// stands where the screen mode set in the options puts the projection.
// Each case runs the main window in a child process of this test on the
// xcb platform.
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "common/programwindows.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "core/screengeometry.h"
#include "settings/settingsstate.h"

#include "platform/operatormonitor.h"
#include "platform/vkeys.h"
#include "platform/settingsstore.h"
#include "platform/windowmanager.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"
#include "settings/frmdefaults.h"
#include "settings/projectionsize.h"

#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMoveEvent>
#include <QRadioButton>
#include <QTableView>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using xtest::waitFor;

// The Motif hints' function bits.
enum : unsigned long { FuncMinimise = 8, FuncMaximise = 16, FuncClose = 32 };

// Sends the window manager a request about `w` as a pager or task bar
// sends it, on the user's behalf.
void askWindowManager(QWidget *w, const char *request, long first, long second)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w->winId();
    e.xclient.message_type = XInternAtom(d, request, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
}

// Asks the window manager to close `w`, as its close button or Alt+F4 do
// (source 2: from a pager, the user asks).
void askToClose(QWidget *w)
{
    askWindowManager(w, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

// Asks the window manager to activate `w`, as a task bar does when the
// operator clicks the window's button there.
void askToActivate(QWidget *w)
{
    askWindowManager(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

bool viewable(QWidget *w)
{
    return xtest::viewable(w->winId());
}

// The window with this title opened from the main window: 0 when all
// held, else 10 + n when the n-th check failed (21 to 24 the window
// manager's own view of the window, 25 the main window not back).
int runButtons(MainWindowFixture &f, const QString &title, bool closeBox)
{
    int result = -1;
    const bool known = programwindows::withWindow(f.m, title, [&](QWidget *w) {
        if (!w || !waitFor([&] { return viewable(w); }))
            result = 13;
        if (result < 0) {
            const QList<unsigned long> hints = xtest::cardinals(w->winId(), "_MOTIF_WM_HINTS");
            // flags (functions given), functions, decorations, ...
            if (hints.size() < 3 || !(hints[0] & 1))
                result = 14;
            else if (hints[1] & (FuncMinimise | FuncMaximise))
                result = 15; // no minimise or maximise
            else if (bool(hints[1] & FuncClose) != closeBox)
                result = 16; // a close box exactly where it has one
            else if (!waitFor([&] { return xtest::cardinals(w->winId(), "_NET_FRAME_EXTENTS").value(2) > 0; }, 3000))
                result = 17; // a title bar
        }
        if (result < 0) {
            // What the window manager made of it: a dialog (or a tool
            // window) of the program's main window, modal where it blocks
            // the program, that the window manager offers no maximise.
            const QStringList type = xtest::atomList(w->winId(), "_NET_WM_WINDOW_TYPE");
            const QStringList actions = xtest::atomList(w->winId(), "_NET_WM_ALLOWED_ACTIONS");
            const bool modal = w->windowModality() != Qt::NonModal;
            if (type.value(0) != QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")
                && type.value(0) != QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY"))
                result = 21;
            else if (xtest::cardinals(w->winId(), "WM_TRANSIENT_FOR").value(0) != f.m->winId())
                result = 22;
            else if (modal != xtest::atomList(w->winId(), "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_MODAL")))
                result = 23;
            else if (actions.isEmpty() || actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ"))
                     || actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT")))
                result = 24;
        }
        if (result < 0) {
            // Minimised by the window manager anyway: a dialog that blocks
            // the program comes back by itself, and so does the main window
            // that the window manager takes down with it (openbox minimises
            // the window it is kept above too). A window that blocks
            // nothing (the small monitor) and that the window manager took
            // down with the main window comes back with the main window.
            const bool blocking = w->windowModality() != Qt::NonModal;
            askToActivate(w);
            waitFor([&] { return w->isActiveWindow(); }, 2000);
            xtest::xdotool({QStringLiteral("windowminimize"), QString::number(w->winId())});
            QTest::qWait(500);
            if (!blocking && !viewable(f.m))
                askToActivate(f.m);
            if (!waitFor([&] { return viewable(w) && !(w->windowState() & Qt::WindowMinimized); }, 5000))
                result = 18;
            else if (!waitFor([&] { return viewable(f.m) && !f.m->isMinimized(); }, 3000))
                result = 25;
        }
        if (result < 0 && !closeBox) {
            // The window manager's close: refused where there is no close box.
            askToClose(w);
            QTest::qWait(500);
            if (programwindows::shownWindow(title) != w || !viewable(w))
                result = 19;
        }
        if (result < 0)
            result = 0;
    });
    if (!known)
        return 11;
    return result < 0 ? 20 : result;
}

// What the server has of `window`: its map state, and its place on the
// screen and size.
int mapState(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return -1;
    XWindowAttributes a;
    const int state = XGetWindowAttributes(d, window, &a) ? a.map_state : -1;
    XCloseDisplay(d);
    return state;
}
QRect serverGeometry(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return QRect();
    XWindowAttributes a;
    QRect r;
    ::Window child = 0;
    int x = 0, y = 0;
    if (XGetWindowAttributes(d, window, &a)
        && XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        r = QRect(x, y, a.width, a.height);
    XCloseDisplay(d);
    return r;
}

// Where the server had each window of the root (a frame) the moment it was
// mapped: the root's substructure events from the watch's start, in order.
struct MapWatch
{
    Display *d = XOpenDisplay(nullptr);
    MapWatch()
    {
        if (d) {
            XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
            XSync(d, False);
        }
    }
    ~MapWatch()
    {
        if (d)
            XCloseDisplay(d);
    }
    // The frame's places at each map of it, read from the events so far.
    QList<QRect> placesAtMap(unsigned long frame)
    {
        QList<QRect> at;
        if (!d)
            return at;
        XSync(d, False);
        QRect place;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify && e.xcreatewindow.window == frame)
                place = QRect(e.xcreatewindow.x, e.xcreatewindow.y, e.xcreatewindow.width, e.xcreatewindow.height);
            else if (e.type == ConfigureNotify && e.xconfigure.window == frame)
                place = QRect(e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height);
            else if (e.type == MapNotify && e.xmap.window == frame)
                at.append(place);
        }
        return at;
    }
};

// The main window and its dialogs open on the operator's monitor, and the
// projection on the projector's, beside them.
int runPlace(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    const QRect operatorMonitor = QGuiApplication::primaryScreen()->geometry();
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 12;
    auto onOperator = [&](const QWidget *w) {
        return w && waitFor([&] { return operatorMonitor.contains(w->frameGeometry()); }, 3000);
    };
    if (!onOperator(m))
        return 13;
    int result = 0;
    QStringList dialogs{QStringLiteral("Options"), QStringLiteral("Cantiva"), QStringLiteral("Define Filter"),
                        QStringLiteral("--- Cantiva Update Notification ---"), QStringLiteral("Display Key Functions")};
    for (int i = 0; i < dialogs.size() && result == 0; ++i) {
        programwindows::withWindow(m, dialogs[i], [&](QWidget *w) {
            if (!w || !waitFor([&] { return viewable(w); }) || !onOperator(w))
                result = 20 + i;
        });
    }
    // The screen mode set in the options before the first Display: once the
    // list rests again, the projection's native window waits where the
    // projection now stands (the operator's monitor with one screen).
    for (const bool dual : {false, true}) {
        if (result != 0)
            break;
        programwindows::withWindow(m, QStringLiteral("Options"), [&](QWidget *w) {
            auto *d = qobject_cast<FrmDefaults *>(w);
            if (!d) {
                result = 40;
                return;
            }
            (dual ? d->optDual : d->optSingle)->setChecked(true);
            if (dual) {
                d->optDual_Click();
                // The small monitor stays off, as it was.
                d->chkMonitor->setChecked(false);
            } else {
                d->optSingle_Click();
            }
            d->cmdClose_Click();
        });
        const QRect projection = dual ? *projector : operatorMonitor;
        QRect at;
        if (result == 0 && (screenGeometry().dualScreen != dual || !f.moveTo(dual ? QStringLiteral("Other") : QStringLiteral("Hymn")))) {
            result = 41;
        } else if (result == 0 && !waitFor(
                                      [&] {
                                          Screen2 *made = m->findChildren<Screen2 *>().value(0);
                                          if (!made || !projectionMadeAhead())
                                              return false;
                                          at = serverGeometry(made->internalWinId());
                                          return at == projection;
                                      },
                                      5000)) {
            qWarning() << (dual ? "dual:" : "single:") << "made ahead at" << at << "projection" << projection;
            result = dual ? 43 : 42;
        }
    }
    if (result == 0) {
        // Before the first Display the projection's native window waits
        // on the projector, the projector's size, never mapped.
        if (!waitFor([] { return projectionMadeAhead(); }, 5000)) {
            result = 28;
        } else {
            Screen2 *made = m->findChildren<Screen2 *>().value(0);
            const unsigned long native = made ? made->internalWinId() : 0;
            const QRect at = serverGeometry(native);
            if (at != *projector) {
                qWarning() << "made ahead at" << at << "projector" << *projector;
                result = 29;
            } else if (mapState(native) != IsUnmapped) {
                result = 27;
            }
        }
    }
    if (result == 0) {
        // Display: the projection fills the projector, and the main window
        // stays whole and in sight on the operator's monitor.
        MapWatch watch;
        if (!f.display(QStringLiteral("Hymn")) || !waitFor([&] { return viewable(screen2()); })) {
            result = 30;
        } else if (const QList<QRect> atMap = watch.placesAtMap(xtest::frameOf(screen2()->winId()));
                   atMap.isEmpty() || atMap.first() != *projector) {
            // What the operator saw: where the server had it the moment it
            // was mapped.
            qWarning() << "projection mapped at" << atMap << "projector" << *projector;
            result = 31;
        } else if (!waitFor([&] { return screen2()->geometry() == *projector; }, 3000)) {
            // The program's own idea of the place follows the window
            // manager's events, and for a moment after the map it may still
            // hold the place the frame had before the window manager placed
            // it; it must settle on the projector.
            qWarning() << "projection at" << screen2()->geometry() << "projector" << *projector;
            result = 33;
        } else if (!waitFor([&] { return xtest::topmostAt(m->frameGeometry().center()) == xtest::frameOf(m->winId()); },
                          3000))
            result = 32;
    }
    return result;
}

// The small monitor opens where its settings put it on the operator's
// monitor, its frame mapped there by the server, however its native
// window came to be: `how` is "made ahead" (as the list rested before the
// first Display), "moved since" (made ahead, then its settings changed
// before Display), "moved, made again" (the same, and the list rested
// again before Display) or "made at Display" (switched on just before
// Display).
int runSmallPlace(MainWindowFixture &f, const QString &how)
{
    const QString section = QStringLiteral("Small Screen");
    SaveSetting(section, QStringLiteral("Top"), QStringLiteral("1500"));
    SaveSetting(section, QStringLiteral("Left"), QStringLiteral("3000"));
    QPoint place = OperatorMonitor::toDesktop(QPoint(200, 100));
    unsigned long native = 0;
    if (how != QLatin1String("made at Display")) {
        settingsState().showMonitor = true;
        // The list rests again with the small monitor in use.
        if (!f.moveTo(QStringLiteral("Other")) || !waitFor([] { return smallScreenMadeAhead(); }, 5000))
            return 12;
        const FrmSmallScreen *made = f.m->findChildren<FrmSmallScreen *>().value(0);
        native = made ? made->internalWinId() : 0;
        if (mapState(native) != IsUnmapped)
            return 13;
        if (serverGeometry(native).topLeft() != place) {
            qWarning() << "small monitor made ahead at" << serverGeometry(native) << "for" << place;
            return 14;
        }
        if (how.startsWith(QLatin1String("moved"))) {
            SaveSetting(section, QStringLiteral("Top"), QStringLiteral("2250"));
            SaveSetting(section, QStringLiteral("Left"), QStringLiteral("4500"));
            place = OperatorMonitor::toDesktop(QPoint(300, 150));
        }
        if (how == QLatin1String("moved, made again")) {
            // The list's next rest makes it again there.
            if (!f.moveTo(QStringLiteral("Hymn")) || !waitFor([] { return smallScreenMadeAhead(); }, 5000))
                return 15;
            native = made ? made->internalWinId() : 0;
            if (mapState(native) != IsUnmapped)
                return 16;
            if (serverGeometry(native).topLeft() != place) {
                qWarning() << "small monitor made again at" << serverGeometry(native) << "for" << place;
                return 17;
            }
        }
    } else {
        settingsState().showMonitor = true;
    }
    MapWatch watch;
    if (!f.display(QStringLiteral("Hymn")) || !frmSmallScreenLoaded())
        return 20;
    FrmSmallScreen *s = frmSmallScreen();
    if (!waitFor([&] { return viewable(s); }))
        return 21;
    // Display shows the very native window made ahead at its place.
    if ((how == QLatin1String("made ahead") || how == QLatin1String("moved, made again")) && s->winId() != native)
        return 24;
    if (const QList<QRect> atMap = watch.placesAtMap(xtest::frameOf(s->winId()));
        atMap.isEmpty() || atMap.first().topLeft() != place) {
        qWarning() << "small monitor mapped at" << atMap << "for" << place;
        return 22;
    }
    if (!waitFor([&] { return s->pos() == place; }, 3000)) {
        qWarning() << "small monitor at" << s->pos() << "for" << place;
        return 23;
    }
    return 0;
}

// The root's windows as the server stacks them, bottom to top.
QList<unsigned long> rootStack()
{
    QList<unsigned long> stack;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return stack;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            stack.append(children[i]);
        XFree(children);
    }
    XCloseDisplay(d);
    return stack;
}

// Every place the program gives a window while it is watched (the moves
// it hears of from the server).
class PlaceLog : public QObject
{
public:
    explicit PlaceLog(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~PlaceLog() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Move)
            places.append(static_cast<QMoveEvent *>(e)->pos());
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

// The first Display shows the projection's window made ahead: before it,
// that window waits unmapped above the small monitor's (made after it),
// where the show's raise puts it; at Display the program never takes it
// for a window off the projector (each such move had the whole page
// painted again), and the projector shows the entry's first page as a
// Display after Esc shows it.
int runFirstDisplay(MainWindowFixture &f)
{
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 11;
    settingsState().showMonitor = true;
    if (!f.moveTo(QStringLiteral("Other"))
        || !waitFor([] { return projectionMadeAhead() && smallScreenMadeAhead(); }, 5000))
        return 12;
    Screen2 *made = f.m->findChildren<Screen2 *>().value(0);
    const FrmSmallScreen *small = f.m->findChildren<FrmSmallScreen *>().value(0);
    const unsigned long native = made ? made->internalWinId() : 0;
    if (!small || !native || mapState(native) != IsUnmapped)
        return 13;
    QList<unsigned long> stack;
    if (!waitFor(
            [&] {
                stack = rootStack();
                return stack.indexOf(native) > stack.indexOf(small->internalWinId());
            },
            3000)) {
        qWarning() << "projection at" << stack.indexOf(native) << "small monitor at"
                   << stack.indexOf(small->internalWinId()) << "of" << stack.size();
        return 14;
    }
    if (mapState(native) != IsUnmapped)
        return 15;

    auto settled = [&] {
        return waitFor([&] { return viewable(screen2()) && screen2()->geometry() == *projector; }, 5000)
               && xtest::windowManagerCaughtUp() && (QTest::qWait(300), true);
    };
    PlaceLog log(made);
    if (!f.display(QStringLiteral("Hymn")) || screen2() != made || !settled())
        return 20;
    for (const QPoint &at : std::as_const(log.places)) {
        if (!projector->contains(at)) {
            qWarning() << "the projection taken to stand at" << log.places << "projector" << *projector;
            return 21;
        }
    }
    const QString firstPage = MainWindowFixture::page();
    const QImage first = xtest::screenImage(*projector);
    MainWindowFixture::key(Vk::Escape);
    if (!waitFor([&] { return !screen2Loaded() || !screen2()->isVisible(); }, 3000))
        return 22;
    QTest::qWait(300);
    if (!f.display(QStringLiteral("Hymn")) || !settled())
        return 23;
    if (firstPage != MainWindowFixture::page() || firstPage.isEmpty()) {
        qWarning() << "first Display" << firstPage << "again" << MainWindowFixture::page();
        return 24;
    }
    if (first.isNull() || first != xtest::screenImage(*projector))
        return 25;
    return 0;
}

// A window kept shown for the keys (as the projection is while the main
// window goes down) and then kept shown without them (the keys handed back
// to the main window): that call leaves the keys where they went meanwhile.
int runKeptShown()
{
    QWidget held, kept;
    held.setWindowTitle(QStringLiteral("Held"));
    kept.setWindowTitle(QStringLiteral("Kept"));
    held.setGeometry(100, 100, 300, 200);
    kept.setGeometry(500, 100, 300, 200);
    held.show();
    kept.show();
    if (!waitFor([&] { return viewable(&held) && viewable(&kept); }) || !xtest::windowManagerCaughtUp())
        return 1;
    WindowManager::keepShown(&kept, true);
    if (!waitFor([&] { return xtest::inputFocus() == kept.winId(); }))
        return 2;
    WindowManager::activate(&held);
    if (!waitFor([&] { return xtest::inputFocus() == held.winId(); }))
        return 3;
    WindowManager::keepShown(&kept, false);
    if (!xtest::windowManagerCaughtUp() || (QTest::qWait(300), false) || xtest::inputFocus() != held.winId())
        return 4;
    return viewable(&kept) ? 0 : 5;
}

// Whether the frame of `upper` stands above the frame of `lower` on the
// server.
bool stackedAbove(QWidget *upper, QWidget *lower)
{
    const QList<unsigned long> stack = rootStack();
    const qsizetype up = stack.indexOf(xtest::frameOf(upper->winId()));
    const qsizetype low = stack.indexOf(xtest::frameOf(lower->winId()));
    return up >= 0 && low >= 0 && up > low;
}

// The operator minimises the main window (normal or maximised) while an
// entry is on the projection with the small monitor on, and brings it back
// from the task bar: it stays down until then, taking the small monitor
// with it while the projection stays up; back, the small monitor is above
// it again and the projection above both. The main window is never kept
// above other windows.
// With `key` the operator presses that key on the projection while the
// main window is down instead: Pause ("Focus to Main Screen") and Esc
// bring the main window back with the keys in its list; after Esc a
// Display leaves the main window up, the small monitor above it and the
// projection above both, with the keys.
int runMinimise(MainWindowFixture &f, bool maximised, const QString &key, int downMs)
{
    FrmChorus *m = f.m;
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 11;
    // The small monitor switched on in the options.
    programwindows::withWindow(m, QStringLiteral("Options"), [&](QWidget *w) {
        if (auto *d = qobject_cast<FrmDefaults *>(w)) {
            d->chkMonitor->setChecked(true);
            d->cmdClose_Click();
        }
    });
    if (!settingsState().showMonitor)
        return 12;
    if (maximised && !xtest::activateAndMaximise(m->winId()))
        return 13;
    if (!f.display(QStringLiteral("Hymn")) || !frmSmallScreenLoaded())
        return 14;
    Screen2 *s = screen2();
    FrmSmallScreen *small = frmSmallScreen();
    if (!waitFor([&] { return viewable(s) && viewable(small); }) || !xtest::windowManagerCaughtUp())
        return 15;
    if (!stackedAbove(small, m) || !stackedAbove(s, small))
        return 16;
    auto keptAbove = [](QWidget *w) {
        return xtest::atomList(w->winId(), "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_ABOVE"));
    };
    if (keptAbove(m))
        return 17;

    xtest::xdotool({QStringLiteral("windowminimize"), QString::number(m->winId())});
    if (!waitFor([&] { return !viewable(m); }, 5000))
        return 20;
    // It stays down: nothing of the program brings it back meanwhile.
    QElapsedTimer down;
    down.start();
    while (down.elapsed() < downMs) {
        if (viewable(m))
            return 21;
        QTest::qWait(50);
    }
    if (viewable(small))
        return 22; // down with the main window
    if (!viewable(s) || xtest::topmostAt(projector->center()) != xtest::frameOf(s->winId()))
        return 23; // the projection stays up on the projector

    if (key.isEmpty()) {
        askToActivate(m);
        if (!waitFor([&] { return viewable(m) && viewable(small); }, 5000) || !xtest::windowManagerCaughtUp())
            return 30;
        QTest::qWait(300);
        if (!stackedAbove(small, m))
            return 31;
        if (!viewable(s) || !stackedAbove(s, small))
            return 32;
        if (keptAbove(m))
            return 33;
        if (maximised && !WindowManager::sizedByWindowManager(m))
            return 34;
        return 0;
    }

    // The key goes to the projection, which has the keys.
    xtest::xdotool({QStringLiteral("key"), key});
    const bool escape = key == QLatin1String("Escape");
    if (escape && !waitFor([] { return !screen2Loaded() && !frmSmallScreenLoaded(); }, 3000))
        return 40;
    if (!waitFor([&] { return viewable(m) && xtest::inputFocus() == m->winId(); }, 5000)
        || !xtest::windowManagerCaughtUp()) {
        qWarning() << "main window viewable" << viewable(m) << "minimised" << m->isMinimized() << "active"
                   << m->isActiveWindow() << "focus on" << xtest::inputFocus() << "main" << m->winId()
                   << "projection" << s->winId() << "small monitor" << small->winId() << "live"
                   << controls::control<QLabel>(m, "lblLive")->isVisible();
        return 41;
    }
    QTest::qWait(300);
    if (!m->entryListPanel()->grid()->hasFocus())
        return 42;
    if (maximised && !WindowManager::sizedByWindowManager(m))
        return 43;
    if (!escape) {
        // The projection stays up above it, the small monitor between.
        if (!viewable(s) || !viewable(small) || !stackedAbove(small, m) || !stackedAbove(s, small))
            return 44;
        return 0;
    }

    // Display again: nothing goes down to the task bar.
    if (!f.display(QStringLiteral("Hymn")) || !frmSmallScreenLoaded())
        return 50;
    s = screen2();
    small = frmSmallScreen();
    if (!waitFor([&] { return viewable(s); }) || !xtest::windowManagerCaughtUp())
        return 51;
    QTest::qWait(500);
    if (!viewable(m) || m->isMinimized())
        return 52;
    if (!viewable(small) || !stackedAbove(small, m) || !stackedAbove(s, small))
        return 53;
    if (!waitFor([&] { return xtest::inputFocus() == s->winId(); }, 3000))
        return 54;
    return 0;
}

} // namespace

class TstWindowsX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.startWithProjector(QStringLiteral("right")));
    }

    // The title bar's buttons of every window, and what the window manager
    // may do with them.
    void windowButtons_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closeBox");
        // The small monitor's native window made before Display, as the
        // list rests with the small monitor in use.
        QTest::addColumn<bool>("madeAhead");
        QTest::newRow("filter") << "Define Filter" << false << false;
        QTest::newRow("categories") << "Edit Categories" << false << false;
        QTest::newRow("options") << "Options" << false << false;
        QTest::newRow("about") << "Cantiva" << false << false;
        QTest::newRow("update notice") << "--- Cantiva Update Notification ---" << false << false;
        QTest::newRow("list export") << "Create File" << false << false;
        QTest::newRow("key help") << "Display Key Functions" << false << false;
        QTest::newRow("plan printout") << "Print Service Plan" << false << false;
        QTest::newRow("usage report") << "Songs Used" << false << false;
        QTest::newRow("plan preview") << "Service Plan Preview/Edit" << true << false;
        QTest::newRow("mail recipients") << "Set up E-Mail Recipients" << false << false;
        QTest::newRow("pictures") << "Background Picture and Display Text Region" << false << false;
        QTest::newRow("small monitor") << "Display Screen" << false << false;
        QTest::newRow("small monitor made ahead") << "Display Screen" << false << true;
    }
    void windowButtons()
    {
        QFETCH(QString, title);
        QFETCH(bool, closeBox);
        QFETCH(bool, madeAhead);
        QCOMPARE(m_x.runChild({QStringLiteral("--buttons"), title, closeBox ? QStringLiteral("1") : QStringLiteral("0"),
                               madeAhead ? QStringLiteral("1") : QStringLiteral("0")}),
                 0);
    }

    // Wherever the projector stands beside the operator's monitor.
    void onTheOperatorsMonitor_data()
    {
        QTest::addColumn<QString>("side");
        for (const char *side : {"right", "left", "above", "below"})
            QTest::addRow("projector %s", side) << QString::fromLatin1(side);
    }
    void onTheOperatorsMonitor()
    {
        QFETCH(QString, side);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(side)))
            QCOMPARE(x.runChild({QStringLiteral("--place")}), 0);
    }

    void firstDisplay()
    {
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--first-display")}), 0);
    }

    void minimiseWhileShown_data()
    {
        QTest::addColumn<bool>("maximised");
        // The key pressed on the projection while the main window is down
        // (xdotool's name), or none: the main window back from the task bar.
        QTest::addColumn<QString>("key");
        // How long the main window stays down before that (ms).
        QTest::addColumn<int>("downMs");
        QTest::newRow("main window normal") << false << QString() << 2000;
        QTest::newRow("main window maximised") << true << QString() << 2000;
        QTest::newRow("Esc while down, main window normal") << false << QStringLiteral("Escape") << 2000;
        QTest::newRow("Esc while down, main window maximised") << true << QStringLiteral("Escape") << 2000;
        QTest::newRow("Pause while down") << false << QStringLiteral("Pause") << 2000;
        // Pause pressed as soon as the window is down, while the projection
        // is still being given the keys for the minimise.
        QTest::newRow("Pause at once") << false << QStringLiteral("Pause") << 200;
    }
    void minimiseWhileShown()
    {
        QFETCH(bool, maximised);
        QFETCH(QString, key);
        QFETCH(int, downMs);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--minimise"), maximised ? QStringLiteral("1") : QStringLiteral("0"), key,
                                 QString::number(downMs)}),
                     0);
    }

    void keptShownWithoutTheKeys()
    {
        PrivateXServer x;
        if (xtest::started(x.start()))
            QCOMPARE(x.runChild({QStringLiteral("--kept-shown")}), 0);
    }

    void smallMonitorPlace_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"made ahead", "moved since", "moved, made again", "made at Display"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void smallMonitorPlace()
    {
        QFETCH(QString, how);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("left"))))
            QCOMPARE(x.runChild({QStringLiteral("--small"), how}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstWindowsX11>(
        argc, argv,
        {{QStringLiteral("--buttons"),
          [](const QStringList &args) {
              MainWindowFixture f;
              return f.runOnce([&] {
                  if (args.value(2) == QLatin1String("1")) {
                      // The list rests again with the small monitor in use.
                      settingsState().showMonitor = true;
                      if (!f.moveTo(QStringLiteral("Other")) || !waitFor([] { return smallScreenMadeAhead(); }, 5000))
                          return 12;
                  }
                  return runButtons(f, args.value(0), args.value(1) == QLatin1String("1"));
              });
          }},
         {QStringLiteral("--first-display"),
          [](const QStringList &) {
              MainWindowFixture f;
              return f.runOnce([&] { return runFirstDisplay(f); });
          }},
         {QStringLiteral("--minimise"),
          [](const QStringList &args) {
              MainWindowFixture f;
              return f.runOnce([&] {
                  return runMinimise(f, args.value(0) == QLatin1String("1"), args.value(1), args.value(2).toInt());
              });
          }},
         {QStringLiteral("--kept-shown"), [](const QStringList &) { return runKeptShown(); }},
         {QStringLiteral("--small"),
          [](const QStringList &args) {
              MainWindowFixture f;
              return f.runOnce([&] { return runSmallPlace(f, args.value(0)); });
          }},
         {QStringLiteral("--place"), [](const QStringList &) {
              MainWindowFixture f;
              return f.runOnce([&] { return runPlace(f); });
          }}});
}

#include "tst_windowsx11.moc"
