#pragma once
// What Display, the live switch and the projection's keys ask of windows
// and devices that come with their own code: the operator's small monitor,
// the global hot keys, the slide show, the notice, the service plan list,
// and the projector port. The small monitor's calls go to
// the window itself and leave it alone while it is not loaded (only
// preparing and showing it create it). The others plug their functions in
// when they are built; until then a call does nothing. A function that
// throws is a failed step and is ignored. The main window wires the ones
// of its own panels while it is loaded; without it they do nothing.
#include <functional>

class QWidget;

namespace LiveLinks {

struct Hooks {
    // Slide shows.
    std::function<void()> runPowerPoint;           // RunPowerPoint: the current presentation entry's show
    std::function<void()> exitSlideShow;           // the running show's view exits
    std::function<void()> ppFocus;                 // PPFocus: the running show takes the keys

    // Other main-window commands pressed from the projection.
    std::function<void()> pressPlan;               // cmdPlan: the service plan is listed again
    std::function<void()> pressRemove;             // cmdRemove: the notice slides away

    // The main window's global hot keys and projector.
    std::function<void(bool)> setNextPrevHotKeys;  // N and P grabbed or released
    std::function<void(bool)> setEscHotKey;        // Esc grabbed or released
    std::function<void()> forceF2On;               // ForceF2On
};

Hooks &hooks();

// The small monitor, while it is in use: created if needed, its slide
// timer stopped, its slide, black-screen and HOME PAGE labels hidden.
void prepareSmallScreen();
// Shows the small monitor modeless, owned by `owner`.
void showSmallScreen(QWidget *owner);
// Display's show of the small monitor: as showSmallScreen, once the
// projection window `projection`, just shown, has painted on its first
// expose and the paint has gone to the X server (at once when it is
// exposed already). Shown in Display's handler, its map had the window
// manager set the small monitor up (holding the server) while the
// projection's first page waited, and the show waited on the server
// meanwhile. From the projection's first paint on, the owner's repaints
// and the show wait a few milliseconds more, so that a page step typed as
// the page comes up is served first; the small monitor then shows the
// page the projection shows by then (each step copies its page there). A
// later call replaces a show still waiting; none happens once the
// projection or the small monitor has gone (Esc).
void showSmallScreenAfterPaint(QWidget *owner, QWidget *projection);
// A show of showSmallScreenAfterPaint waits.
bool smallScreenShowWaiting();
// Its LIVE label shown or hidden.
void setSmallScreenLive(bool state);
// Copies the projected page onto the small monitor: only in dual-screen
// mode with Show Monitor on and while the home page is not shown.
void UpdateSmallScreen();
// Its UpdateLabelSeq.
void updateSmallLabelSeq();
// Its slide timer stopped and its slide label hidden.
void stopSmallScreenTimer();
// Unloads it; it stores its place.
void unloadSmallScreen();
// The main window's global hot keys grabbed or released: N and P
// (VBHotKey3, VBHotKey4), Esc (VBHotKey2); nothing while it is not loaded.
void setNextPrevHotKeys(bool active);
void setEscHotKey(bool active);
void runPowerPoint();
void exitSlideShow();
void ppFocus();
// The main window's Remove: a notice on the projection slides away.
void pressRemove();
void pressPlan();
// The forced F2 on command of Esc (ForceF2On).
void forceF2On();

// Dual-screen mode with Show Monitor on.
bool smallMonitorInUse();

} // namespace LiveLinks
