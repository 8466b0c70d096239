#include "library/librarystate.h"

LibraryState &libraryState()
{
    static LibraryState state;
    return state;
}
