#include "live/livelinks.h"

#include "core/module1.h"

namespace LiveLinks {

Hooks &hooks()
{
    static Hooks h;
    return h;
}

namespace {

template <class F, class... A>
void call(const F &f, A... a)
{
    if (!f)
        return;
    try {
        f(a...);
    } catch (...) {
    }
}

} // namespace

bool smallMonitorInUse()
{
    return gDualScreen && gShowMonitor;
}

void prepareSmallScreen() { call(hooks().prepareSmallScreen); }
void showSmallScreen(QWidget *owner) { call(hooks().showSmallScreen, owner); }
void setSmallScreenLive(bool state) { call(hooks().setSmallScreenLive, state); }

void UpdateSmallScreen()
{
    if (smallMonitorInUse() && !gHomePageOn)
        call(hooks().updateSmallScreen);
}

void updateSmallLabelSeq() { call(hooks().updateSmallLabelSeq); }
void stopSmallScreenTimer() { call(hooks().stopSmallScreenTimer); }
void unloadSmallScreen() { call(hooks().unloadSmallScreen); }
void setNextPrevHotKeys(bool active) { call(hooks().setNextPrevHotKeys, active); }
void setEscHotKey(bool active) { call(hooks().setEscHotKey, active); }
void runPowerPoint() { call(hooks().runPowerPoint); }
void exitSlideShow() { call(hooks().exitSlideShow); }
void pressRemove() { call(hooks().pressRemove); }
void pressPlan() { call(hooks().pressPlan); }
void forceF2On() { call(hooks().forceF2On); }
void loadPreviousBibleSettings() { call(hooks().loadPreviousBibleSettings); }
void red() { call(hooks().red); }

} // namespace LiveLinks
