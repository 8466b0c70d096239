#include "platform/serverroundtrip.h"

#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>)
#define CANTIVA_XCB 1
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#endif

#ifdef CANTIVA_XCB
namespace {

xcb_connection_t *roundTripConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace
#endif

ServerRoundTrip::ServerRoundTrip()
{
#ifdef CANTIVA_XCB
    if (xcb_connection_t *c = roundTripConnection()) {
        m_sequence = xcb_get_input_focus(c).sequence;
        m_waiting = true;
        xcb_flush(c);
    }
#endif
}

ServerRoundTrip::~ServerRoundTrip()
{
#ifdef CANTIVA_XCB
    if (m_waiting) {
        if (xcb_connection_t *c = roundTripConnection())
            xcb_discard_reply(c, m_sequence);
    }
#endif
}

bool ServerRoundTrip::answered()
{
#ifdef CANTIVA_XCB
    if (!m_waiting)
        return true;
    xcb_connection_t *c = roundTripConnection();
    if (!c || xcb_connection_has_error(c)) {
        m_waiting = false;
        return true;
    }
    void *reply = nullptr;
    xcb_generic_error_t *error = nullptr;
    if (!xcb_poll_for_reply(c, m_sequence, &reply, &error))
        return false;
    std::free(reply);
    std::free(error);
    m_waiting = false;
#endif
    return true;
}
