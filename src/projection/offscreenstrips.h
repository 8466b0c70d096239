#pragma once
// A hidden outlined-text control painted off the screen a strip at a time.
// The library keeps the masks of what it paints and where the pixels go
// does not matter, so a strip's image is all the memory the paint takes,
// and background work can stop between strips for a key.
#include <QElapsedTimer>
#include <QImage>

class OutlineControl;

namespace OffscreenStrips {

// Paints `control` from row `row` on into `strip`, moving `row` on, until
// the page ends; with `budgetNs` >= 0 it also stops before a strip that
// would end past `budgetNs` of `spent` (one strip at least). `strip` is
// made the strip's size when it is not: one image for all the strips of a
// page (a new image at each call cost the library four to six times the
// work). True once the whole page is painted, or there is nothing to
// paint; `strip` is then let go.
bool paint(OutlineControl *control, int &row, QImage &strip, const QElapsedTimer &spent, qint64 budgetNs);

} // namespace OffscreenStrips
