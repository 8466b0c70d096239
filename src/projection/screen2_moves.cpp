// Moving from the projection to another entry: the next or previous entry
// of the service plan, or the plan entry with a given number; without a
// plan the current entry is shown again from its first step.
#include "bible/biblestate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "library/projectionlink.h"
#include "live/livelinks.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"

#include <QLabel>
#include <QTimer>

namespace {

// The plan number a key code chooses: digits 1 to 9 and 0 (10), with Alt
// (a negated code) 11 to 19 and 20. Keypad codes count as their digits.
int planNumberOf(int code)
{
    if (code > 0) {
        const int n = code - 48;
        return n == 0 ? 10 : n;
    }
    int c = -code;
    if (c >= 96 && c <= 105)
        c -= 48;
    int n = c - 48;
    if (n == 0)
        n = 10;
    return n + 10;
}

} // namespace

bool Paging::backToLastPlanRow(jet::Recordset &rs)
{
    const PlanState &plan = planState();
    const bool hasId = rs.fieldIndex(QStringLiteral("PlanID")) >= 0;
    const bool there = rs.hasCurrent() && rs.value(QStringLiteral("Ref")).toInt() == plan.rowRef
                       && (!hasId || plan.rowId == 0 || rs.value(QStringLiteral("PlanID")).toLongLong() == plan.rowId);
    if (there)
        return false;
    if (hasId && plan.rowId != 0) {
        rs.findFirst(QStringLiteral("PlanID=?"), {plan.rowId});
        if (!rs.noMatch())
            return true;
    }
    // By the entry's table: the plan's own Ref would make the name ambiguous.
    rs.findFirst(QStringLiteral("C.Ref=?"), {plan.rowRef});
    return true;
}

void Screen2::SetNextSong(int &KeyCode)
{
    ProjectionHost *m = projectionHost();
    if (!m)
        return;

    // The resume mark goes, here and on the small monitor.
    SequenceLetters::setUnderlined(SequenceLetters::at(lblSeq, projectionState().resumePos + 1), false);
    if (LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded())
        SequenceLetters::setUnderlined(SequenceLetters::at(frmSmallScreen()->lblSeq, projectionState().resumePos + 1), false);
    projectionState().resumePos = 0;
    Timer1->stop();
    lblCopyright->hide();
    bDontShowCopyright = false;

    // A size changed on the screen is stored in the entry shown, and only
    // there: with the list on another entry that entry keeps its own.
    if (projectionState().entryFontSize != projectionState().screenFontSize && Paging::currentRowIsShownEntry())
        step([&] { m->storeEntry(); });
    m->displayIsDefault();

    if (planState().planListed) {
        if (bibleState().lastRef != 0) {
            m->setPassageStart(bibleState().lastRef);
            m->setPassageEndText(bibleState().endText);
            bibleState().lastRef = 0;
        }
        if (KeyCode == Vk::KeyN || KeyCode == Vk::Divide) {
            step([&] { m->listNext(); });
        } else if (KeyCode == Vk::KeyP) {
            step([&] { m->listPrevious(); });
        } else {
            if (KeyCode > Vk::Key9)
                KeyCode -= Vk::Numpad0 - Vk::Key0;
            QVariant oldNumber;
            step([&] { oldNumber = m->planNumber(); });
            const int n = planNumberOf(KeyCode);
            step([&] { m->listToPlanNumber(n, oldNumber); });
        }
    } else if (planState().planMode) {
        LiveLinks::pressPlan();
        step([&] {
            if (m->listBackToPlanRow() && screenGeometry().dualScreen && !m->listAtEnd())
                m->listNext();
        });
    }
    bOutOfSeq = false;
}

void Screen2::DoNextSongInSequence(int &KeyCode)
{
    ProjectionHost *m = projectionHost();
    if (!m)
        return;
    if (projectionState().homePageOn) {
        // Another entry comes: nothing of the old one is put back.
        bNextEntryPending = true;
        ClearAtHome();
    }
    step([&] { SetNextSong(KeyCode); });

    if (TwipsLabel *first = SequenceLetters::at(lblSeq, 1))
        first->hide();
    SequenceLetters::unloadFrom2(lblSeq);
    if (LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblBlack->hide();
        SequenceLetters::unloadFrom2(frmSmallScreen()->lblSeq);
    }

    projectionState().entryType = Paging::categoryListText();
    step([&] { GetNextsong(); });
    if (projectionState().entryType.toUpper() == QLatin1String("NOTICE"))
        Paging::restartNoticePaging(Timer1);
    if (m->tab() != 2 && LiveLinks::smallMonitorInUse()) {
        LiveLinks::UpdateSmallScreen();
        if (frmSmallScreenLoaded()) {
            frmSmallScreen()->lblHome->hide();
            frmSmallScreen()->lblBlack->hide();
        }
    }
    m->showHomePageMark(false);
    projectionState().screenDriven = false;
}
