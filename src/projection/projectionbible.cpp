#include "projection/projectionbible.h"

#include "core/frmchorus.h"

namespace ProjectionBible {

Hooks &hooks()
{
    static Hooks h;
    return h;
}

bool typedReference(Screen2 &w, int keyCode)
{
    return hooks().typedReference ? hooks().typedReference(w, keyCode) : false;
}

bool chapterAndVerse(Screen2 &w, int keyCode)
{
    return hooks().chapterAndVerse ? hooks().chapterAndVerse(w, keyCode) : false;
}

void nodeClick(int index)
{
    if (hooks().nodeClick)
        hooks().nodeClick(index);
    else if (frmChorusLoaded())
        frmChorus()->bible.lPos = index;
}

} // namespace ProjectionBible
