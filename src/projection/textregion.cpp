#include "projection/textregion.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/numbertext.h"
#include "settings/projectionsize.h"

namespace TextRegions {

namespace {

bool inSet(int view)
{
    return view >= 0 && view < viewRegions().left.size() && view < viewRegions().top.size() && view < viewRegions().width.size()
        && view < viewRegions().height.size() && view < viewRegions().justify.size();
}

} // namespace

std::optional<TextRegion> ofView(int view)
{
    if (!inSet(view))
        return std::nullopt;
    return TextRegion{viewRegions().left[view], viewRegions().top[view], viewRegions().width[view], viewRegions().height[view], viewRegions().justify[view]};
}

int regionView(int view)
{
    return inSet(view) ? view : 1;
}

TextRegion shownRegion(int view)
{
    if (const auto r = ofView(regionView(view)))
        return *r;
    return TextRegion{NumberText::wholeTwips(screenGeometry().screenW * 0.05), NumberText::wholeTwips(screenGeometry().screenH * 0.05), NumberText::wholeTwips(screenGeometry().screenW * 0.90),
                      NumberText::wholeTwips(screenGeometry().screenH * 0.83), 2};
}

TextRegion clamp(TextRegion r, int screenW, int screenH, float fontScale)
{
    const double scale = fontScale;
    if (r.height > screenH)
        r.height = NumberText::wholeTwips(screenH - 900 / scale);
    if (r.width > screenW)
        r.width = NumberText::wholeTwips(screenW - 600 / scale);
    if (double(r.left) + r.width > screenW)
        r.left = NumberText::wholeTwips(300 / scale);
    if (double(r.top) + r.height > screenH)
        r.top = NumberText::wholeTwips(200 / scale);
    return r;
}

bool clampView(int view)
{
    const std::optional<TextRegion> r = ofView(view);
    if (!r)
        return false;
    const TextRegion c = clamp(*r, screenGeometry().screenW, screenGeometry().screenH, screenGeometry().fontScale);
    viewRegions().left[view] = c.left;
    viewRegions().top[view] = c.top;
    viewRegions().width[view] = c.width;
    viewRegions().height[view] = c.height;
    return true;
}

short alignmentFor(short justify)
{
    return justify > 3 ? short(justify - 4) : justify;
}

double labelTop(const TextRegion &region, double labelHeight)
{
    if (region.justify > 3)
        return region.top;
    return region.height / 2.0 - labelHeight / 2.0 + region.top - ProjectionSize::scaled(400);
}

} // namespace TextRegions
