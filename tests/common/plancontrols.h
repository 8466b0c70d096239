#pragma once
// The main window's service plan as a test reaches it: its panel's calls,
// and its renumbering timer found by name as the program made it.
#include "core/frmchorus.h"
#include "plan/planpanel.h"

#include <QTimer>
#include <QtGlobal>

namespace planpanel {

// The plan's renumbering timer (Timer2), run a moment after each change.
inline QTimer *timer2(const FrmChorus *m)
{
    auto *t = m->planPanel()->findChild<QTimer *>(QStringLiteral("Timer2"));
    if (!t)
        qFatal("The plan panel has no Timer2");
    return t;
}

} // namespace planpanel
