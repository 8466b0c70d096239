#include "pictures/viewregions.h"

ViewRegions &viewRegions()
{
    static ViewRegions regions;
    return regions;
}
