#include "platform/globalhotkey.h"

#include "platform/vkeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>

#if __has_include(<X11/Xlib.h>) && __has_include(<xcb/xcb.h>)
#define CANTIVA_X11 1
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#endif

namespace {

QList<GlobalHotKey *> &activeKeys()
{
    static QList<GlobalHotKey *> keys;
    return keys;
}

#ifdef CANTIVA_X11
Display *x11Display()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t *xcbConnection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

unsigned long keysymOf(int vkey)
{
    switch (vkey) {
    case Vk::Pause: return XK_Pause;
    case Vk::Escape: return XK_Escape;
    default:
        if (vkey >= 'A' && vkey <= 'Z')
            return XK_a + (vkey - 'A');
        if (vkey >= '0' && vkey <= '9')
            return XK_0 + (vkey - '0');
        return 0;
    }
}

// Caps Lock and Num Lock in every combination: the key counts with either.
const uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
#endif

} // namespace

class HotKeyFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
#ifdef CANTIVA_X11
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *ev = static_cast<xcb_generic_event_t *>(message);
        if ((ev->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(ev);
        const uint16_t mods = key->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
        if (mods != 0)
            return false;
        for (GlobalHotKey *k : activeKeys()) {
            if (k->m_keycode == key->detail) {
                emit k->keyPressed();
                return true;
            }
        }
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }
};

GlobalHotKey::GlobalHotKey(int vkey, QObject *parent) : QObject(parent), m_vkey(vkey)
{
    static HotKeyFilter *filter = nullptr;
    if (!filter && QCoreApplication::instance()) {
        filter = new HotKeyFilter;
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}

GlobalHotKey::~GlobalHotKey()
{
    setActive(false);
}

bool GlobalHotKey::available()
{
#ifdef CANTIVA_X11
    return QGuiApplication::platformName() == QLatin1String("xcb") && xcbConnection() && x11Display();
#else
    return false;
#endif
}

void GlobalHotKey::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        m_active = grab();
        if (m_active)
            activeKeys().append(this);
    } else {
        release();
        activeKeys().removeAll(this);
        m_active = false;
    }
}

bool GlobalHotKey::grab()
{
#ifdef CANTIVA_X11
    if (!available())
        return false;
    xcb_connection_t *c = xcbConnection();
    const unsigned long sym = keysymOf(m_vkey);
    if (!sym)
        return false;
    m_keycode = XKeysymToKeycode(x11Display(), sym);
    if (!m_keycode)
        return false;
    const xcb_window_t root = rootWindow(c);
    QList<xcb_void_cookie_t> cookies;
    for (uint16_t mask : kLockMasks)
        cookies << xcb_grab_key_checked(c, 1, root, mask, xcb_keycode_t(m_keycode), XCB_GRAB_MODE_ASYNC,
                                        XCB_GRAB_MODE_ASYNC);
    // The server refuses a key another client holds: then nothing is kept.
    bool ok = true;
    for (const xcb_void_cookie_t &cookie : cookies) {
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            ok = false;
            free(error);
        }
    }
    if (!ok) {
        for (uint16_t mask : kLockMasks)
            xcb_ungrab_key(c, xcb_keycode_t(m_keycode), root, mask);
        xcb_flush(c);
    }
    return ok;
#else
    return false;
#endif
}

void GlobalHotKey::release()
{
#ifdef CANTIVA_X11
    if (!m_active || !available())
        return;
    xcb_connection_t *c = xcbConnection();
    const xcb_window_t root = rootWindow(c);
    for (uint16_t mask : kLockMasks)
        xcb_ungrab_key(c, xcb_keycode_t(m_keycode), root, mask);
    xcb_flush(c);
#endif
}
