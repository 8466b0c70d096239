#include "library/projectionlink.h"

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
    }
}

void adjustScrollPosition() { call(hooks().adjustScrollPosition); }
void setAllowNextPage(bool allow) { call(hooks().setAllowNextPage, allow); }
void unloadLabelSequence() { call(hooks().unloadLabelSequence); }

} // namespace ProjectionLink
