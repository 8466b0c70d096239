#pragma once
// The columns of the entry table (Chorus) this version reads.
#include <QStringList>

namespace EntryColumns {

// Every column of Chorus the program reads and writes; a database without
// one of them is of another version.
const QStringList &required();

} // namespace EntryColumns
