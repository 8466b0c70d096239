#include "editor/editorstate.h"

EntryEditState &editorState()
{
    static EntryEditState state;
    return state;
}
