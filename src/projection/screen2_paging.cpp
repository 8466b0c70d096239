// The walk through one entry on the projection: page by page within a
// part, step by step through the display sequence, one part shown out of
// sequence, the end of the entry, notice paging, and the main window's
// verse boxes following the part shown.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twipslabel.h"
#include "presentation/presentationstate.h"
#include "projection/frmsmallscreen.h"
#include "projection/pagelines.h"
#include "projection/pagerepaint.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "reports/reportsstate.h"
#include "settings/displaysettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

using Paging::kNotice;

// The step character at 1-based position `pos` of `sequence`; empty
// outside it.
QString stepAt(const QString &sequence, int pos)
{
    return pos >= 1 && pos <= sequence.size() ? sequence.mid(pos - 1, 1) : QString();
}

int textColour(const Screen2 *w)
{
    return w->lblScreen[0] ? int(w->lblScreen[0]->foreColor()) : 0;
}

// The small monitor's letters, while it is in use and loaded.
SequenceLetters::Row *smallLetters()
{
    if (!LiveLinks::smallMonitorInUse() || !frmSmallScreenLoaded())
        return nullptr;
    return &frmSmallScreen()->lblSeq;
}

} // namespace

namespace Paging {

bool shownLongEnoughForUse()
{
    // Whole seconds, as the time of day is kept: 50.9 s is still 50.
    return projectionState().shownSince.isValid() && projectionState().shownSince.secsTo(QDateTime::currentDateTime()) > 50;
}

void recordUseOfShownEntry()
{
    if (!shownLongEnoughForUse())
        return;
    Screen2::UpdateUses();
    projectionState().shownSince = QDateTime();
}

bool currentRowIsShownEntry()
{
    const ProjectionHost *m = projectionHost();
    if (!m)
        return false;
    try {
        return m->hasCurrentRow() && m->currentRef() == projectionState().shownRef;
    } catch (...) {
        logSkipped(std::source_location::current());
        return false;
    }
}

bool walkFinishedByShow()
{
    return projectionState().seqPos >= kPastAnySequence;
}

int stepSlot(const QString &step)
{
    return PageLines::slotForStep(step.toUpper());
}

QString categoryListText()
{
    const ProjectionHost *m = projectionHost();
    return m ? m->category() : QString();
}

int autoPageIntervalMs()
{
    const qint64 ms = qint64(displaySettings().autoPageSecs) * 1000;
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

StepBack stepBack(int seqPos, int seqLen, int pageFirstLine, int prevPageStart, bool verseDone, bool textShown)
{
    if (pageFirstLine == 1) {
        if (seqPos <= 1)
            return {StepBack::FirstPageAgain, seqPos, 1};
        // After the end step has cleared the text the walk stays on the
        // last step and shows its first page again.
        const bool clearedAtEnd = verseDone && seqPos == seqLen && !textShown;
        return {StepBack::PreviousStep, clearedAtEnd ? seqPos : seqPos - 1, 1};
    }
    const int start = pageFirstLine == prevPageStart ? 1 : prevPageStart;
    return {StepBack::PageBefore, seqPos, start == 0 ? 1 : start};
}

void restartNoticePaging(QTimer *timer)
{
    // A timer of 0 ms would fire at every pass of the event loop: no
    // interval means no automatic paging.
    timer->setInterval(autoPageIntervalMs());
    if (timer->interval() > 0)
        timer->start();
    else
        timer->stop();
}

} // namespace Paging

// ---- Forward ----------------------------------------------------------------

void Screen2::DoNext()
{
    iPrevPageStart = projectionState().pageFirstLine;
    if (projectionState().verseDone) {
        if (projectionState().seqPos >= projectionState().seqLen) {
            // The last step is finished: the end step empties the text.
            if (lblScreen[0]) {
                const PlaceHold hold(lblScreen[0]);
                lblScreen[0]->setCaption(QString());
            }
            lblCopyright->hide();
            bTextClearedAtEnd = true;
            projectionState().lineNo = 1;
            projectionState().pageFirstLine = 1;
            return;
        }
        ++projectionState().seqPos;
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
        projectionState().verseDone = false;
        if (Paging::currentRowIsShownEntry())
            AdjustScrollPosition();
    } else {
        projectionState().pageFirstLine = projectionState().lineNo;
    }
    // The letter shown for the step is upper case: "b" is the bridge, as on
    // the way back.
    projectionState().verseSlot = Paging::stepSlot(stepAt(projectionState().sequence, projectionState().seqPos));
    m_fitter.DoDisplay(projectionState().verseSlot);
}

void Screen2::paintStepNow()
{
    // What the window's next update request would paint, painted and
    // flushed to the screen now.
    if (!isVisible())
        return;
    // A widget shown in the step (a sequence letter) posted its repaint
    // for later, when it would be painted a second time: it is marked now,
    // to be painted with the rest.
    for (QObject *child : children())
        if (child->isWidgetType())
            QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

void Screen2::DoNextPage()
{
    PageRepaint repaint(lblScreen[0]);
    bNoMoreLines = false;
    lblCantiva->hide();
    lblMusic->hide();
    if (displaySettings().sequenceVisible && lblSeq.value(1) && lblSeq[1]->isHidden() && !projectionState().homePageOn && !projectionState().bibleOnScreen)
        LabelSeqVisible();
    if (projectionState().homePageOn) {
        projectionState().screenDriven = false;
        return;
    }
    if (projectionState().seqPos > projectionState().seqLen) {
        // An empty sequence: nothing to show.
        if (lblScreen[0]) {
            lblScreen[0]->setVisible(false);
            lblScreen[0]->setCaption(QString());
        }
        projectionState().screenDriven = false;
        return;
    }
    Timer1->stop();
    step([&] { DoNext(); });
    TimingProbe::mark("step: page fitted");
    ShowScreenLabel();
    if (!projectionState().bibleOnScreen) {
        UpdateLabelSeq();
        if (LiveLinks::smallMonitorInUse())
            LiveLinks::updateSmallLabelSeq();
    }
    if (bTextClearedAtEnd) {
        // The cleared screen shows no letters.
        LabelSeqNotVisible();
        bTextClearedAtEnd = false;
    }
    if (projectionState().entryType.toUpper() == kNotice)
        Paging::restartNoticePaging(Timer1);
    if (!bOutOfSeq)
        projectionState().resumePos = 0;
    repaint.release();
    TimingProbe::mark("step: repaint marked");
    paintStepNow();
    TimingProbe::mark("step: painted and sent");
    if (LiveLinks::smallMonitorInUse()) {
        projectionState().textCleared = false;
        LiveLinks::UpdateSmallScreen();
    }
    TimingProbe::mark("step: small monitor");
    writeSizeBoxForShownEntry();
}

// ---- Backward ---------------------------------------------------------------

void Screen2::DoPrev()
{
    const Paging::StepBack back = stepBackFromPage();
    switch (back.kind) {
    case Paging::StepBack::PreviousStep:
        projectionState().seqPos = short(back.pos);
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
        projectionState().verseDone = false;
        AdjustScrollPosition();
        break;
    case Paging::StepBack::FirstPageAgain:
        if (lblScreen[0]) {
            const PlaceHold hold(lblScreen[0]);
            lblScreen[0]->setCaption(QString());
        }
        projectionState().lineNo = 1;
        projectionState().pageFirstLine = 1;
        break;
    case Paging::StepBack::PageBefore:
        projectionState().lineNo = back.line;
        projectionState().pageFirstLine = projectionState().lineNo;
        break;
    }
    projectionState().verseSlot = Paging::stepSlot(stepAt(projectionState().sequence, projectionState().seqPos));
    DoDisplay(projectionState().verseSlot);
}

Paging::StepBack Screen2::stepBackFromPage() const
{
    const bool textShown = lblScreen[0] && !lblScreen[0]->caption().isEmpty();
    return Paging::stepBack(projectionState().seqPos, projectionState().seqLen, projectionState().pageFirstLine, iPrevPageStart, projectionState().verseDone, textShown);
}

void Screen2::DoPreviousPage()
{
    if (Paging::walkFinishedByShow()) {
        // After a slide show no entry is on the screen to go back into:
        // the entry shown before the show stays gone.
        projectionState().screenDriven = false;
        return;
    }
    bNoMoreLines = false;
    lblCantiva->hide();
    lblMusic->hide();
    const ProjectionHost *m = projectionHost();
    if (displaySettings().sequenceVisible && lblSeq.value(1) && lblSeq[1]->isHidden() && !projectionState().homePageOn && m
        && m->passage().ref == QLatin1String("0"))
        LabelSeqVisible();
    if (!projectionState().homePageOn) {
        PageRepaint repaint(lblScreen[0]);
        // The current letter goes back to its plain look before the walk
        // moves.
        const int index = bOutOfSeq ? SequenceLetters::count(lblSeq) : projectionState().seqPos;
        plainLetter(index, bOutOfSeq);
        if (SequenceLetters::Row *small = smallLetters())
            SequenceLetters::setLook(SequenceLetters::at(*small, index), SequenceLetters::Look::Plain, 0);
        step([&] { DoPrev(); });
        TimingProbe::mark("step back: page fitted");
        ShowScreenLabel();
        UpdateLabelSeq();
        if (LiveLinks::smallMonitorInUse())
            LiveLinks::updateSmallLabelSeq();
        if (!bNoMoreLines)
            lblCopyright->hide();
        ShowScreenLabel();
        if (bOutOfSeq && bNoMoreLines && !bDontShowCopyright && projectionState().seqPos == projectionState().sequence.size() && displaySettings().copyrightVisible)
            ProjectionColour::setForeColour(lblCantiva, textColour(this));
        if (projectionState().seqPos != projectionState().sequence.size())
            lblCopyright->hide();
        repaint.release();
        TimingProbe::mark("step back: repaint marked");
        paintStepNow();
        TimingProbe::mark("step back: painted and sent");
        LiveLinks::UpdateSmallScreen();
        TimingProbe::mark("step back: small monitor");
        writeSizeBoxForShownEntry();
    }
    projectionState().screenDriven = false;
}

void Screen2::plainLetter(int index, bool boxed)
{
    SequenceLetters::setLook(SequenceLetters::at(lblSeq, index),
                             boxed ? SequenceLetters::Look::Current : SequenceLetters::Look::Plain, textColour(this));
}

// ---- Out of sequence --------------------------------------------------------

void Screen2::OutOfSequence(const QString &s)
{
    using namespace SequenceLetters;
    const int n = int(sActualSequence.size());
    if (displaySettings().sequenceVisible) {
        if (at(lblSeq, 1) && at(lblSeq, 1)->isHidden())
            LabelSeqVisible();
        if (n >= 2) {
            if (TwipsLabel *extra = at(lblSeq, n + 1)) {
                extra->setBordered(true);
                extra->setCaption(s);
                extra->show();
                extra->raise();
                if (TwipsLabel *current = at(lblSeq, projectionState().seqPos))
                    current->setBordered(false);
                extra->setForeColour(textColour(this));
                extra->setOpaque(false);
            }
        }
    }
    // The small monitor shows the extra letter whatever the sequence's
    // length.
    if (Row *small = smallLetters()) {
        if (TwipsLabel *extra = at(*small, n + 1)) {
            extra->setBordered(true);
            extra->setCaption(s);
            extra->show();
            if (TwipsLabel *current = at(*small, projectionState().seqPos))
                current->setBordered(false);
            extra->setForeColour(0);
        }
    }
}

void Screen2::DoVerse(int iVerseNum, const QString &sVerseNum)
{
    PageRepaint repaint(lblScreen[0]);
    if (lblScreen[0])
        lblScreen[0]->setVisible(false);
    projectionState().verseDone = false;
    projectionState().verseSlot = iVerseNum;
    step([&] { OutOfSequence(sVerseNum); });
    projectionState().pageFirstLine = 1;
    projectionState().lineNo = 1;

    using namespace SequenceLetters;
    bool touched = false;
    if (displaySettings().sequenceVisible) {
        if (TwipsLabel *current = at(lblSeq, projectionState().seqPos)) {
            current->setOpaque(false);
            current->setForeColour(textColour(this));
        }
        // The resume mark: the letter of the step after this one.
        if (!bOutOfSeq)
            setUnderlined(at(lblSeq, projectionState().seqPos + 1), true);
        touched = true;
    }
    if (LiveLinks::smallMonitorInUse()) {
        if (Row *small = smallLetters()) {
            setLook(at(*small, projectionState().seqPos), Look::Plain, 0);
            if (!bOutOfSeq)
                setUnderlined(at(*small, projectionState().seqPos + 1), true);
        }
        touched = true;
    }
    if (touched)
        bOutOfSeq = true;
    if (projectionState().resumePos == 0)
        projectionState().resumePos = projectionState().seqPos;
    projectionState().seqPos = 1;
    projectionState().seqLen = 1;
    projectionState().sequence = sVerseNum;
    DoDisplay(iVerseNum);
    lblCopyright->hide();
    ShowScreenLabel();
}

// ---- The main window's verse boxes --------------------------------------------

void Screen2::AdjustScrollPosition()
{
    ProjectionHost *m = projectionHost();
    if (!screenGeometry().dualScreen || !m)
        return;
    const QString boxSequence = m->entry().sequence;
    int s = 0;
    step([&] {
        const QString c = stepAt(boxSequence, projectionState().seqPos);
        s = int(NumberText::leadingNumber(c));
        if (stepAt(projectionState().sequence, projectionState().seqPos) == QLatin1String("B"))
            s = 9;
        if (c == QLatin1String("E"))
            s = 8;
    });
    // Every box plain; for a notice or while a slide show runs no box is
    // marked and the boxes stay where they are scrolled.
    if (projectionState().entryType.toUpper() == kNotice || presentationState().showRunning) {
        m->markPartBoxes(-1, -1);
        return;
    }

    const bool onShownEntry = Paging::currentRowIsShownEntry() && screen2Loaded() && screen2()->isVisible();
    int marked = -1;
    if (screen2State().bOutOfSeq) {
        if (onShownEntry)
            marked = projectionState().verseSlot;
        s = projectionState().verseSlot;
    } else if (onShownEntry) {
        marked = s;
    }

    int value = -1;
    const bool lettered = boxSequence.contains(QLatin1Char('E')) || boxSequence.contains(QLatin1Char('B'))
                          || boxSequence.contains(QLatin1Char('C'));
    if (s < 4 && lettered)
        value = 0;
    else if (s == 0 || s == 8 || s == 9)
        value = 0;
    else if (s >= 1 && s <= 6)
        value = 57;
    else if (s == 7)
        value = 76;
    m->markPartBoxes(marked, value);
}

// ---- Uses -------------------------------------------------------------------

void Screen2::UpdateUses()
{
    if (projectionState().shownRef <= 0 || reportsState().useCount == std::numeric_limits<short>::max())
        return;
    ++reportsState().useCount;
    if (reportsState().useRefs.size() <= reportsState().useCount)
        reportsState().useRefs.resize(reportsState().useCount + 1);
    if (reportsState().useDates.size() <= reportsState().useCount)
        reportsState().useDates.resize(reportsState().useCount + 1);
    reportsState().useRefs[reportsState().useCount] = projectionState().shownRef;
    reportsState().useDates[reportsState().useCount] = QDateTime::currentDateTime();
}

// ---- Notice paging ----------------------------------------------------------

void Screen2::Timer1_Timer()
{
    try {
        if (projectionState().homePageOn)
            return;
        if (projectionState().autoPageWait) {
            projectionState().autoPageWait = false;
            Timer1->stop();
            return;
        }
        if (projectionState().entryType.toUpper() != kNotice) {
            projectionState().autoPageWait = false;
            Timer1->stop();
            return;
        }
        if (projectionState().blackScreen)
            return; // the pages stand still until the black screen ends

        LabelSeqNotVisible();
        projectionState().autoPageWait = true;
        Timer1->stop();
        PageRepaint repaint(lblScreen[0]);
        if (lblScreen[0])
            lblScreen[0]->setVisible(false);
        DoNext();
        if (LiveLinks::smallMonitorInUse())
            LiveLinks::updateSmallLabelSeq();

        if (lblScreen[0] && lblScreen[0]->caption().isEmpty()) {
            // Past the end: a notice starts again at its first step.
            projectionState().verseDone = false;
            projectionState().pageFirstLine = 1;
            projectionState().lineNo = 1;
            projectionState().seqPos = 1;
            projectionState().seqLen = short(projectionState().sequence.size());
            projectionState().verseSlot = Paging::stepSlot(projectionState().sequence.left(1));
            DoDisplay(projectionState().verseSlot);
            plainLetter(1, false);
            if (LiveLinks::smallMonitorInUse())
                LiveLinks::updateSmallLabelSeq();
            bTextClearedAtEnd = false;
            ShowScreenLabel();
            if (!bOutOfSeq)
                projectionState().resumePos = 0;
        }
        lblCopyright->setText(QString());
        ShowScreenLabel();
        Paging::restartNoticePaging(Timer1);
        projectionState().autoPageWait = false;
        repaint.release();
        paintStepNow();
        LiveLinks::UpdateSmallScreen();
    } catch (...) {
        logSkipped(std::source_location::current());
        Paging::restartNoticePaging(Timer1);
        projectionState().autoPageWait = false;
    }
}

// ---- The size box -----------------------------------------------------------

void Screen2::writeSizeBoxForShownEntry()
{
    // Only the entry on the screen takes the size shown: with the list on
    // another entry its size box is that entry's own.
    if (Paging::currentRowIsShownEntry())
        projectionHost()->setSizeBox(projectionState().screenFontSize);
}
