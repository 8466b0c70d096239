#pragma once
// The filtered list's query: the entries that meet the filter's ticked
// keys, categories and authors, its "Include Empty" options, the
// favourites option and the AND/OR joining.
#include "library/filterstore.h"

#include <QString>

namespace FilteredList {

struct Choice
{
    // Which pick lists take part (the main window's Keys, Categories and
    // Authors boxes).
    bool keys = false;
    bool categories = false;
    bool authors = false;
    // Conditions joined with AND, else OR.
    bool useAnd = false;
    FilterStore::Options options;
};

// True when at least one pick list takes part.
bool anyList(const Choice &choice);

// The list's record source: the common list head, " WHERE (" with one
// condition per list taking part, in the order keys, categories, authors,
// ")", the favourites clause and the order by title. An entry without a
// key is one whose key is missing or empty. With no list taking part the
// query lists nothing. The values the conditions choose are read from the
// pick-list tables, so the query carries none.
QString recordSource(const Choice &choice);

// The caption suffix of the list: " - Filtered -".
QString captionSuffix();

} // namespace FilteredList
