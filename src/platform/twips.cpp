#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

namespace {

const QScreen *orPrimary(const QScreen *screen)
{
    if (screen)
        return screen;
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

double perPixel(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace

double perPixelX(const QScreen *screen)
{
    const QScreen *s = orPrimary(screen);
    return s ? perPixel(s->logicalDotsPerInchX()) : 15.0;
}

double perPixelY(const QScreen *screen)
{
    const QScreen *s = orPrimary(screen);
    return s ? perPixel(s->logicalDotsPerInchY()) : 15.0;
}

double fromPixelsX(double pixels, const QScreen *screen) { return pixels * perPixelX(screen); }
double fromPixelsY(double pixels, const QScreen *screen) { return pixels * perPixelY(screen); }
double toPixelsX(double twips, const QScreen *screen) { return twips / perPixelX(screen); }
double toPixelsY(double twips, const QScreen *screen) { return twips / perPixelY(screen); }

int toPixelsXRounded(double twips, const QScreen *screen)
{
    return int(std::lround(toPixelsX(twips, screen)));
}

int toPixelsYRounded(double twips, const QScreen *screen)
{
    return int(std::lround(toPixelsY(twips, screen)));
}

} // namespace Twips

#include <QLabel>
#include <QWidget>

namespace Twips {

void place(QWidget *w, double left, double top, double width, double height)
{
    if (!w)
        return;
    w->setGeometry(toPixelsXRounded(left), toPixelsYRounded(top),
                   toPixelsXRounded(width), toPixelsYRounded(height));
}

void move(QWidget *w, double left, double top)
{
    if (!w)
        return;
    w->move(toPixelsXRounded(left), toPixelsYRounded(top));
}

QLabel *label(QWidget *parent, const QString &text, double left, double top, double width, double height)
{
    auto *l = new QLabel(text, parent);
    place(l, left, top, width, height);
    return l;
}

} // namespace Twips
