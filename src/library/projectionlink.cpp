#include "library/projectionlink.h"
#include "platform/resumenext.h"

namespace ProjectionLink {

Hooks &hooks()
{
    static Hooks h;
    return h;
}

bool screen2Visible()
{
    try {
        return hooks().visible && hooks().visible();
    } catch (...) {
        logSkipped(std::source_location::current());
        return false;
    }
}

void adjustScrollPosition() { callHook(hooks().adjustScrollPosition); }
void setAllowNextPage(bool allow) { callHook(hooks().setAllowNextPage, allow); }
void unloadLabelSequence() { callHook(hooks().unloadLabelSequence); }

} // namespace ProjectionLink
