#include "platform/serverroundtrip.h"
#include "platform/windowmanager.h"


#if __has_include(<xcb/xcb.h>)
#define CANTIVA_XCB 1
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#endif

ServerRoundTrip::ServerRoundTrip()
{
#ifdef CANTIVA_XCB
    if (xcb_connection_t *c = WindowManager::xcbConnection()) {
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
        if (xcb_connection_t *c = WindowManager::xcbConnection())
            xcb_discard_reply(c, m_sequence);
    }
#endif
}

bool ServerRoundTrip::answered()
{
#ifdef CANTIVA_XCB
    if (!m_waiting)
        return true;
    xcb_connection_t *c = WindowManager::xcbConnection();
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
