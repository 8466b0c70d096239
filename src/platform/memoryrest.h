#pragma once
// Memory the program has freed, given back to the system while it rests.
//
// The allocator keeps what the program frees for its next allocations, in
// the middle of its heaps as well as at their ends: after searches,
// Displays and Esc, megabytes freed would stay in the program's memory for
// the rest of the service. Where a piece of the operator's work ends (the
// projection set aside, a search's list shown) releaseSoon() gives back
// what is free once the program has rested kRestMs: a key, a mouse button
// or the wheel pressed meanwhile starts the rest over, so that the release
// (tens of milliseconds on a busy machine) does not hold up the operator's
// next keys. What is given back is taken again from the system when it is
// next needed.
#include <QtGlobal>

namespace MemoryRest {

// How long the program rests before what it freed is given back.
constexpr int kRestMs = 1000;

// Gives back what the program has freed once it has rested kRestMs.
void releaseSoon();

// Milliseconds until the release asked for runs; -1 when none is asked for.
int pendingMs();
inline bool pending()
{
    return pendingMs() >= 0;
}

// Gives back what the program has freed, now.
void releaseNow();

// How many releases have run (for tests).
quint64 releases();

} // namespace MemoryRest
