// The projection window's own pixels: its colour where nothing covers it.
#include "projection/bandedpaint.h"
#include "projection/screen2.h"

#include <QPaintEvent>

void Screen2::paintEvent(QPaintEvent *e)
{
    // As Qt fills a window's background; a page step's part of a large
    // projection (the lines of two pages) on several cores at once.
    BandedPaint::fillBackground(this, e->region());
}
