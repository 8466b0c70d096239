#include "live/livelinks.h"

#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/projectorports.h"
#include "platform/globalhotkey.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"

#include <QTimer>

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
        logSkipped(std::source_location::current());
    }
}

} // namespace

bool smallMonitorInUse()
{
    return gDualScreen && gShowMonitor;
}

void prepareSmallScreen()
{
    if (!smallMonitorInUse())
        return;
    FrmSmallScreen *w = frmSmallScreen();
    w->Timer1->stop();
    w->lblSlide->hide();
    w->lblBlack->hide();
    w->lblHome->hide();
}

void showSmallScreen(QWidget *owner)
{
    FrmSmallScreen *w = frmSmallScreen();
    if (owner && w->parentWidget() != owner) {
        const QPoint place = w->pos();
        w->setParent(owner, w->windowFlags());
        w->move(place);
    }
    smallScreenShowing(w);
    w->show();
}

void setSmallScreenLive(bool state)
{
    if (frmSmallScreenLoaded())
        frmSmallScreen()->lblActive->setVisible(state);
}

void UpdateSmallScreen()
{
    if (smallMonitorInUse() && !gHomePageOn && frmSmallScreenLoaded())
        frmSmallScreen()->copyProjectedPage();
}

void updateSmallLabelSeq()
{
    if (frmSmallScreenLoaded())
        frmSmallScreen()->UpdateLabelSeq();
}

void stopSmallScreenTimer()
{
    if (!frmSmallScreenLoaded())
        return;
    frmSmallScreen()->Timer1->stop();
    frmSmallScreen()->lblSlide->hide();
}

void unloadSmallScreen() { unloadFrmSmallScreen(); }
void setNextPrevHotKeys(bool active)
{
    if (!frmChorusLoaded())
        return;
    FrmChorus *m = frmChorus();
    if (m->VBHotKey3)
        m->VBHotKey3->setActive(active);
    if (m->VBHotKey4)
        m->VBHotKey4->setActive(active);
}

void setEscHotKey(bool active)
{
    if (frmChorusLoaded() && frmChorus()->VBHotKey2)
        frmChorus()->VBHotKey2->setActive(active);
}
void runPowerPoint() { call(hooks().runPowerPoint); }
void exitSlideShow() { call(hooks().exitSlideShow); }
void ppFocus() { call(hooks().ppFocus); }
void pressRemove()
{
    if (!frmChorusLoaded())
        return;
    try {
        frmChorus()->cmdRemove_Click();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}
void pressPlan() { call(hooks().pressPlan); }
void forceF2On()
{
    if (!frmChorusLoaded())
        return;
    try {
        ForceF2On();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

} // namespace LiveLinks
