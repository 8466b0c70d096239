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

template <class F, class... A>
static void call(const F &f, A... a)
{
    if (!f)
        return;
    try {
        f(a...);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void adjustScrollPosition() { call(hooks().adjustScrollPosition); }
void setAllowNextPage(bool allow) { call(hooks().setAllowNextPage, allow); }
void unloadLabelSequence() { call(hooks().unloadLabelSequence); }

} // namespace ProjectionLink
