#pragma once
// Reporting a write the database refused (disk full, a read-only file or
// folder, a damaged file): the engine's own description in the program's
// message box, never silence and never another command's message.
//
//   if (!ReportDatabaseErrors([&] { db->execute(...); }))
//       return;   // the operator has been told; nothing was stored
#include "platform/jeterrors.h"

// Shows e's description with the exclamation icon.
void ShowDatabaseError(const jet::Error &e);

// To be called by whoever tells the operator of a database error number
// itself (the start-up's messages), before its message box: a damaged file
// found by the failing statement is then told by that message alone, not
// once more by the damage message below.
void DatabaseErrorTold(int number);

// Runs fn; when it throws a database error, shows it and returns false.
template <class F>
bool ReportDatabaseErrors(F &&fn)
{
    try {
        fn();
        return true;
    } catch (const jet::Error &e) {
        ShowDatabaseError(e);
        return false;
    }
}

// Tells the operator, once for each connection, that the database was found
// damaged while it was open: the engine's "may be corrupt" message (3049,
// naming the file) with the critical icon, shown as soon as the statement
// that found it has ended, unless the error it threw has been told by then
// (ShowDatabaseError, DatabaseErrorTold).
void InstallDatabaseDamageMessage();
