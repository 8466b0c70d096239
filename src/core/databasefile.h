#pragma once
// The checks and the copy behind File, Open Database and File, Save
// Database as: which names count as entry databases, where a chosen file
// lies, whether two names are one file, and a copy that either completes
// or leaves nothing behind.
#include <QString>

namespace DatabaseFile {

// The name ends in ".sdb", letter case included.
bool hasEntryDatabaseName(const QString &name);
// The name starts with "A:" or "B:" (a floppy drive).
bool onFloppyDrive(const QString &name);
// The folder of a full name: the name less its file title and the one
// separator before it.
QString folderOf(const QString &name);
// Both names lead to one existing file.
bool sameFile(const QString &a, const QString &b);

// Why a file cannot be worked on as an entry database of this version
// (its messages as the connection shows them), or an empty text when it
// can. The file is only read.
QString entryDatabaseProblem(const QString &name);

struct CopyResult
{
    bool ok = false;
    // 61 when the disk is full, else 0; and what went wrong.
    int errorNumber = 0;
    QString description;
};

// Copies source to destination through a temporary file beside it that
// replaces the destination only once the copy is complete and on disk.
// A failed copy leaves the destination as it was and no temporary file.
CopyResult copy(const QString &source, const QString &destination);

} // namespace DatabaseFile
