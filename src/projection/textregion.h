#pragma once
// The text region of a view (TextRegionSet: viewRegions().left,
// viewRegions().top, viewRegions().width, viewRegions().height,
// viewRegions().justify), kept inside the projection, and the placement of
// the text label in it. Twips of the projection.
#include <optional>

struct TextRegion
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    short justify = 0; // 0..3 centred vertically, 4..7 at the top; alignment = code % 4
};

namespace TextRegions {

// The region of `view`; none when the view is outside the set.
std::optional<TextRegion> ofView(int view);

// The view whose region an entry of `view` is shown in: the view itself
// when it is in the set, else View 1.
int regionView(int view);
// The region an entry of `view` is shown in: that of regionView(view); the
// new-picture region (5% in, 90% x 83%, centred) of the projection when
// not even View 1 is in the set.
TextRegion shownRegion(int view);

// Keeps a region inside a projection of screenW x screenH, in this order,
// each test strictly greater and each result rounded to whole twips:
// a region higher than the projection gets height screenH - 900 / scale;
// one wider gets width screenW - 600 / scale; one past the right edge gets
// left 300 / scale; one past the bottom gets top 200 / scale.
TextRegion clamp(TextRegion region, int screenW, int screenH, float fontScale);

// Clamps the region of `view` to screenGeometry().screenW x
// screenGeometry().screenH and writes it back into the set. False when the
// view is outside the set.
bool clampView(int view);

// The text label's horizontal alignment for a justify code.
short alignmentFor(short justify);

// The label's top: the region top for codes above 3; otherwise the label
// centred in the region and raised by 400 twips (at 1024 x 768; the
// projection's layout factor applies).
double labelTop(const TextRegion &region, double labelHeight);

} // namespace TextRegions
