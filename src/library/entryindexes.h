#pragma once
// The indexes the entry list, the plan's lists and the full search read by. A new database has
// them from its schema; a database made before them gets them when it is
// connected, once.
#include "platform/dbworkspace.h"

namespace EntryIndexes {

// Makes the missing ones. A database that cannot be written keeps what it
// has: its lists still come out the same, only slower.
void ensure(jet::Database &db);

// Whether the database has the full search's text index.
bool hasTextIndex(jet::Database &db);

} // namespace EntryIndexes
