// The global hot keys: Pause swaps the keyboard between the main window and
// the projection (or a running slide show), Esc ends a slide show, and N
// and P step along the service plan while a show runs.
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "live/noticepanel.h"
#include "live/livestate.h"
#include "live/pausekey.h"
#include "live/projectorpanel.h"
#include "live/projectorcommands.h"
#include "plan/planstate.h"
#include "platform/commport.h"
#include "platform/datacontrol.h"
#include "platform/keystatetracker.h"
#include "platform/resumenext.h"
#include "settings/optionsvalues.h"
#include "platform/desktophelper.h"
#include "platform/globalhotkey.h"
#include "platform/outlinehost.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"
#include "presentation/slidestepper.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

bool projectionVisible()
{
    return screen2Loaded() && screen2()->isVisible();
}

} // namespace

void FrmChorus::setUpHotKeys()
{
    VBHotKey1 = new GlobalHotKey(Vk::Pause, this);
    VBHotKey2 = new GlobalHotKey(Vk::Escape, this);
    VBHotKey3 = new GlobalHotKey(Vk::KeyN, this);
    VBHotKey4 = new GlobalHotKey(Vk::KeyP, this);
    connect(VBHotKey1, &GlobalHotKey::keyPressed, this, [this] { VBHotKey1_HotKeyPressed(); });
    connect(VBHotKey2, &GlobalHotKey::keyPressed, this, [this] { VBHotKey2_HotKeyPressed(); });
    connect(VBHotKey3, &GlobalHotKey::keyPressed, this, [this] { VBHotKey3_HotKeyPressed(); });
    connect(VBHotKey4, &GlobalHotKey::keyPressed, this, [this] { VBHotKey4_HotKeyPressed(); });
    optionHooks().pauseHotKey = [this](bool active) { VBHotKey1->setActive(active); };
    // Pause typed into a text box hands the keys back. The Bible's boxes
    // have theirs with the Bible's controls.
    auto *pause = new PauseKeyFilter(this, [this] { UnPause(); });
    const auto slideBoxes = presentationPanel->rangeBoxes();
    pause->watch({txtSequence, txtTitle, slideBoxes[0], slideBoxes[1]});
    for (QWidget *box : txtVerse)
        pause->watch({box});
}

void FrmChorus::VBHotKey1_HotKeyPressed()
{
    if (!VBHotKey1->isActive())
        return;
    if (lblLive->isVisible()) {
        step([&] { Live(false); });
        // The keys come from the projection or another program: the main
        // window is activated for the list to have them.
        step([&] { WindowManager::activate(this, TDBGrid1); });
        if (gSmallScreenShown)
            presentationPanel->watchShow(false);
        gMainWindowActive = true;
        return;
    }
    // LIVE says where the keys are: a modal dialog open on the main window
    // keeps them, and the display stays paused.
    if (QApplication::activeModalWidget())
        return;
    if (gPPShowRunning) {
        step([&] { Live(true); });
        LiveLinks::ppFocus();
    } else if (projectionVisible()) {
        step([&] { WindowManager::activate(screen2()); });
        if (!screen2Loaded() || !screen2()->isActiveWindow())
            return;
        step([&] { Live(true); });
    }
    if (gSmallScreenShown)
        presentationPanel->watchShow(true);
    gMainWindowActive = false;
}

void FrmChorus::VBHotKey2_HotKeyPressed()
{
    if (!VBHotKey2->isActive())
        return;
    VBHotKey2->setActive(false);
    step([&] { m_projectorPanel->ForceF2On(); });
    step([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed && !rs.eof()) {
            txtBCV2->setText(gBibleEndText);
            rs.moveNext();
            if (rs.eof()) {
                datPrimaryRS->refresh();
                rs.moveLast();
            }
        }
    });
    if (!gDualScreen)
        step([&] { Info1->showTaskBar(); });
    step([&] {
        show();
        SSTab1->setVisible(true);
        WindowManager::activate(this, TDBGrid1);
    });
    presentationPanel->watchShow(false);
    LiveLinks::exitSlideShow();
    gPPShowRunning = false;
    if (gSmallScreenShown) {
        step([] {
            if (frmSmallScreenLoaded())
                frmSmallScreen()->Timer1->stop();
            unloadFrmSmallScreen();
        });
    } else {
        step([&] { WindowManager::activate(this, txtSearch); });
    }
    presentationPanel->watchShow(false);
    FlushKeyStates();
    step([&] { SetCancel_Update(); });
    step([&] { m_noticePanel->cmdRemove_Click(); });
    if (SSTab1->currentIndex() == 2 && !planState().planListed)
        presentationPanel->enableShowControls(false, true);
    presentationPanel->watchShow(false);
    step([&] { Live(false); });
}

void FrmChorus::VBHotKey3_HotKeyPressed()
{
    hotKeys.iHotKeyCode = 78;
    NP();
}

void FrmChorus::VBHotKey4_HotKeyPressed()
{
    hotKeys.iHotKeyCode = 80;
    NP();
}

void FrmChorus::NP()
{
    if (!lblLive->isVisible() && gDualScreen) {
        FlushKeyStates();
        presentationPanel->watchShow(false);
        return;
    }
    if (projectionVisible()) {
        FlushKeyStates();
        presentationPanel->watchShow(false);
    }
    if (gSmallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->lblSlide->hide();
    if (!planState().planMode)
        return;
    int key = hotKeys.iHotKeyCode;
    step([&] { screen2()->DoNextSongInSequence(key); });
    if (SSTab1->currentIndex() == 2 && !gNoPowerPoint) {
        LiveLinks::runPowerPoint();
        return;
    }
    if (SSTab1->currentIndex() != 2) {
        Screen2 *w = screen2();
        step([&] { Live(true); });
        if (gBibleOnScreen && w->olBibleVerse) {
            step([&] {
                if (const outline::FontRef f = w->olBibleVerse->font())
                    f->setSize(16);
                w->olBibleVerse->setWidth(8000);
                const QString caption =
                    txtBCV->text() + QStringLiteral(" (") + m_biblePanel->bibleName() + QStringLiteral(")");
                w->olBibleVerse->setCaption(caption);
                if (gSmallScreenShown && frmSmallScreenLoaded())
                    frmSmallScreen()->lblBible->setCaption(caption);
            });
        }
        VBHotKey2->setActive(false);
        if (gShowMonitor) {
            if (frmSmallScreenLoaded())
                frmSmallScreen()->lblSlide->hide();
        } else {
            step([] { PositionScreen2(); });
        }
        if (gMusicVisible && !gHomePageOn)
            Twips::move(w->lblMusic, Twips::fromPixelsX(w->lblMusic->x()), gScreenH - 400);
        if (!gDualScreen && w->lblScreen[0])
            w->lblScreen[0]->setVisible(false);
        step([&] { ShowProjection(this); });
        LiveLinks::exitSlideShow();
        gPPShowRunning = false;
        if (gMusicVisible && !gHomePageOn)
            w->lblMusic->show();
        if (gShowMonitor && frmSmallScreenLoaded())
            frmSmallScreen()->Timer1->stop();
        presentationPanel->watchShow(false);
        step([&] {
            const jet::Recordset &rs = datPrimaryRS->recordset();
            if (rs.hasCurrent())
                gShownRef = rs.value(QStringLiteral("Ref")).toInt();
        });
        if (gDualScreen && SSTab1->currentIndex() == 0)
            Screen2::AdjustScrollPosition();
        if (gSmallScreenShown && frmSmallScreenLoaded()) {
            frmSmallScreen()->setFocus();
        } else {
            activation.Tag = QStringLiteral("from PP");
            step([&] { Live(true); });
        }
    }
    presentationPanel->watchShow(false);
    gPPShowRunning = false;
    VBHotKey2->setActive(false);
    activation.Tag = QStringLiteral("from PP");
    if (!gDualScreen && screen2Loaded() && screen2()->lblScreen[0])
        screen2()->lblScreen[0]->setVisible(true);
}

void FrmChorus::UnPause()
{
    step([&] { WindowManager::activate(this, txtSearch); });
    // A window that is not shown cannot take the keys: the step fails.
    if (projectionVisible())
        step([] { WindowManager::activate(screen2()); });
    if (gSmallScreenShown && frmSmallScreenLoaded() && frmSmallScreen()->isVisible())
        step([] { WindowManager::activate(frmSmallScreen()); });
    if (gPPShowRunning)
        LiveLinks::ppFocus();
}
