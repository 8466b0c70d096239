#include "bible/biblestate.h"

BiblePassageState &bibleState()
{
    static BiblePassageState state;
    return state;
}
