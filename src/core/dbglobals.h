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
