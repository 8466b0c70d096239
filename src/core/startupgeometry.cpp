#include "core/startupgeometry.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/twips.h"
#include "settings/projectionsize.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace StartupGeometry {

bool CheckScreenResolution(int primaryHeightPixels)
{
    if (primaryHeightPixels >= 600)
        return false;
    MsgBox(QStringLiteral("This program requires a minimum screen resolution of 800 x 600"),
           MsgButtons::OK, MsgIcon::Information);
    return true;
}

bool CheckScreenResolution()
{
    // A fraction of a pixel below 600 is still below 600.
    return CheckScreenResolution(int(std::floor(screenGeometry().primaryHeight / Twips::perPixelY())));
}

ProjectionGeometry ComputeProjectionGeometry(const StartupSettings::ScreenMode &mode,
                                             int primaryWidth, int primaryHeight,
                                             double twipsPerPixelX, double twipsPerPixelY,
                                             std::optional<QSize> projectorPixels)
{
    ProjectionGeometry g;
    QSize pixels;
    if (mode.singleScreen) {
        g.dualScreen = false;
        g.displayRes800 = false;
        g.displayW = primaryWidth;
        g.displayH = primaryHeight;
        pixels = QSize(int(NumberText::roundHalfEven(primaryWidth / twipsPerPixelX)),
                       int(NumberText::roundHalfEven(primaryHeight / twipsPerPixelY)));
    } else {
        g.dualScreen = true;
        g.displayRes800 = mode.res800;
        // The projection is as large as the projector's screen; Display
        // Res only stands in while no projector is connected.
        pixels = projectorPixels ? *projectorPixels : mode.res800 ? QSize(800, 600) : QSize(1024, 768);
        g.displayW = int(NumberText::roundHalfEven(twipsPerPixelX * pixels.width()));
        g.displayH = int(NumberText::roundHalfEven(twipsPerPixelY * pixels.height()));
    }
    const ProjectionSize::Scale scale = ProjectionSize::forPixels(pixels.width(), pixels.height());
    g.footerFontSize = scale.footerFontSize;
    g.fontScale = scale.fontScale;
    return g;
}

void SetUpProjectionGeometry()
{
    const StartupSettings::ScreenMode mode = StartupSettings::readScreenMode();
    screenGeometry().dualScreen = !mode.singleScreen;
    screenGeometry().displayRes800 = !mode.singleScreen && mode.res800;
    ProjectionSize::applyPixels(ProjectionSize::projectionPixels(screenGeometry().dualScreen, screenGeometry().displayRes800));
}

void DecideFontScale()
{
    screenGeometry().fontScale = ProjectionSize::forTwips(screenGeometry().displayW, screenGeometry().displayH).fontScale;
}

std::optional<int> ProjectorScreenTop(const QList<ScreenInfo> &screens)
{
    std::optional<int> top;
    for (const ScreenInfo &s : screens) {
        if (!s.primary)
            top = s.geometry.top();
    }
    return top;
}

void FindSecondMonitor()
{
    QList<ScreenInfo> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *s : QGuiApplication::screens())
        screens.append({s->geometry(), s == primary});
    if (const auto top = ProjectorScreenTop(screens))
        screenGeometry().secondMonitorTop = *top;
}

bool ApplyDesktopIcons(DesktopHelper &helper)
{
    if (StartupSettings::readHideDesktopIcons()) {
        helper.hideDesktopIcons();
        return true;
    }
    helper.showDesktopIcons();
    return false;
}

bool IsSmallDesktop(int primaryHeight)
{
    return primaryHeight < 10000;
}

QPointF ClampToPrimary(double left, double top, double width, double height,
                       int primaryWidth, int primaryHeight)
{
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + width > primaryWidth)
        left = 0;
    if (top + height > primaryHeight)
        top = 0;
    return {left, top};
}

MainWindowPlacement PlaceMainWindow(double width, double height, DesktopHelper &helper)
{
    MainWindowPlacement p;
    if (IsSmallDesktop(screenGeometry().primaryHeight)) {
        p.maximise = true;
        appState().showTaskBar = StartupSettings::readTaskBar();
        if (appState().showTaskBar)
            helper.showTaskBar();
        else
            helper.hideTaskBar();
        p.taskBarMenuChecked = appState().showTaskBar;
        return p;
    }
    p.taskBarMenuEnabled = false;
    const double left = StartupSettings::readPrepScreenLeft(screenGeometry().primaryWidth / 2.0 - width / 2.0);
    const double top = StartupSettings::readPrepScreenTop(screenGeometry().primaryHeight / 2.0 - height / 2.0);
    const QPointF place = ClampToPrimary(left, top, width, height, screenGeometry().primaryWidth, screenGeometry().primaryHeight);
    p.left = place.x();
    p.top = place.y();
    return p;
}

} // namespace StartupGeometry
