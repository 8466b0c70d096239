#pragma once
// What the entry list asks of the projection window and of the operator's
// small monitor. The windows plug their own functions in when they are
// built; until then the projection counts as not shown and the calls do
// nothing. A function that throws is taken as a failed step and ignored.
#include <functional>

namespace ProjectionLink {

struct Hooks {
    std::function<bool()> visible;               // Screen2.Visible
    std::function<void()> adjustScrollPosition;  // Screen2.AdjustScrollPosition
    std::function<void(bool)> setAllowNextPage;  // Screen2.bAllowNextPage :=
    std::function<void()> unloadLabelSequence;   // frmSmallScreen.UnloadLabelSequence
};

Hooks &hooks();

// Whether the projection window is shown; false when it does not exist.
bool screen2Visible();
void adjustScrollPosition();
void setAllowNextPage(bool allow);
void unloadLabelSequence();

} // namespace ProjectionLink
