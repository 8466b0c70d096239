#include "platform/windowmanager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#define CANTIVA_XCB 1
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstring>
#include <iterator>

namespace WindowManager {

xcb_connection_t *xcbConnection()
{
#ifdef CANTIVA_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

namespace {

#ifdef CANTIVA_XCB

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

// The Motif window manager hints, which most window managers read for the
// buttons and functions a window offers. Qt writes them too, with every
// function allowed when its flags name no button; ours replace them.
void writeMotifHints(QWidget *window, int buttons)
{
    xcb_connection_t *c = xcbConnection();
    if (!c || !window->windowHandle())
        return;
    enum : uint32_t {
        HintFunctions = 1,
        HintDecorations = 2,
        FuncResize = 2,
        FuncMove = 4,
        FuncMinimise = 8,
        FuncMaximise = 16,
        FuncClose = 32,
        DecorBorder = 2,
        DecorResizeHandle = 4,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimise = 32,
        DecorMaximise = 64,
    };
    const bool fixed = window->minimumSize() == window->maximumSize();
    uint32_t functions = FuncMove;
    uint32_t decorations = DecorBorder | DecorTitle;
    if (!fixed) {
        functions |= FuncResize;
        decorations |= DecorResizeHandle;
    }
    if (buttons & CloseButton) {
        functions |= FuncClose;
        decorations |= DecorMenu;
    }
    if (buttons & MinimiseButton) {
        functions |= FuncMinimise;
        decorations |= DecorMinimise;
    }
    if ((buttons & MaximiseButton) && !fixed) {
        functions |= FuncMaximise;
        decorations |= DecorMaximise;
    }
    const uint32_t hints[5] = {HintFunctions | HintDecorations, functions, decorations, 0, 0};
    const xcb_atom_t atom = internAtom(c, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5, hints);
    xcb_flush(c);
}
// Watches for the property change that brings the server's time back.
class TimeStampWatch : public QAbstractNativeEventFilter
{
public:
    TimeStampWatch(xcb_window_t window, xcb_atom_t atom) : m_window(window), m_atom(atom) {}
    bool seen = false;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->window == m_window && p->atom == m_atom)
                seen = true;
        }
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_atom;
};

// Qt stamps its request to activate a window with the time of the last X
// event it has seen, and activates a window that one of its own transient
// windows has the focus in (the main window under the projection) by
// setting the focus itself. The server ignores a focus stamped before the
// window manager last moved the focus: after the window manager has
// activated the projection, a request made from a timer or from code that
// no fresh event started is lost, and the keys stay where they were. A
// property change on the window brings the server's present time back to
// Qt first (an empty append: nothing is stored).
void refreshServerTime(QWidget *window)
{
    xcb_connection_t *c = xcbConnection();
    if (!c || !window->windowHandle())
        return;
    const xcb_atom_t atom = internAtom(c, "_CANTIVA_TIME_STAMP");
    if (atom == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->winId());
    TimeStampWatch watch(id, atom);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atom, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    while (!watch.seen && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // The event is handled (and its time taken) once the loop has let it
    // through the filter.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
}
void flushRequests()
{
    if (xcb_connection_t *c = xcbConnection())
        xcb_flush(c);
}

// Whether the window manager's last _NET_WM_STATE of `window` holds one of
// the states from `first` on in the list below: 1 maximised either way,
// full screen or minimised; 4 minimised.
bool stateOnServer(QWidget *window, std::size_t first)
{
    xcb_connection_t *c = xcbConnection();
    if (!c || !window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    static const char *const kNames[] = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                                         "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN",
                                         "_NET_WM_STATE_HIDDEN"};
    static xcb_atom_t atoms[std::size(kNames)] = {};
    if (atoms[0] == XCB_ATOM_NONE) {
        xcb_intern_atom_cookie_t cookies[std::size(kNames)];
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(kNames[i])), kNames[i]);
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
        }
        if (atoms[0] == XCB_ATOM_NONE)
            return false;
    }
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), atoms[0], XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return false;
    bool sized = false;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !sized; ++i)
            sized = std::find(std::begin(atoms) + first, std::end(atoms), states[i]) != std::end(atoms);
    }
    free(reply);
    return sized;
}

bool sizedOnServer(QWidget *window)
{
    return stateOnServer(window, 1);
}

bool minimisedOnServer(QWidget *window)
{
    return stateOnServer(window, 4);
}
#else
void writeMotifHints(QWidget *, int) {}
void refreshServerTime(QWidget *) {}
void flushRequests() {}
bool sizedOnServer(QWidget *) { return false; }
bool minimisedOnServer(QWidget *) { return false; }
#endif

QPointer<QWidget> &mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// A window without a parent of its own, about to be shown, becomes a
// window of the main window for the window manager. Its transient parent
// is set while it is not yet mapped, when the window manager reads it.
void ownByMainWindow(QWidget *window)
{
    QWidget *main = mainWindow();
    if (!main || main == window || window->parentWidget() || !main->windowHandle())
        return;
    QWindow *handle = window->windowHandle();
    if (handle && !handle->transientParent())
        handle->setTransientParent(main->windowHandle());
}

// The window `window` is kept above (its transient parent), or null.
QWidget *ownerOf(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QWindow *owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == owner)
            return top;
    return nullptr;
}

// Whether the window `window` is kept above is minimised: a window manager
// takes the windows kept above a window down with it, and brings them back
// with it.
bool ownerMinimised(QWidget *window)
{
    QWidget *owner = ownerOf(window);
    return owner && (owner->isMinimized() || minimisedOnServer(owner));
}

// Keeps a window's buttons: written again each time it is shown (a window
// made anew by Qt loses them), and a minimised window without the button
// is brought back, unless the window it stays above went down too (and
// brings it back with it).
class ButtonKeeper : public QObject
{
public:
    ButtonKeeper(QWidget *window, int buttons) : QObject(window), m_window(window), m_buttons(buttons)
    {
        setObjectName(kName);
    }
    static inline const QString kName = QStringLiteral("windowButtons");
    void setButtons(int buttons) { m_buttons = buttons; }
    int buttons() const { return m_buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window)
            return false;
        if (e->type() == QEvent::Show) {
            // Shown by the program, never minimised: a window hidden while
            // the window manager had it down with the window it is kept
            // above (the small monitor at Esc with the main window on the
            // task bar) still holds that state, and shown with it the
            // window manager would take it down at once, and the main
            // window with it.
            if (!e->spontaneous() && !(m_buttons & MinimiseButton)
                && (m_window->windowState() & Qt::WindowMinimized))
                m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
            ownByMainWindow(m_window);
            writeMotifHints(m_window, m_buttons);
        } else if (e->type() == QEvent::Close && e->spontaneous() && !(m_buttons & CloseButton)) {
            // The window manager's close (a close button it draws anyway,
            // Alt+F4) of a window without a close box is refused: its own
            // buttons are the way out.
            e->ignore();
            return true;
        } else if (e->type() == QEvent::ActivationChange) {
            if (m_window->isActiveWindow())
                m_active.start();
            else if (m_active.isValid())
                m_left.start();
        } else if (e->type() == QEvent::WindowStateChange && !(m_buttons & MinimiseButton)
                   && (m_window->windowState() & Qt::WindowMinimized)) {
            // Minimised itself (it had the keys when it went down) or
            // blocking the program: a window manager that minimises a
            // window's whole family (openbox) has taken the main window
            // down too, and both come back. Gone down with the main
            // window the operator minimised, it comes back with it.
            const bool itself = m_window->isActiveWindow() || (m_left.isValid() && m_left.elapsed() < kJustLeftMs);
            const bool blocking = m_window->windowModality() != Qt::NonModal;
            QTimer::singleShot(0, m_window, [w = m_window, withOwner = itself || blocking] {
                if (!w || !w->isVisible())
                    return;
                if (ownerMinimised(w)) {
                    if (!withOwner)
                        return;
                    QWidget *owner = ownerOf(w);
                    owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
                    owner->show();
                }
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
                activate(w, w->focusWidget());
            });
        }
        return false;
    }

private:
    // A window the window manager minimises loses the keys a moment before
    // Qt hears of the minimise.
    static constexpr int kJustLeftMs = 500;
    QPointer<QWidget> m_window;
    int m_buttons;
    QElapsedTimer m_active, m_left;
};

// Brings a window back from a minimise for a while (keepShown).
class ShownKeeper : public QObject
{
public:
    explicit ShownKeeper(QWidget *window) : QObject(window), m_window(window) { setObjectName(kName); }
    static inline const QString kName = QStringLiteral("keptShown");
    bool activateIt = false;

    void bringBack()
    {
        QWidget *w = m_window;
        if (!w)
            return;
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        w->raise();
        if (activateIt)
            activate(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::WindowStateChange && m_window->isMinimized())
            QTimer::singleShot(0, this, [this] { bringBack(); });
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void keepShown(QWidget *window, bool activateIt, int ms)
{
    if (!window)
        return;
    auto *keeper = dynamic_cast<ShownKeeper *>(
        window->findChild<QObject *>(ShownKeeper::kName, Qt::FindDirectChildrenOnly));
    if (!keeper) {
        keeper = new ShownKeeper(window);
        window->installEventFilter(keeper);
        QTimer::singleShot(ms, keeper, [keeper] { keeper->deleteLater(); });
    }
    keeper->activateIt = activateIt;
    keeper->bringBack();
}

void activate(QWidget *window, QWidget *focus)
{
    if (!window)
        return;
    window = window->window();
    // A minimised window comes back first: Qt asks the window manager to
    // activate only a window that is mapped, and the keys of one left on
    // the task bar go nowhere (Esc on the projection while the main window
    // is down).
    if (window->isVisible() && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    if (window->isVisible() && !window->isActiveWindow())
        refreshServerTime(window);
    window->activateWindow();
    // The window manager answers when it has activated the window: its
    // activation handlers run first, as they would at once on a desktop
    // that activates a window as it is asked, and the focus given below
    // is the last word.
    if (window->isVisible() && !window->isActiveWindow()) {
        QElapsedTimer waited;
        waited.start();
        while (!window->isActiveWindow() && window->isVisible() && waited.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (focus)
        focus->setFocus();
    else
        window->setFocus();
}

void keepAbove(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    QWidget *above = owner ? owner->window() : window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (above)
        above->winId();
    handle->setTransientParent(above ? above->windowHandle() : nullptr);
#ifdef CANTIVA_XCB
    // Qt tells the window manager at the next show; a window already shown
    // is told now, and raised over its new owner.
    xcb_connection_t *c = xcbConnection();
    if (!c || !window->isVisible())
        return;
    const auto id = xcb_window_t(window->winId());
    if (above) {
        const auto ownerId = xcb_window_t(above->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    window->raise();
    xcb_flush(c);
#endif
}

void setMainWindow(QWidget *window)
{
    mainWindow() = window;
}

bool sizedByWindowManager(QWidget *window)
{
    return window && sizedOnServer(window);
}

void sendNow()
{
    flushRequests();
}

void setButtons(QWidget *window, int buttons)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted = (flags & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                                              | Qt::WindowSystemMenuHint))
                                   | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | (buttons & CloseButton ? Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                                            : Qt::WindowFlags())
                                   | (buttons & MinimiseButton ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags())
                                   | (buttons & MaximiseButton ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags());
    if (wanted != flags)
        window->setWindowFlags(wanted);
    auto *keeper = dynamic_cast<ButtonKeeper *>(
        window->findChild<QObject *>(ButtonKeeper::kName, Qt::FindDirectChildrenOnly));
    if (keeper) {
        keeper->setButtons(buttons);
    } else {
        keeper = new ButtonKeeper(window, buttons);
        window->installEventFilter(keeper);
    }
    if (window->isVisible() || window->testAttribute(Qt::WA_WState_Created))
        writeMotifHints(window, buttons);
}

} // namespace WindowManager
