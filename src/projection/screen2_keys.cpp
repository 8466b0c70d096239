// The projection window's keys: next and previous page (Enter and the
// keys of Defaults\Keys), the part keys and resume, the next and previous
// plan entry, and Esc back to the main window. Every other key runs only
// the closing step for now.
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "platform/desktophelper.h"
#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "platform/vkeys.h"
#include "projection/pagelines.h"
#include "projection/projectioncolour.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <optional>

namespace {

const QColor kVerseYellow(255, 255, 192); // &HC0FFFF

template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

struct PartKey {
    int slot;
    QString character;
};

// The part a key shows: C, Space and keypad 0 the chorus, 1 to 7 (and the
// keypad's) the verses, E the ending, B the bridge.
std::optional<PartKey> partOfKey(int key)
{
    if (key == 67 || key == Vk::Space || key == Vk::Numpad0)
        return PartKey{0, QStringLiteral("C")};
    if (key == 66)
        return PartKey{9, QStringLiteral("B")};
    if (key == 69)
        return PartKey{8, QStringLiteral("E")};
    for (int d = 1; d <= 7; ++d) {
        if (key == Vk::Key0 + d || key == Vk::Numpad0 + d)
            return PartKey{d, QString::number(d)};
    }
    return std::nullopt;
}

} // namespace

void Screen2::keyPressEvent(QKeyEvent *e)
{
    int key = VirtualKeyFromEvent(e);
    int shift = ShiftStateFromQt(e->modifiers());
    if (key == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    Form_KeyDown(key, shift);
}

void Screen2::Form_KeyDown(int &KeyCode, int &Shift)
{
    FrmChorus *m = frmChorus();
    m->Timer5->stop();
    if (KeyCode == Vk::Oem8)
        return;
    if (KeyCode == Vk::Oem5) {
        step([&] { m->DoBibleVerse(); });
        return;
    }
    if (gScreenDriven || gScreenCtrlDown)
        return; // a key during another command is lost
    gScreenDriven = true;

    auto refused = [] { gScreenDriven = false; };
    auto closingStep = [] {
        writeSizeBoxForShownEntry();
        gScreenDriven = false;
    };

    for (;;) {
        // Common preparation.
        bNoMoreLines = false;
        lblCantiva->hide();
        Timer2->stop();
        if (gSequenceVisible && lblSeq.value(1) && lblSeq[1]->isHidden() && !gHomePageOn
            && KeyCode != Vk::Escape && !gBibleOnScreen && !gTextCleared && !gBlackScreen)
            LabelSeqVisible();

        if (Shift == 2 || Shift == 4) {
            // The Ctrl and Alt commands come with the key handling in full.
            gScreenDriven = false;
            return;
        }

        if (KeyCode == Vk::Return || KeyCode == gKeyNext) {
            if (gBlackScreen)
                return refused();
            keyNext();
            return closingStep();
        }
        if (KeyCode == 78 || KeyCode == 80 || KeyCode == Vk::Divide) {
            keyPlanStep(KeyCode);
            return;
        }
        if (KeyCode == gKeyPrev) {
            if (gBlackScreen)
                return refused();
            keyPrevious();
            return closingStep();
        }
        if (KeyCode == Vk::Escape) {
            keyEscape();
            return;
        }
        if (const auto part = partOfKey(KeyCode)) {
            if (gBlackScreen && !(part->slot == 1 && gBibleOnScreen))
                return refused();
            if (part->slot == 1 && gBibleOnScreen)
                return closingStep();
            const auto first = PageLines::lineAt(part->slot, 1);
            if (!first || first->isEmpty())
                return refused(); // the entry has no such part
            keyPart(part->slot, part->character);
            return closingStep();
        }
        if (KeyCode == 83) {
            if (gBlackScreen || gHomePageOn || !bOutOfSeq)
                return refused();
            keyResume();
            // Resume goes on as Enter, with the command still running.
            KeyCode = Vk::Return;
            continue;
        }
        return closingStep();
    }
}

void Screen2::keyNext()
{
    lblMusic->hide();
    DoNextPage();
    if (gDualScreen && lblScreen[0] && lblScreen[0]->caption().isEmpty()) {
        // The walk has cleared the text: no verse box is marked.
        for (QPlainTextEdit *box : frmChorus()->txtVerse) {
            QPalette p = box->palette();
            p.setColor(QPalette::Base, kVerseYellow);
            box->setPalette(p);
        }
    }
    gTextCleared = false;
}

void Screen2::keyPrevious()
{
    bNoMoreLines = false;
    DoPreviousPage();
    gTextCleared = false;
    LiveLinks::UpdateSmallScreen();
}

void Screen2::keyPart(int slot, const QString &character)
{
    lblMusic->hide();
    gTextCleared = false;
    DoVerse(slot, character);
    ClearAtHome();
    LiveLinks::UpdateSmallScreen();
    if (gDualScreen)
        AdjustScrollPosition();
}

void Screen2::keyResume()
{
    using namespace SequenceLetters;
    setUnderlined(at(lblSeq, gResumePos + 1), false);
    gSeqPos = gResumePos;
    gSequence = sActualSequence;
    gSeqLen = short(gSequence.size());
    bOutOfSeq = false;
    UpdateLabelSeq();
    if (LiveLinks::smallMonitorInUse()) {
        LiveLinks::UpdateSmallScreen();
        LiveLinks::updateSmallLabelSeq();
        if (frmSmallScreenLoaded()) {
            Row &small = frmSmallScreen()->lblSeq;
            setUnderlined(at(small, gResumePos + 1), false);
            setLook(at(small, gSeqLen + 1), Look::Plain, 0);
        }
    }
    if (TwipsLabel *extra = at(lblSeq, gSeqLen + 1)) {
        extra->setOpaque(false);
        extra->setForeColour(screenTextColour());
    }
    lblCopyright->hide();
    gPageFirstLine = 1;
    gLineNo = 1;
    gVerseDone = true;
}

void Screen2::keyPlanStep(int &KeyCode)
{
    FrmChorus *m = frmChorus();
    QPointer<Screen2> self(this);
    bAllowNextPage = false;
    gTextCleared = false;
    Paging::recordUseOfShownEntry();
    if (gBibleLoaded) {
        if (m->SSTab1->currentIndex() == 1)
            LiveLinks::loadPreviousBibleSettings();
        m->txtRef->setText(QString::number(gBibleStartRef));
        m->txtBibleEndRef->setText(QString::number(gBibleEndRef));
        m->txtBCV2->setText(gBibleEndText);
        m->lPos = gBibleStartRef;
    }

    // What a slide show may have left running.
    m->Timer5->stop();
    if (gSmallScreenShown)
        LiveLinks::stopSmallScreenTimer();
    m->lblHome->hide();
    gPPShowRunning = false;
    LiveLinks::setEscHotKey(false);

    FlushKeyStates();
    if (olBibleVerse)
        olBibleVerse->setCaption(QString());

    DoNextSongInSequence(KeyCode);
    QCoreApplication::processEvents();
    if (!self || !screen2Loaded() || screen2() != self || !frmChorusLoaded()) {
        gScreenDriven = false;
        return;
    }

    if (m->SSTab1->currentIndex() == 2) {
        // The entry left stays gShownRef, and its use is settled: the slide
        // show's time is none of its time.
        gShownSince = QDateTime();
        if (!gNoPowerPoint)
            LiveLinks::runPowerPoint();
        gScreenDriven = false;
        return;
    }
    gEndShowOnDisplay = true;
    gTextCleared = false;
    gBlackScreen = false;
    if (gMusicVisible && !gHomePageOn)
        lblMusic->show();
    step([&] {
        const jet::Recordset &rs = m->datPrimaryRS->recordset();
        if (rs.hasCurrent())
            gShownRef = rs.value(QStringLiteral("Ref")).toInt();
    });
    if (gDualScreen)
        AdjustScrollPosition();
    m->Live(true);
    if (isVisible())
        setFocus();
    gScreenDriven = false;
}

void Screen2::keyEscape()
{
    FrmChorus *m = frmChorus();
    bAllowNextPage = false;
    LiveLinks::pressRemove();
    LiveLinks::unloadSmallScreen();
    if (gF2OnBytes[0] != 0 && gProjectorControl && gForceF2) {
        LabelSeqNotVisible();
        BusyWaitSeconds(0.1);
        LiveLinks::forceF2On();
    }
    if (!gDualScreen) {
        m->SSTab1->show();
        m->show();
    }
    m->Live(false);
    m->Timer5->stop();
    m->cmdDisplay->setDefault(false);
    // A size changed on the screen is stored in the entry shown, and only
    // while the list is on it.
    if (gEntryFontSize != gScreenFontSize && Paging::currentRowIsShownEntry())
        step([&] { m->cmdUpdate_Click(); });
    bDontShowCopyright = false;
    m->cmdDisplay->setDefault(true);
    m->txtSearch->clear();
    Paging::recordUseOfShownEntry();
    gScreenDriven = false;
    LiveLinks::loadPreviousBibleSettings();

    // The main list is placed for the next Display.
    jet::Recordset &rs = m->datPrimaryRS->recordset();
    if (gPlanListed && !rs.eof()) {
        step([&] {
            m->txtBCV2->setText(gBibleEndText);
            rs.moveNext();
            if (rs.eof()) {
                m->datPrimaryRS->refresh();
                rs.moveLast();
            }
        });
    } else if (gPlanMode) {
        LiveLinks::pressPlan();
        step([&] {
            if (rs.value(QStringLiteral("Ref")).toInt() != gPlanRowRef)
                rs.findFirst(QStringLiteral("Ref=?"), {gPlanRowRef});
        });
    } else if (m->SSTab1->currentIndex() == 1 && gBibleLoaded) {
        m->txtRef->setText(QString::number(gLastBibleRef));
        m->txtBCV2->setText(gBibleEndText);
        LiveLinks::red();
    }

    gResumePos = 0;
    bOutOfSeq = false;
    m->Timer5->stop();
    gDisplayShown = false;
    m->show();
    m->Info1->showTaskBar();
    QCoreApplication::processEvents();
    ClearAtHome();
    // The window goes; the next Display builds it again.
    unloadScreen2();
    m->SetCancel_Update();
    m->raise();
    m->activateWindow();
    m->TDBGrid1->setFocus();
    m->Timer3->start();
    LiveLinks::unloadSmallScreen();
    gShownRef = 0;
    m->Live(false);
    m->Timer6->stop();
    gScreenDriven = false;
    if (gDualScreen)
        AdjustScrollPosition();
}
