#include "presentation/presentationstate.h"

PresentationState &presentationState()
{
    static PresentationState state;
    return state;
}
