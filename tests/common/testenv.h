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

// How many times slower a step runs in this build: 4 with the address
// sanitizer (tools/run-sanitized-tests), else 1. Limits on how long one
// step of the program may hold the user-interface thread scale by it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 4;
#else
inline constexpr int kSlowdown = 1;
#endif

} // namespace testenv
