#pragma once
// A control's own Enabled, whatever its parents': false only when the
// control itself was disabled (and for no control at all).
#include <QWidget>

inline bool ownEnabled(const QWidget *w)
{
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}
