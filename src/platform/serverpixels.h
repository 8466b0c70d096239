#pragma once
// The X server reads a window's pixels from memory it shares with the
// program (the MIT-SHM extension): each paint sends only where the pixels
// are. On this virtual machine the server's first read of each page of a
// new segment takes long (the host sets its mapping up then): a window made
// and painted before it is first shown took 12 ms more at 1920 x 1080 than
// one shown again when the server first copied its pixels to the screen,
// about four times that at 3840 x 2160 (perf of the server: its copy of the
// pixels, not the paint). Read once by the server before the window is
// shown, the pages are ready for that copy.
#include <QList>
#include <QtGlobal>

class QWidget;

namespace ServerPixels {

// The program's shared memory segments on the X server now, as the server
// lists them (the X-Resource extension). Empty off X, or where the server
// lists none or cannot.
QList<quint32> sharedSegments(const QWidget *window);

// When exactly one segment is listed now that `before` did not list (the
// one `window`'s pixels were just made in, `bytes` of them from its
// start), has the server read each page of it once: a column of one pixel
// a page is copied into a scratch pixmap of the server's. Nothing of the
// window or its pixels changes; the request is sent, not waited for.
// True when it was sent.
bool readAhead(const QWidget *window, const QList<quint32> &before, qsizetype bytes);

} // namespace ServerPixels
