#include "projection/screen2state.h"

Screen2State &screen2State()
{
    static Screen2State state;
    return state;
}
