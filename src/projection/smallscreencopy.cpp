#include "projection/smallscreencopy.h"

namespace SmallScreenCopy {

double scale(double projectionWidth)
{
    return projectionWidth > 0 ? kPictureWidth / projectionWidth : 0.0;
}

Box copyBox(const Box &page, double s)
{
    return Box{page.left * s * 0.7, page.top * s, page.width * s * 1.05, page.height * s * 1.33};
}

double fontSize(double screenFontSize, double s, double fontScale)
{
    if (fontScale <= 0)
        return 0.0;
    return screenFontSize * s * 0.97 / fontScale;
}

} // namespace SmallScreenCopy
