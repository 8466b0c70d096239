#pragma once
// Timing marks for finding where the time of a key goes, from the key on
// the X server to the windows' pixels sent to it. Off unless the program
// is started with CANTIVA_TIMING_PROBES=1 in its environment; then every
// key pressed (and every mouse button, as key -button) starts a new run of
// marks on standard error, each with the
// milliseconds since the key reached the program:
//
//   key 16777220: server -> program 0.8 ms
//   +0.1 display: begin
//   ...
//   +14.2 event Expose on Screen2Window
//   +19.8 event Expose on Screen2Window done
//   +20.1 xcb MapNotify
//
// The X events the windows get (map, expose, configure, focus) and the
// expose, update and show events of the program's windows are marked too,
// for about a second after each key; with CANTIVA_TIMING_PROBES=2 also
// every widget's paint.

namespace TimingProbe {

// Whether the marks are on (the environment switch); installs the watches
// of events the first time it is asked with the switch on.
bool enabled();

// One mark of the current run: `what` (and a number, if not negative).
void mark(const char *what, long long number = -1);

} // namespace TimingProbe
