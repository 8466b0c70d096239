#include "live/livestate.h"

LiveState &liveState()
{
    static LiveState state;
    return state;
}
