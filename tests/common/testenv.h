#pragma once
// Shared helpers for the test executables: where the build put things.
#include <QString>

namespace testenv {

// The program folder the build laid out (executable, libraries, databases).
QString programDir();
// The source tree (for data/schema.sql and the like).
QString sourceDir();
// The build tree.
QString binaryDir();

} // namespace testenv
