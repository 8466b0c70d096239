#pragma once
// The entry list's state shared with the editor and the filter window:
// whether the list's record change is running and the filter's pick lists
// and join.

struct LibraryState
{
    bool inRecordChange = false;    // the list's record change is running
    bool filterNeedsUpdate = false; // the filter's key and author pick lists are stale
    bool filterAnd = false;         // the filtered list joins its conditions with AND
};

// The one state object.
LibraryState &libraryState();
