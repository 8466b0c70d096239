#pragma once
// A slide show run from the main window of a MainWindowFixture: started
// by Display on a presentation entry, and ended with the show's globals
// and timers put back for the next test.
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/mainwindowfixture.h"
#include "presentation/presentationstate.h"

#include "presentation/presentationengine.h"
#include "presentation/presentationpanel.h"

#include <QTimer>

namespace showfixture {

// Display on the PowerPoint tab with the entry `title` current, its
// slides from the range boxes as they stand; whether the show runs.
inline bool startShow(MainWindowFixture &f, const QString &title = QStringLiteral("Deck"))
{
    f.m->SSTab1->setCurrentIndex(2);
    if (!f.moveTo(title))
        return false;
    f.m->displayPanel()->cmdDisplay_Click();
    return presentationState().showRunning;
}

// Ends a show still running, stops the show's timers and clears the
// plan (Clear Plan).
inline void endShow(MainWindowFixture &f)
{
    if (gPresentation)
        f.m->presentationPanel->endSlideShow();
    gPresentation.reset();
    presentationState().showRunning = false;
    controls::control<QTimer>(f.m, "Timer5")->stop();
    controls::control<QTimer>(f.m, "Timer6")->stop();
    if (gDb)
        f.clearPlan();
}

} // namespace showfixture
