#include "settings/projectionsize.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ProjectionSize {

namespace {

// The screens (pixels) as they were when the geometry was last set.
struct Screens
{
    std::optional<QRect> projector;
    QSize primary;
    bool operator==(const Screens &o) const { return projector == o.projector && primary == o.primary; }
};
std::optional<Screens> s_seen;

Screens screensNow()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return {projectorScreen(), primary ? primary->geometry().size() : QSize()};
}

} // namespace

Scale forPixels(int width, int height)
{
    if (width == 800 && height == 600)
        return {1.0f, 10, 1.0};
    const double k = std::min(width / 1024.0, height / 768.0);
    if (!(k > 0))
        return {1.0f, 10, 1.0};
    const short footer = short(std::clamp(NumberText::roundHalfEven(12 * k), 1.0, 32767.0));
    return {float(0.74 / k), footer, k};
}

Scale forTwips(int width, int height)
{
    return forPixels(int(NumberText::roundHalfEven(width / Twips::perPixelX())),
                     int(NumberText::roundHalfEven(height / Twips::perPixelY())));
}

Scale current()
{
    return forTwips(screenGeometry().screenW, screenGeometry().screenH);
}

double scaled(double value)
{
    return value * current().layout;
}

std::optional<QRect> projectorScreen()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    std::optional<QRect> found;
    for (const QScreen *s : QGuiApplication::screens()) {
        if (s != primary)
            found = s->geometry();
    }
    return found;
}

QSize projectionPixels(bool dualScreen, bool displayRes800)
{
    if (dualScreen) {
        if (const auto projector = projectorScreen())
            return projector->size();
        return displayRes800 ? QSize(800, 600) : QSize(1024, 768);
    }
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        return primary->geometry().size();
    return QSize(int(NumberText::roundHalfEven(screenGeometry().primaryWidth / Twips::perPixelX())),
                 int(NumberText::roundHalfEven(screenGeometry().primaryHeight / Twips::perPixelY())));
}

void applyPixels(QSize pixels)
{
    screenGeometry().displayW = screenGeometry().screenW = NumberText::wholeTwips(Twips::perPixelX() * pixels.width());
    screenGeometry().displayH = screenGeometry().screenH = NumberText::wholeTwips(Twips::perPixelY() * pixels.height());
    const Scale s = forPixels(pixels.width(), pixels.height());
    screenGeometry().fontScale = s.fontScale;
    screenGeometry().footerFontSize = s.footerFontSize;
    s_seen = screensNow();
}

void RescaleViews()
{
    if (!gDb)
        return;
    try {
        const jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select View, Width, Height, \"Left\", Top from Views order by View"), {},
            jet::Database::Snapshot);
        const int size = int(std::min({viewRegions().left.size(), viewRegions().top.size(), viewRegions().width.size(), viewRegions().height.size()}));
        for (int i = 0; i < rs.recordCount(); ++i) {
            bool ok = false;
            const double view = rs.valueAt(i, 0).toDouble(&ok);
            if (!ok || view < 0 || view >= size || view != int(view))
                continue;
            const int v = int(view);
            auto rescale = [&](int column, int whole, QVector<int> &set) {
                const QVariant percent = rs.valueAt(i, column);
                if (!percent.isNull())
                    set[v] = NumberText::wholeTwips(whole * (percent.toDouble() / 100.0));
            };
            rescale(1, screenGeometry().screenW, viewRegions().width);
            rescale(2, screenGeometry().screenH, viewRegions().height);
            rescale(3, screenGeometry().screenW, viewRegions().left);
            rescale(4, screenGeometry().screenH, viewRegions().top);
        }
    } catch (const jet::Error &) {
        logSkipped(); // the set keeps its values
    }
}

bool FollowScreens()
{
    const Screens now = screensNow();
    if (!s_seen) {
        // The geometry was not set from the screens: only remember them.
        s_seen = now;
        return false;
    }
    // A change of mode is the options' business; this follows the screens.
    if (*s_seen == now)
        return false;
    applyPixels(projectionPixels(screenGeometry().dualScreen, screenGeometry().displayRes800));
    RescaleViews();
    return true;
}

} // namespace ProjectionSize
