// Paging with the mouse on the projection (option Defaults\Mouse): the
// left button goes forward, the right button back, and a left click after
// the end of an entry moves to the next entry. A press on the background
// picture and one on the bare window differ in when they move on; a press
// on the text, the letters or the footers does nothing.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/vkeys.h"
#include "presentation/presentationstate.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "projection/versesteps.h"
#include "bible/bibletree.h"
#include "settings/settingsstate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

void shownRefFromCurrentRow()
{
    step([] {
        const ProjectionHost *m = projectionHost();
        if (m && m->hasCurrentRow())
            projectionState().shownRef = m->currentRef();
    });
}

} // namespace

bool Screen2::moveOnFromFinishedEntry()
{
    QPointer<Screen2> self(this);
    Paging::recordUseOfShownEntry();
    int key = Vk::KeyN;
    step([&] { DoNextSongInSequence(key); });
    if (!self || !isCurrent() || !projectionHost())
        return false;
    shownRefFromCurrentRow();
    if (projectionHost()->tab() == 2) {
        if (!presentationState().noPowerPoint)
            LiveLinks::runPowerPoint();
        return false;
    }
    liveState().endShowOnDisplay = true;
    return true;
}

bool Screen2::forwardAfterShow()
{
    if (projectionState().blackScreen) {
        blackOff();
        return true;
    }
    if (!moveOnFromFinishedEntry())
        return false;
    // As the plan keys leave it: the operator stays live on the projection
    // (the list's move to another tab took the live state away).
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    if (ProjectionHost *m = projectionHost())
        m->setLive(true);
    if (isVisible())
        setFocus();
    return true;
}

void Screen2::mousePressEvent(QMouseEvent *e)
{
    int button = 0;
    if (e->button() == Qt::LeftButton)
        button = 1;
    else if (e->button() == Qt::RightButton)
        button = 2;
    else if (e->button() == Qt::MiddleButton)
        button = 4;
    e->accept();
    // The picture and the bare window have handlers; the text, the letters
    // and the footers have none.
    QWidget *target = childAt(e->position().toPoint());
    if (target == Image1)
        Image1_MouseDown(button);
    else if (!target)
        Form_MouseDown(button);
}

void Screen2::Image1_MouseDown(int Button)
{
    if (!settingsState().mouseNav)
        return;
    ProjectionHost *m = projectionHost();
    if (!m)
        return;
    QPointer<Screen2> self(this);
    projectionState().screenDriven = true;
    const auto caption = [this] { return lblScreen[0] ? lblScreen[0]->caption() : QString(); };
    // The passage's last verse is shown.
    const auto atLastVerse = [this, m] {
        QString shown = olBibleVerse ? olBibleVerse->caption() : QString();
        const qsizetype p = shown.indexOf(QStringLiteral(" ("));
        if (olBibleVerse)
            olBibleVerse->setWidth(8000);
        return p >= 0 && shown.left(p) == m->passage().endText;
    };
    const auto nextVerse = [this, m] {
        if (const BibleTreeIndex next = VerseSteps::next(m->bibleTree(), m->passage().versePos))
            showVerseNode(next);
    };

    try {
        if (Button == 1) {
            if (Paging::walkFinishedByShow()) {
                if (!forwardAfterShow()) {
                    projectionState().screenDriven = false;
                    return;
                }
            } else if (!projectionState().verseDone) {
                DoNextPage();
            } else if (!caption().isEmpty() || projectionState().seqPos != projectionState().seqLen) {
                DoNextPage();
                if (caption().isEmpty() && projectionState().bibleOnScreen) {
                    if (atLastVerse()) {
                        if (olBibleVerse)
                            olBibleVerse->setVisible(false);
                    } else {
                        nextVerse();
                        LiveLinks::UpdateSmallScreen();
                    }
                }
            } else if (projectionState().bibleOnScreen && !atLastVerse()) {
                nextVerse();
            } else if (!moveOnFromFinishedEntry()) {
                projectionState().screenDriven = false;
                return;
            }
        } else if (Button == 2) {
            if (projectionState().bibleOnScreen)
                stepToPreviousVerse();
            else
                DoPreviousPage();
        }
        if (self && isCurrent() && m->tab() == 0 && screenGeometry().dualScreen) {
            if (Paging::currentRowIsShownEntry())
                AdjustScrollPosition();
            if (caption().isEmpty())
                m->markPartBoxes(-1, -1);
        }
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    projectionState().screenDriven = false;
}

void Screen2::Form_MouseDown(int Button)
{
    if (bMouseBusy || !settingsState().mouseNav)
        return;
    ProjectionHost *m = projectionHost();
    if (!m)
        return;
    QPointer<Screen2> self(this);
    bMouseBusy = true;
    if (Button == 1) {
        const bool afterShow = Paging::walkFinishedByShow();
        if (afterShow || (projectionState().verseDone && projectionState().seqPos == projectionState().seqLen)) {
            if (!(afterShow ? forwardAfterShow() : moveOnFromFinishedEntry())) {
                if (self)
                    bMouseBusy = false;
                return;
            }
        } else {
            step([&] { DoNextPage(); });
        }
    } else if (Button == 2) {
        step([&] { DoPreviousPage(); });
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded()) {
        if (projectionState().blackScreen)
            QCoreApplication::processEvents();
        if (!self || !isCurrent() || projectionHost() != m)
            return;
        if (frmSmallScreenLoaded())
            frmSmallScreen()->setFocus();
        m->setLive(true);
    }
    projectionState().blackScreen = false;
    bMouseBusy = false;
    if (m->tab() == 0 && screenGeometry().dualScreen) {
        // The entry shown stays what it is: the list's current row may be
        // another entry the operator went to.
        if (Paging::currentRowIsShownEntry())
            AdjustScrollPosition();
    }
}
