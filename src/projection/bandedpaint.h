#pragma once
// A large part of a window painted by several of the processor's cores at
// once: the part's rows in bands, each band painted on a thread of its own
// into the window's pixels (no two bands share a row), the thread that
// paints waiting for them all. At a 3840 x 2160 projector a page step
// repaints millions of pixels (the lines of the page before and after it).
#include <QRegion>

class QWidget;

#include <functional>
#include <vector>

namespace BandedPaint {

// The bands of rows of `part`, with about as many of its pixels each: up
// to one a core of the processor (four at most) where the part holds
// 256K pixels or more and there are three cores or more, else one. Band i holds the rows from edges[i] up to
// edges[i + 1].
std::vector<int> edges(const QRegion &part);

// Runs `band` for each band of `edges` (the first on this thread, the
// others on helper threads) and returns when all are done.
void run(const std::vector<int> &edges, const std::function<void(int top, int bottom)> &band);

// Fills `part` of `window` (painted now, with Qt::WA_OpaquePaintEvent) in
// the window's colour as Qt fills a window's background: rectangle by
// rectangle, the colour copied in as it is. A large part of a window whose
// pixels are an image is filled in bands.
void fillBackground(QWidget *window, const QRegion &part);

} // namespace BandedPaint
