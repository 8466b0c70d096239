#pragma once
// The operator's monitor (the primary screen), which need not begin at the
// desktop's origin: with the projector to its left or above it, the
// operator's monitor lies right of or below the projector's. Places that
// the program computes and stores for its windows are taken from the
// operator's monitor's top-left corner; these turn them into desktop
// places and back.
#include <QPoint>
#include <QRect>

namespace OperatorMonitor {

// In desktop pixels; empty without a screen.
QRect geometry();
// A place on the operator's monitor (pixels from its top-left corner) as a
// desktop place, and back.
QPoint toDesktop(const QPoint &onMonitor);
QPoint fromDesktop(const QPoint &desktop);

} // namespace OperatorMonitor
