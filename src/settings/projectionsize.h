#pragma once
// The size of the projection and what follows from it: the font scale, the
// footer size and the layout factor every fixed place on the projection is
// multiplied by. One rule serves the start-up, the options' O.K. and the
// screen check at every Display.
//
// The rule, for a projection of w x h pixels:
// - 800 x 600: font scale 1.0, footer 10 points, layout factor 1;
// - any other size: k = the smaller of w / 1024 and h / 768; font scale
//   0.74 / k, footer 12 x k points (rounded, at least 1), layout factor k.
//   At 1024 x 768 this is 0.74, 12 and 1; elsewhere text, footers, letters
//   and margins keep the share of the screen they have at 1024 x 768.
#include <QRect>
#include <QSize>

#include <optional>

namespace ProjectionSize {

struct Scale
{
    float fontScale = 1.0f;    // projection font sizes are divided by it
    short footerFontSize = 10; // copyright and music lines; the credit line takes 2 more
    double layout = 1.0;       // factor of the fixed places and sizes (twips, points)
};

// The rule for a projection of `width` x `height` pixels.
Scale forPixels(int width, int height);
// The rule for a projection of `width` x `height` twips at the primary
// screen's twips per pixel.
Scale forTwips(int width, int height);
// The rule for the projection in force (screenGeometry().screenW x
// screenGeometry().screenH).
Scale current();

// A fixed size or place on the projection (twips or points) for the
// projection in force: `value` x the layout factor.
double scaled(double value);

// The screen the projection goes to in dual-screen mode: the last screen
// that is not the primary one, wherever it lies (pixels). None with one
// screen.
std::optional<QRect> projectorScreen();

// The projection's size in pixels: in dual-screen mode the projector's
// screen (800 x 600 or 1024 x 768 after `displayRes800` when there is
// none); in single-screen mode the primary screen.
QSize projectionPixels(bool dualScreen, bool displayRes800);

// Sets screenGeometry().displayW, screenGeometry().displayH,
// screenGeometry().screenW, screenGeometry().screenH (twips of the primary
// screen's twips per pixel), screenGeometry().fontScale and
// screenGeometry().footerFontSize for a projection of `pixels`, and remembers
// the size as the one followed.
void applyPixels(QSize pixels);

// Recomputes the text regions (viewRegions().left .. viewRegions().height)
// from the Views table for screenGeometry().screenW x
// screenGeometry().screenH, halves rounded to the even twip. A row whose view
// number lies outside the set, or a value that is Null, leaves the set
// unchanged for it; a failing query leaves the whole set.
void RescaleViews();

// At Display: when the screen the projection goes to has changed its size
// since the geometry was last set (a projector plugged in at another
// resolution), the geometry follows it and the text regions are rescaled.
// True when something changed.
bool FollowScreens();

} // namespace ProjectionSize
