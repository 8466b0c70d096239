#include "pictures/thumbnailgrid.h"

#include "platform/numbertext.h"

#include <cmath>

namespace ThumbnailGrid {

QPoint position(int n)
{
    static constexpr int left[kColumns] = {5, 52, 100};
    return QPoint(left[n % kColumns], kFirstRowTop + kRowPixels * (n / kColumns));
}

int maximumWhileLoading(int made)
{
    if (made <= kShown)
        return -1;
    return int(NumberText::roundHalfEven((made - kShown) / double(kColumns)));
}

int maximum(int total)
{
    if (total <= kShown)
        return 0;
    return int(std::ceil((total - kShown) / double(kColumns)));
}

int canvasTop(int v)
{
    return 10 - 615 * v;
}

} // namespace ThumbnailGrid
