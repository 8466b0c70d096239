#pragma once
// A window's pixels go to the X server once for each time it is mapped.
//
// Qt takes the window manager's map of a window as the window's expose:
// it paints what is to be painted and sends the whole window to the
// server. The server's own expose of the window, which comes with the map
// (the window's contents are lost when it becomes viewable), then has Qt
// send the whole window a second time: an 8 MB copy in the X server at
// 1920 x 1080, 33 MB at 3840 x 2160, for pixels the server already has.
//
// For a window watched here:
// - it can be painted and sent right after it is asked to be shown, while
//   the window manager maps it, instead of when the map comes back;
// - an expose of the server's is let go when the server made it before it
//   took the last sending of the whole window (its request came after the
//   expose: the X server numbers the requests it takes, and an event tells
//   the number of the last one taken before it); any other expose is sent
//   as the server asks, the part it names;
// - Qt's expose at the map is let go when the whole window has been sent
//   after the server's expose at this map, that is after the window became
//   viewable; otherwise it paints and sends the window as before.
// On other platforms than X11 nothing changes.

class QWidget;

namespace WindowExposure {

// `window`, a top-level window just asked to be shown and not exposed
// yet: paints it now (what was to be painted at its expose) and sends it
// to the X server, and watches its exposes from now on as above.
void paintWhileMapped(QWidget *window);

} // namespace WindowExposure
