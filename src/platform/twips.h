#pragma once
// Positions and sizes of the program are in twips (1/1440 inch). One
// pixel is 1440 / logical DPI twips: 15 at 96 DPI.
class QScreen;

namespace Twips {

// Twips per pixel across and down on `screen` (the primary screen when
// null). 15 when no screen exists.
double perPixelX(const QScreen *screen = nullptr);
double perPixelY(const QScreen *screen = nullptr);

// Conversions on the primary screen (or `screen`); fractions are kept.
double fromPixelsX(double pixels, const QScreen *screen = nullptr);
double fromPixelsY(double pixels, const QScreen *screen = nullptr);
double toPixelsX(double twips, const QScreen *screen = nullptr);
double toPixelsY(double twips, const QScreen *screen = nullptr);

// The same, rounded to whole pixels for placing widgets.
int toPixelsXRounded(double twips, const QScreen *screen = nullptr);
int toPixelsYRounded(double twips, const QScreen *screen = nullptr);

} // namespace Twips

class QLabel;
class QString;
class QWidget;

namespace Twips {

// Places a widget at a position and size given in twips (relative to its
// parent), rounded to whole pixels of the primary screen.
void place(QWidget *w, double left, double top, double width, double height);
// Moves a widget to a position in twips, keeping its size.
void move(QWidget *w, double left, double top);

// A new label of `parent` showing `text`, placed in twips.
QLabel *label(QWidget *parent, const QString &text, double left, double top, double width, double height);

// place() that hands the widget back, for building a form's controls in one
// expression; the second form first gives the widget its parent.
template <class W>
W *placed(W *w, double left, double top, double width, double height)
{
    place(w, left, top, width, height);
    return w;
}
template <class W>
W *placed(QWidget *parent, W *w, double left, double top, double width, double height)
{
    w->setParent(parent);
    place(w, left, top, width, height);
    return w;
}

} // namespace Twips
