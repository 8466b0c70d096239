#pragma once
// The database error that ended the last attempt to connect to the entry
// database (0 when it connected). A database refused for where it lies
// (a read-only folder or medium, a full disk) is a valid database: the
// operator has read the engine's own description, and is not told to pick
// a valid one.
namespace ConnectError {

int last();
void set(int number);

// Whether the error is about the file's place, not about the file.
bool isAboutThePlace(int number);

} // namespace ConnectError
