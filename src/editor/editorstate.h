#pragma once
// The entry editor's state that the list and the projection share: a save
// the next validation cancels, and the passage's reference texts as Edit
// found them.
#include <QString>

struct EntryEditState
{
    bool cancelSave = false; // the next validation cancels the pending save
    QString oldBCV;          // start and end reference texts saved by Edit
    QString oldBCV2;
};

// The one state object.
EntryEditState &editorState();
