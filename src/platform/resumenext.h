#pragma once
// Handlers whose every statement goes on past a failure run each statement
// through one of these: the failure is dropped and the handler's next
// statement runs, as the handler's own error trap would have it.
#include "platform/jeterrors.h"

// Drops any failure of f.
template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

// Drops only a database failure of f; any other goes on up.
template <class F>
void dbStep(F &&f)
{
    try {
        f();
    } catch (const jet::Error &) {
    }
}
