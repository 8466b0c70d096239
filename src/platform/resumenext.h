#pragma once
// Handlers whose every statement goes on past a failure run each statement
// through one of these: the failure is dropped and the handler's next
// statement runs, as the handler's own error trap would have it. What is
// dropped is logged at debug level in the category "cantiva.skipped" (off
// unless asked for: QT_LOGGING_RULES="cantiva.skipped.debug=true"), with
// the file and line of the step.
#include "platform/jeterrors.h"

#include <QLoggingCategory>

#include <source_location>

Q_DECLARE_LOGGING_CATEGORY(lcSkipped)

// Logs the failure being handled (call it inside a catch block) as skipped
// at `where`, by default the caller's line.
void logSkipped(const std::source_location &where = std::source_location::current());

// Drops any failure of f.
template <class F>
void step(F &&f, const std::source_location &where = std::source_location::current())
{
    try {
        f();
    } catch (...) {
        logSkipped(where);
    }
}

// Drops only a database failure of f; any other goes on up.
template <class F>
void dbStep(F &&f, const std::source_location &where = std::source_location::current())
{
    try {
        f();
    } catch (const jet::Error &) {
        logSkipped(where);
    }
}

// Calls a hook that may be unset: nothing when it is, and any failure of it
// dropped.
template <class F, class... A>
void callHook(const F &f, A... a)
{
    if (!f)
        return;
    try {
        f(a...);
    } catch (...) {
        logSkipped();
    }
}
