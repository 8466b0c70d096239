#pragma once
// The database connections of the program (application core): the
// workspace every database is opened through, the entry database and the
// open Bible.
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <memory>

inline jet::Workspace *gWs = nullptr;                 // the default workspace
inline std::shared_ptr<jet::Database> gDb;            // the open entry database
inline std::shared_ptr<jet::Database> gBibleDb;       // the open Bible (read-only)

// The page cache of an open Bible, in KiB.
inline constexpr int kBiblePageCacheKib = 256;

// Opens a Bible file read-only and held. Its readers look verses up a few
// pages at a time (the verse tree reads it once at loading, a word search
// reads the table whole, which no cache of a few megabytes holds): a small
// page cache serves them, where the entry database's would keep megabytes
// of verse text in memory for the whole service.
inline std::shared_ptr<jet::Database> openBibleDatabase(jet::Workspace &ws, const QString &path)
{
    auto db = ws.openDatabase(path, true, true);
    db->limitPageCache(kBiblePageCacheKib);
    return db;
}
