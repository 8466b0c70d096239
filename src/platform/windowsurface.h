#pragma once
// The pixels a window is painted into before they go to the screen (its
// backing store) are made at its first paint, and that paint then has
// every page of them given to the program one at a time as it first writes
// there: a window over a 3840 x 2160 projector has 33 MB of them, 8,100
// pages, and on a virtual machine each first write to a page takes long
// (at 1920 x 1080 the projection's first paint took about 30 ms more than
// a later one, most of it there). Made before the window is shown, the
// pages are given by a worker thread while the window manager maps the
// window.
#include <QtGlobal>

class QWidget;

namespace WindowSurface {

// Before `window` is shown: makes its backing store at the window's size
// now, unless it has that size already, and has a worker thread give the
// program its pages (their contents stay as they are). True when a
// backing store was made. The window needs its native window.
bool makeReady(QWidget *window);

// As makeReady, for a window shown later (not at once): the X server also
// reads each page of the new pixels once (ServerPixels::readAhead), which
// it did at the window's first paint on the screen.
bool makeReadyAhead(QWidget *window);

// Writes the pages of `window`'s backing store once each, from byte `from`
// on, for about `budgetNs` (64 pages at least), leaving the pixels as they
// are: the first write to a page the kernel has given the program may take
// long still (on a virtual machine the host backs the page only then; at
// 1920 x 1080 the projection's first paint spent 20-25 ms more than a later
// one filling its background). Where to go on from, or -1 once the last
// page is written (or there are no pixels).
qsizetype writePages(QWidget *window, qsizetype from, qint64 budgetNs);

// Once the X server has taken `window`'s last paint: lets the window's
// next paint begin without asking the server first. The server copies a
// paint from pixels it shares with the program after the program has sent
// it, so that before painting over any of them again the window asks the
// server whether it has (a round trip, at every page step before its
// paint: up to a millisecond under load). Asked here, the question is
// settled while the page is read. Nothing is painted and nothing goes to
// the server but the question.
void settlePaint(QWidget *window);

} // namespace WindowSurface
