#include "projection/projectionstate.h"

ProjectionState &projectionState()
{
    static ProjectionState state;
    return state;
}
