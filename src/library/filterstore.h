#pragma once
// What the filter keeps between its dialog and the filtered list: the
// four options in the settings store, the staleness mark of the key and
// author pick lists, and the rebuilds of those lists from the entries.
//
// The pick-list tables Keys, Authors and Categories hold one row per value
// with its tick in Exclude (-1 chosen for the filtered list, 0 not).
#include <QString>

namespace jet {
class Database;
}

namespace FilterStore {

// The options of the filter dialog. Each setting counts as set only when
// it reads exactly "Yes". The three "Include Empty" settings read "Yes"
// until the dialog's Ok first writes them, for the dialog and the list
// alike; "Only Select from Favourites" reads "No" until then.
struct Options
{
    bool emptyAuthors = true;     // Author\None
    bool emptyCategories = true;  // Cat\None
    bool emptyKeys = true;        // Key\None
    bool favouritesOnly = false;  // SongBook\Only
};
Options readOptions();
// Writes all four, "Yes" or "No".
void writeOptions(const Options &options);

// The key and author pick lists may no longer match the entries: sets
// libraryState().filterNeedsUpdate and writes "Yes" to Filter\Update.
void markStale();

// The rebuild the dialog runs when the lists are stale: clears the mark
// (libraryState().filterNeedsUpdate false, Filter\Update the empty text),
// adds every author of the entries that the Authors table lacks, and rebuilds
// the keys. Ticks of the rows that stay are kept.
void rebuildStale(jet::Database &db);

// Adds every author of the entries that Authors lacks; nothing goes.
void addMissingAuthors(jet::Database &db);
// Authors again from the entries alone: every author row goes, with its
// tick, and each author of the entries comes back unticked.
void refreshAuthors(jet::Database &db);
// Keys from the entries: keys no entry uses go, keys new to the table come
// unticked, the others keep their ticks. An empty or missing key has no row.
void rebuildKeys(jet::Database &db);

} // namespace FilterStore
