#include "core/startupgeometry.h"

#include "core/module1.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/twips.h"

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
    return CheckScreenResolution(int(std::floor(gPrimaryHeight / Twips::perPixelY())));
}

ProjectionGeometry ComputeProjectionGeometry(const StartupSettings::ScreenMode &mode,
                                             int primaryWidth, int primaryHeight,
                                             double twipsPerPixelX, double twipsPerPixelY)
{
    ProjectionGeometry g;
    if (mode.singleScreen) {
        g.dualScreen = false;
        g.displayRes800 = false;
        g.displayW = primaryWidth;
        g.displayH = primaryHeight;
    } else {
        g.dualScreen = true;
        g.displayRes800 = mode.res800;
        const int w = mode.res800 ? 800 : 1024;
        const int h = mode.res800 ? 600 : 768;
        g.displayW = int(NumberText::roundHalfEven(twipsPerPixelX * w));
        g.displayH = int(NumberText::roundHalfEven(twipsPerPixelY * h));
    }
    g.footerFontSize = g.displayH >= 10000 ? 12 : 10;
    return g;
}

void SetUpProjectionGeometry()
{
    const ProjectionGeometry g =
        ComputeProjectionGeometry(StartupSettings::readScreenMode(), gPrimaryWidth, gPrimaryHeight,
                                  Twips::perPixelX(), Twips::perPixelY());
    gDualScreen = g.dualScreen;
    gDisplayRes800 = g.displayRes800;
    gDisplayW = g.displayW;
    gDisplayH = g.displayH;
    gScreenW = g.displayW;
    gScreenH = g.displayH;
    gFooterFontSize = g.footerFontSize;
}

float FontScaleFor(int displayW, double twipsPerPixelX)
{
    // The projection's width is kept in whole twips: compare with the
    // rounded width of 800 pixels, or a screen whose twips per pixel has a
    // fraction would never count as 800 pixels wide.
    return NumberText::roundHalfEven(twipsPerPixelX * 800) == displayW ? 1.0f : 0.74f;
}

void DecideFontScale()
{
    gFontScale = FontScaleFor(gDisplayW, Twips::perPixelX());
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
        gSecondMonitorTop = *top;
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
    if (IsSmallDesktop(gPrimaryHeight)) {
        p.maximise = true;
        gShowTaskBar = StartupSettings::readTaskBar();
        if (gShowTaskBar)
            helper.showTaskBar();
        else
            helper.hideTaskBar();
        p.taskBarMenuChecked = gShowTaskBar;
        return p;
    }
    p.taskBarMenuEnabled = false;
    const double left = StartupSettings::readPrepScreenLeft(gPrimaryWidth / 2.0 - width / 2.0);
    const double top = StartupSettings::readPrepScreenTop(gPrimaryHeight / 2.0 - height / 2.0);
    const QPointF place = ClampToPrimary(left, top, width, height, gPrimaryWidth, gPrimaryHeight);
    p.left = place.x();
    p.top = place.y();
    return p;
}

} // namespace StartupGeometry
