// The projection window's keys: the key table's commands, the Ctrl and
// Alt plan shortcuts and resume-mark moves, restart, the notice and
// attention keys, and Esc back to the main window.
#include "bible/biblestate.h"
#include "bible/bibletree.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "plan/planstate.h"
#include "platform/dbmessage.h"
#include "platform/outlinehost.h"
#include "platform/desktophelper.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twipslabel.h"
#include "presentation/presentationstate.h"
#include "projection/frmsmallscreen.h"
#include "platform/vkeys.h"
#include "platform/keystatetracker.h"
#include "projection/frmmessage.h"
#include "projection/projectionhost.h"
#include "projection/projectionkeys.h"
#include "core/dbglobals.h"
#include "platform/dbworkspace.h"
#include "projection/pagelines.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/displaysettings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <QTime>

#include <cmath>

void Screen2::keyPressEvent(QKeyEvent *e)
{
    int key = VirtualKeyFromEvent(e);
    int shift = ShiftStateFromQt(e->modifiers());
    if (key == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    // Typed while Esc takes the window away: the main window's, once it is
    // back. Typed on a window already taken away (the window manager had
    // not yet given the keyboard back): the main window's at once.
    if (m_leavingKeys.holding()) {
        m_leavingKeys.hold(*e);
        return;
    }
    if (!isCurrent() && !isVisible()) {
        if (ProjectionHost *m = projectionHost())
            LeavingKeys::typeOn(m->window(), *e);
        return;
    }
    QPointer<Screen2> self(this);
    Form_KeyDown(key, shift);
    // Backspace also arrives as a character.
    if (self && e->key() == Qt::Key_Backspace && isCurrent()) {
        int ascii = 8;
        Form_KeyPress(ascii);
    }
}

void Screen2::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 8) {
        int key = Vk::KeyF;
        int shift = 0;
        step([&] { Form_KeyDown(key, shift); });
    }
}

bool Screen2::passageCurrent() const
{
    return projectionState().bibleOnScreen && bibleState().loaded && Paging::currentRowIsShownEntry();
}

bool Screen2::referenceIncomplete()
{
    const ProjectionHost *host = projectionHost();
    if (!projectionState().bibleOnScreen || !host)
        return false;
    const QString bcv = host->passage().text;
    return bcv.isEmpty() || !bcv.back().isDigit();
}

void Screen2::Form_KeyDown(int &KeyCode, int &Shift)
{
    using namespace ProjectionKeys;
    ProjectionHost *m = projectionHost();
    if (!m)
        return;
    m->stopShowTimer();
    if (KeyCode == Vk::Oem8)
        return;
    if (KeyCode == Vk::Oem5) {
        step([&] { m->askBibleVerse(); });
        return;
    }
    if (projectionState().screenDriven || projectionState().screenCtrlDown)
        return; // a key during another command is lost
    if (m->tab() == 1 && KeyCode != Vk::Escape && bibleState().loaded && bookKey(KeyCode))
        return;
    projectionState().screenDriven = true;

    auto refused = [] { projectionState().screenDriven = false; };
    auto closingStep = [] {
        writeSizeBoxForShownEntry();
        projectionState().screenDriven = false;
    };

    for (;;) {
        // Common preparation.
        bNoMoreLines = false;
        lblCantiva->hide();
        Timer2->stop();
        if (displaySettings().sequenceVisible && lblSeq.value(1) && lblSeq[1]->isHidden() && !projectionState().homePageOn
            && KeyCode != Vk::Escape && !projectionState().bibleOnScreen && !projectionState().textCleared && !projectionState().blackScreen)
            LabelSeqVisible();

        if (Shift == 2) {
            if (ctrlCommand(KeyCode))
                return;
            projectionState().screenDriven = true; // Ctrl + Left or Right goes on as the plain key
        } else if (Shift == 4) {
            altCommand(KeyCode);
            return;
        }

        // Chapter and verse digits of a reference typed on the projection.
        if (passageCurrent() && !projectionState().homePageOn && chapterAndVerseKey(KeyCode))
            return;

        // While a typed reference is pending only Esc gets through.
        if (olBibleVerse && !olBibleVerse->caption().isEmpty() && KeyCode != Vk::Escape && bTypingReference)
            return refused();

        Context c;
        c.keyNext = displaySettings().keyNext;
        c.keyPrev = displaySettings().keyPrev;
        c.blackScreen = projectionState().blackScreen;
        c.homePageOn = projectionState().homePageOn;
        c.homePagePictureSet = !displaySettings().homePagePicture.isEmpty();
        c.referenceIncomplete = referenceIncomplete();
        c.outOfSequence = bOutOfSeq;
        c.bibleOnScreen = projectionState().bibleOnScreen;
        c.walkFinishedByShow = Paging::walkFinishedByShow();
        const Decision d = decide(KeyCode, c);
        if (d.refused)
            return refused();

        switch (d.command) {
        case Command::Notice:
            keyNotice();
            return;
        case Command::Pause:
        case Command::None:
        case Command::BibleVerseOne:
            return closingStep();
        case Command::VideoBlanking:
            projectionState().videoBackground ? videoBlankingOff() : videoBlankingOn();
            return closingStep();
        case Command::HomePage:
            projectionState().homePageOn ? homePageOff() : homePageOn();
            return closingStep();
        case Command::TextOff:
            projectionState().textCleared ? textOn() : textOff();
            return closingStep();
        case Command::Black:
            projectionState().blackScreen ? blackOff() : blackOn();
            return closingStep();
        case Command::TextColour:
            textColourKey(d.colourIndex);
            return closingStep();
        case Command::Outline:
            outlineKey();
            return closingStep();
        case Command::OwnColour:
            ownColourKey();
            return closingStep();
        case Command::Bigger:
        case Command::Smaller: {
            QPointer<Screen2> self(this);
            if (d.command == Command::Bigger || projectionState().screenFontSize >= 3) {
                if (lblScreen[0])
                    lblScreen[0]->setVisible(false);
                d.command == Command::Bigger ? DoBigger() : DoSmaller();
                ShowScreenLabel();
                QCoreApplication::processEvents();
                if (!self || !isCurrent()) {
                    projectionState().screenDriven = false;
                    return;
                }
            }
            LiveLinks::UpdateSmallScreen();
            return closingStep();
        }
        case Command::Next:
            if (c.walkFinishedByShow) {
                if (!forwardAfterShow())
                    return refused(); // a show runs now: the window is gone
                return closingStep();
            }
            keyNext();
            return closingStep();
        case Command::Restart:
            keyRestart();
            return;
        case Command::PlanStep:
            keyPlanStep(KeyCode);
            return;
        case Command::Previous:
            keyPrevious();
            return closingStep();
        case Command::Escape:
            keyEscape();
            return;
        case Command::Part: {
            const auto first = PageLines::lineAt(d.slot, 1);
            if (!first || first->isEmpty())
                return refused(); // the entry has no such part
            keyPart(d.slot, d.character);
            return closingStep();
        }
        case Command::Attention:
            GetAttention();
            return closingStep();
        case Command::Resume:
            keyResume();
            // Resume goes on as Enter, with the command still running.
            KeyCode = Vk::Return;
            continue;
        case Command::ForceNextVerse:
            if (passageCurrent()) {
                if (!projectionState().verseDone)
                    DoNextPage();
                else
                    stepToNextVerse(false, false);
            }
            LiveLinks::UpdateSmallScreen();
            return closingStep();
        case Command::PassageBack:
            passageBackOneVerse();
            if (projectionState().screenDriven)
                closingStep();
            return;
        }
        return closingStep();
    }
}

bool Screen2::ctrlCommand(int KeyCode)
{
    projectionState().screenDriven = false;
    projectionState().screenCtrlDown = true;
    projectionState().blackScreen = false;
    projectionState().textCleared = false;
    if (ProjectionKeys::planShortcutPosition(KeyCode, false) > 0) {
        planShortcut(KeyCode, false);
        return true;
    }
    auto done = [] {
        projectionState().screenCtrlDown = false;
        projectionState().screenDriven = false;
        return true;
    };
    if (KeyCode != Vk::Right && KeyCode != Vk::Left)
        return done();
    if (projectionState().homePageOn)
        return done();
    using namespace SequenceLetters;
    const int n = int(sActualSequence.size());
    Row *small = LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded() ? &frmSmallScreen()->lblSeq : nullptr;
    // The resume mark moves along the sequence, at most to its last step
    // and at least to its first: the letter at its new place underlined,
    // the one it left plain, here and on the small monitor.
    const int step = KeyCode == Vk::Right ? 1 : -1;
    if (bOutOfSeq && (step > 0 ? projectionState().resumePos < n - 1 : projectionState().resumePos >= 1)) {
        const int left = projectionState().resumePos + 1;
        projectionState().resumePos += step;
        for (Row *row : {&lblSeq, small}) {
            if (row) {
                setUnderlined(at(*row, projectionState().resumePos + 1), true);
                setUnderlined(at(*row, left), false);
            }
        }
        return done();
    }
    projectionState().screenCtrlDown = false;
    return false;
}

void Screen2::altCommand(int KeyCode)
{
    bAllowNextPage = false;
    projectionState().screenDriven = false;
    projectionState().blackScreen = false;
    projectionState().textCleared = false;
    if (ProjectionKeys::planShortcutPosition(KeyCode, true) > 0)
        planShortcut(KeyCode, true);
}

void Screen2::planShortcut(int KeyCode, bool alt)
{
    ProjectionHost *m = projectionHost();
    QPointer<Screen2> self(this);
    auto finish = [alt] {
        if (!alt)
            projectionState().screenCtrlDown = false;
        projectionState().screenDriven = false;
    };
    bAllowNextPage = false;
    // Read once so that the press is not seen again by key polling.
    KeyStateTracker::instance().asyncKeyState(KeyCode);
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    Paging::recordUseOfShownEntry();
    if (m->tab() == 1)
        LoadPreviousBibleSettings();
    // The passage left gets its stored boxes back (only a loaded Bible has
    // any: other entries' boxes are left alone).
    if (bibleState().loaded)
        m->restorePassage(bibleState().startRef, bibleState().endRef, bibleState().endText);
    if (projectionState().homePageOn)
        ClearAtHome();

    int code = alt ? -KeyCode : KeyCode;
    step([&] { SetNextSong(code); });

    if (TwipsLabel *first = SequenceLetters::at(lblSeq, 1))
        first->hide();
    SequenceLetters::unloadFrom2(lblSeq);
    if (LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded())
        SequenceLetters::unloadFrom2(frmSmallScreen()->lblSeq);

    if (m->tab() == 2) {
        // The entry left is settled: the slide show's time is none of its.
        projectionState().shownSince = QDateTime();
        if (!presentationState().noPowerPoint) {
            if (!alt) {
                // Until the start second (rounded) plus 0.4 s, on a clock
                // that does not go back at midnight.
                const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
                const double wait = std::round(now) + 0.4 - now;
                if (wait > 0)
                    BusyWaitSeconds(wait);
            }
            LiveLinks::runPowerPoint();
        }
        finish();
        return;
    }
    liveState().endShowOnDisplay = true;
    step([&] { GetNextsong(); });
    projectionState().entryType = Paging::categoryListText();
    if (projectionState().entryType.toUpper() == QLatin1String("NOTICE"))
        Paging::restartNoticePaging(Timer1);
    ShowScreenLabel();
    LiveLinks::UpdateSmallScreen();

    if (!alt)
        projectionState().screenCtrlDown = false;
    step([&] {
        if (m->hasCurrentRow())
            projectionState().shownRef = m->currentRef();
    });
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    if (isVisible())
        setFocus();
    QCoreApplication::processEvents();
    if (!self || !isCurrent() || projectionHost() != m) {
        finish();
        return;
    }
    m->setLive(true);
    if (isVisible())
        setFocus();
    finish();
}

void Screen2::keyNotice()
{
    ProjectionHost *m = projectionHost();
    QPointer<Screen2> self(this);
    if (m && frmMessageLoaded() && frmMessage()->isVisible())
        step([&] { m->noticeOff(); });
    else if (m)
        step([&] { m->noticeOn(); });
    if (self && isCurrent() && isVisible())
        setFocus();
    projectionState().screenDriven = false;
}

void Screen2::GetAttention()
{
    // The list's current entry, which need not be the one shown. A mark
    // the database refuses is told, never lost in silence.
    const ProjectionHost *m = projectionHost();
    if (!m || !m->hasCurrentRow() || !gDb)
        return;
    ReportDatabaseErrors([&] {
        gDb->execute(QStringLiteral("update Chorus set Mod=-1 where Ref=?"), {m->currentRef()});
    });
}

void Screen2::keyRestart()
{
    ProjectionHost *m = projectionHost();
    projectionState().textCleared = false;
    if (displaySettings().sequenceVisible)
        LabelSeqVisible();
    bAllowNextPage = false;
    if (referenceIncomplete()) {
        projectionState().screenDriven = false;
        return;
    }
    ClearAtHome();
    if (passageCurrent()) {
        if (olBibleVerse)
            olBibleVerse->setVisible(true);
        m->restorePassage(bibleState().startRef, bibleState().endRef, bibleState().endText);
        showVerseNode(bibleState().startRef);
    }
    using namespace SequenceLetters;
    setUnderlined(at(lblSeq, projectionState().resumePos + 1), false);
    if (lblScreen[0])
        lblScreen[0]->setVisible(false);
    projectionState().verseDone = false;
    projectionState().pageFirstLine = 1;
    projectionState().lineNo = 1;
    bNoMoreLines = false;
    projectionState().sequence = sActualSequence;
    projectionState().seqLen = short(projectionState().sequence.size());
    projectionState().verseSlot = Paging::stepSlot(projectionState().sequence.left(1));
    DoDisplay(projectionState().verseSlot);
    bOutOfSeq = false;
    ShowScreenLabel();
    plainLetter(projectionState().seqPos, false);
    Row *small = LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded() ? &frmSmallScreen()->lblSeq : nullptr;
    if (small) {
        setLook(at(*small, projectionState().seqPos), Look::Plain, 0);
        setUnderlined(at(*small, projectionState().resumePos + 1), false);
    }
    projectionState().resumePos = 0;
    projectionState().seqPos = 1;
    UpdateLabelSeq();
    if (small)
        LiveLinks::updateSmallLabelSeq();
    if (m->tab() != 1) {
        if (TwipsLabel *extra = at(lblSeq, int(sActualSequence.size()) + 1)) {
            extra->setOpaque(false);
            extra->setForeColour(screenTextColour());
        }
    }
    lblCopyright->hide();
    lblCantiva->hide();
    ShowScreenLabel();
    LiveLinks::UpdateSmallScreen();
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    writeSizeBoxForShownEntry();
    projectionState().screenDriven = false;
}

void Screen2::keyNext()
{
    lblMusic->hide();
    if (passageCurrent()) {
        if (!projectionState().verseDone) {
            DoNextPage();
        } else {
            stepToNextVerse(true, true);
            if (LiveLinks::smallMonitorInUse()) {
                projectionState().textCleared = false;
                LiveLinks::UpdateSmallScreen();
            }
        }
        projectionState().textCleared = false;
        return;
    }
    DoNextPage();
    if (screenGeometry().dualScreen && lblScreen[0] && lblScreen[0]->caption().isEmpty()) {
        // The walk has cleared the text: no verse box is marked.
        if (ProjectionHost *m = projectionHost())
            m->markPartBoxes(-1, -1);
    }
    projectionState().textCleared = false;
}

void Screen2::keyPrevious()
{
    bNoMoreLines = false;
    if (passageCurrent()) {
        stepToPreviousVerse();
        projectionState().textCleared = false;
        LiveLinks::UpdateSmallScreen();
        return;
    }
    // The step back copies its page to the small monitor itself, with the
    // text back on; only after a slide show, where it moves nothing, is
    // the copy made here.
    projectionState().textCleared = false;
    const bool walkOver = Paging::walkFinishedByShow();
    DoPreviousPage();
    if (walkOver)
        LiveLinks::UpdateSmallScreen();
}

void Screen2::keyPart(int slot, const QString &character)
{
    lblMusic->hide();
    projectionState().textCleared = false;
    DoVerse(slot, character);
    ClearAtHome();
    paintStepNow();
    LiveLinks::UpdateSmallScreen();
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
}

void Screen2::keyResume()
{
    using namespace SequenceLetters;
    setUnderlined(at(lblSeq, projectionState().resumePos + 1), false);
    projectionState().seqPos = projectionState().resumePos;
    projectionState().sequence = sActualSequence;
    projectionState().seqLen = short(projectionState().sequence.size());
    bOutOfSeq = false;
    UpdateLabelSeq();
    if (LiveLinks::smallMonitorInUse()) {
        LiveLinks::UpdateSmallScreen();
        LiveLinks::updateSmallLabelSeq();
        if (frmSmallScreenLoaded()) {
            Row &small = frmSmallScreen()->lblSeq;
            setUnderlined(at(small, projectionState().resumePos + 1), false);
            setLook(at(small, projectionState().seqLen + 1), Look::Plain, 0);
        }
    }
    if (TwipsLabel *extra = at(lblSeq, projectionState().seqLen + 1)) {
        extra->setOpaque(false);
        extra->setForeColour(screenTextColour());
    }
    lblCopyright->hide();
    projectionState().pageFirstLine = 1;
    projectionState().lineNo = 1;
    projectionState().verseDone = true;
}

void Screen2::keyPlanStep(int &KeyCode)
{
    ProjectionHost *m = projectionHost();
    QPointer<Screen2> self(this);
    bAllowNextPage = false;
    projectionState().textCleared = false;
    Paging::recordUseOfShownEntry();
    if (bibleState().loaded) {
        if (m->tab() == 1)
            LoadPreviousBibleSettings();
        m->restorePassage(bibleState().startRef, bibleState().endRef, bibleState().endText);
    }

    // What a slide show may have left running.
    m->stopShowTimer();
    if (projectionState().smallScreenShown)
        LiveLinks::stopSmallScreenTimer();
    m->showHomePageMark(false);
    presentationState().showRunning = false;
    LiveLinks::setEscHotKey(false);

    FlushKeyStates();
    if (olBibleVerse)
        olBibleVerse->setCaption(QString());

    DoNextSongInSequence(KeyCode);
    QCoreApplication::processEvents();
    if (!self || !screen2Loaded() || screen2() != self || projectionHost() != m) {
        projectionState().screenDriven = false;
        return;
    }

    if (m->tab() == 2) {
        // The entry left stays projectionState().shownRef, and its use is
        // settled: the slide show's time is none of its time.
        projectionState().shownSince = QDateTime();
        if (!presentationState().noPowerPoint)
            LiveLinks::runPowerPoint();
        projectionState().screenDriven = false;
        return;
    }
    liveState().endShowOnDisplay = true;
    projectionState().textCleared = false;
    projectionState().blackScreen = false;
    if (displaySettings().musicVisible && !projectionState().homePageOn)
        lblMusic->show();
    step([&] {
        if (m->hasCurrentRow())
            projectionState().shownRef = m->currentRef();
    });
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    m->setLive(true);
    if (isVisible())
        setFocus();
    projectionState().screenDriven = false;
}

bool Screen2::closedByWindowManager(QEvent *e)
{
    e->ignore();
    QTimer::singleShot(0, this, [self = QPointer<Screen2>(this)] {
        if (!self || !self->isCurrent())
            return;
        int key = Vk::Escape;
        int shift = 0;
        self->Form_KeyDown(key, shift);
    });
    return true;
}

void Screen2::keyEscape()
{
    ProjectionHost *m = projectionHost();
    TimingProbe::mark("esc: begin");
    m_leavingKeys.begin();
    const auto typeHeldKeys = qScopeGuard([this, m] { m_leavingKeys.end(m ? m->window() : nullptr); });
    bAllowNextPage = false;
    LiveLinks::pressRemove();
    LiveLinks::unloadSmallScreen();
    if (liveState().f2OnBytes[0] != 0 && liveState().projectorControl && liveState().forceF2) {
        LabelSeqNotVisible();
        BusyWaitSeconds(0.1);
        LiveLinks::forceF2On();
    }
    // A size changed on the screen is stored in the entry shown, and only
    // while the list is on it.
    TimingProbe::mark("esc: notice and small monitor gone");
    m->leaveLive(projectionState().entryFontSize != projectionState().screenFontSize && Paging::currentRowIsShownEntry());
    bDontShowCopyright = false;
    Paging::recordUseOfShownEntry();
    projectionState().screenDriven = false;
    LoadPreviousBibleSettings();

    TimingProbe::mark("esc: use recorded");
    // The main list is placed for the next Display.
    if (planState().planListed && !m->listAtEnd()) {
        step([&] {
            m->setPassageEndText(bibleState().endText);
            m->listNext();
        });
    } else if (planState().planMode) {
        LiveLinks::pressPlan();
        step([&] { m->listBackToPlanRow(); });
    } else if (m->tab() == 1 && bibleState().loaded) {
        m->passageFollowsRow(bibleState().lastRef, bibleState().endText);
    }

    TimingProbe::mark("esc: list placed");
    projectionState().resumePos = 0;
    bOutOfSeq = false;
    m->stopShowTimer();
    liveState().displayShown = false;
    m->showMainWindow();
    TimingProbe::mark("esc: main window shown");
    QCoreApplication::processEvents();
    TimingProbe::mark("esc: events run");
    ClearAtHome();
    // The window goes; the next Display builds it again.
    unloadScreen2();
    TimingProbe::mark("esc: window gone");
    m->backToMainWindow();
    LiveLinks::unloadSmallScreen();
    projectionState().shownRef = 0;
    m->liveEnded();
    projectionState().screenDriven = false;
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
    TimingProbe::mark("esc: end");
}
