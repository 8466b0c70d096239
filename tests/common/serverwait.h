#pragma once
// For X test children running on the xcb platform: the program's
// connection to the X server, and a wait until the server has handled all
// the program sent so far and the program has handled the events it got
// meanwhile.
#include <xcb/xcb.h>

namespace xtest {

xcb_connection_t *connection();

// Waits up to five seconds for the server's answer to a round trip, then
// delivers the events that came meanwhile.
void roundTrip();

} // namespace xtest
