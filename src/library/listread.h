#pragma once
// Reading the main list from another query. When the rows cannot be read
// (a file damaged or taken away under the program) the operator is told
// the database's own error, and the list keeps the query and the rows it
// showed, so its caption and its rows still agree.
//
//   if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(mode)))
//       return;   // told; nothing about the list changed
#include "platform/dbworkspace.h"

#include <QString>

class DataControl;

namespace ListRead {

// Sets the query and reads it; false after telling a failure.
bool from(DataControl &list, const QString &source, const jet::SqlParams &params = {});

// Puts the list's query back after a read that failed (the rows read
// before are still held) and tells the operator the error.
void failed(DataControl &list, const QString &source, const jet::SqlParams &params, const jet::Error &e);

} // namespace ListRead
