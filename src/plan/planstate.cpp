#include "plan/planstate.h"

PlanState &planState()
{
    static PlanState state;
    return state;
}
