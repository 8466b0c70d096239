#include "core/screengeometry.h"

ScreenGeometry &screenGeometry()
{
    static ScreenGeometry geometry;
    return geometry;
}
