#pragma once
// What Display, the live switch and the projection's keys ask of windows
// and devices that come with their own code: the operator's small monitor,
// the global hot keys, the slide show, the notice, the service plan list,
// the projector port and the Bible tree. Each plugs its functions in when
// it is built; until then a call does nothing. A function that throws is
// a failed step and is ignored.
#include <functional>

class QWidget;

namespace LiveLinks {

struct Hooks {
    // The small monitor (frmSmallScreen).
    std::function<void()> prepareSmallScreen;      // created if needed; its Timer1 stopped; lblSlide, lblBlack, lblHome hidden
    std::function<void(QWidget *)> showSmallScreen; // shown modeless, owned by the given window
    std::function<void(bool)> setSmallScreenLive;  // its lblActive.Visible :=
    std::function<void()> updateSmallScreen;       // copies the projected page onto it
    std::function<void()> updateSmallLabelSeq;     // its UpdateLabelSeq
    std::function<void()> stopSmallScreenTimer;    // its Timer1 (slides) stopped
    std::function<void()> unloadSmallScreen;

    // Global hot keys.
    std::function<void(bool)> setNextPrevHotKeys;  // VBHotKey3 and VBHotKey4 active :=
    std::function<void(bool)> setEscHotKey;        // VBHotKey2 active :=

    // Slide shows.
    std::function<void()> runPowerPoint;           // RunPowerPoint: the current presentation entry's show
    std::function<void()> exitSlideShow;           // the running show's view exits

    // Other main-window commands pressed from the projection.
    std::function<void()> pressRemove;             // cmdRemove: the notice slides away
    std::function<void()> pressPlan;               // cmdPlan: the service plan is listed again
    std::function<void()> forceF2On;               // sends the F2 on command to the projector port(s)

    // The Bible tree.
    std::function<void()> loadPreviousBibleSettings;
    std::function<void()> red;                     // marks the passage in the tree
};

Hooks &hooks();

void prepareSmallScreen();
void showSmallScreen(QWidget *owner);
void setSmallScreenLive(bool state);
// Copies the projected page onto the small monitor: only in dual-screen
// mode with Show Monitor on and while the home page is not shown.
void UpdateSmallScreen();
void updateSmallLabelSeq();
void stopSmallScreenTimer();
void unloadSmallScreen();
void setNextPrevHotKeys(bool active);
void setEscHotKey(bool active);
void runPowerPoint();
void exitSlideShow();
void pressRemove();
void pressPlan();
void forceF2On();
void loadPreviousBibleSettings();
void red();

// Dual-screen mode with Show Monitor on.
bool smallMonitorInUse();

} // namespace LiveLinks
