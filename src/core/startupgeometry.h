#pragma once
// The screen side of the main window's load: the resolution check, the
// projection geometry, the projector's monitor, the desktop icons and the
// main window's place. Sizes are in twips unless a name says pixels.
#include "core/startupsettings.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

class DesktopHelper;

namespace StartupGeometry {

// The resolution check: a primary screen below 600 pixels high shows
// "This program requires a minimum screen resolution of 800 x 600" and
// returns true, meaning the program must end at once. The width is not
// tested.
bool CheckScreenResolution(int primaryHeightPixels);
// The same for the primary screen: screenGeometry().primaryHeight over its
// twips per pixel.
bool CheckScreenResolution();

struct ProjectionGeometry
{
    bool dualScreen = false;
    bool displayRes800 = false;
    int displayW = 0; // projection size, twips
    int displayH = 0;
    short footerFontSize = 10;
    float fontScale = 1.0f;
};

// Single screen: the primary screen. Dual screen: the projector's screen
// (`projectorPixels`) when there is one, else 800 x 600 or 1024 x 768
// pixels after Display Res; sizes at the primary screen's twips per pixel,
// rounded to whole twips. The font scale and the footer size follow the
// projection's size in pixels (ProjectionSize::forPixels).
ProjectionGeometry ComputeProjectionGeometry(const StartupSettings::ScreenMode &mode,
                                             int primaryWidth, int primaryHeight,
                                             double twipsPerPixelX, double twipsPerPixelY,
                                             std::optional<QSize> projectorPixels = std::nullopt);

// Reads the screen mode and sets screenGeometry().dualScreen,
// screenGeometry().displayRes800, screenGeometry().displayW,
// screenGeometry().displayH, screenGeometry().screenW,
// screenGeometry().screenH, screenGeometry().fontScale and
// screenGeometry().footerFontSize from the screen the projection goes to.
void SetUpProjectionGeometry();

// Sets screenGeometry().fontScale for the projection in force
// (screenGeometry().displayW x screenGeometry().displayH).
void DecideFontScale();

// A screen as the projector search sees it (pixels).
struct ScreenInfo
{
    QRect geometry;
    bool primary = false;
};
// The top of the projector's screen: the last screen that is not the
// primary one, wherever it lies. None when there is only the primary.
std::optional<int> ProjectorScreenTop(const QList<ScreenInfo> &screens);
// Sets screenGeometry().secondMonitorTop from the application's screens; it
// is left as it was when there is no second screen.
void FindSecondMonitor();

// Stage 59: reads Defaults\Hide Desktop Icons into
// appState().hideDesktopIcons and asks the helper to hide or show the icons.
// Returns the check mark of mnuHideDesktopIcons.
bool ApplyDesktopIcons(DesktopHelper &helper);

// A primary screen below 10000 twips high is a small desktop.
bool IsSmallDesktop(int primaryHeight);

// Keeps a window of the given size on the primary screen: a negative left
// or top becomes 0, then a window past the right or bottom edge gets left
// or top 0, in this order.
QPointF ClampToPrimary(double left, double top, double width, double height,
                       int primaryWidth, int primaryHeight);

struct MainWindowPlacement
{
    bool maximise = false;           // small desktop
    bool taskBarMenuEnabled = true;  // mnuShowTaskBar
    bool taskBarMenuChecked = false; // mnuShowTaskBar (small desktop)
    double left = 0;                 // large desktop: the window's place, twips
    double top = 0;
};

// Stage 60 for a main window of the given size (twips). A small desktop
// maximises the window and hides or shows the task bar after Defaults\TaskBar
// (setting appState().showTaskBar); a large desktop disables the task-bar
// menu item and places the window at Prep Screen Position (by default centred
// on the primary screen), kept on the primary screen.
MainWindowPlacement PlaceMainWindow(double width, double height, DesktopHelper &helper);

} // namespace StartupGeometry
