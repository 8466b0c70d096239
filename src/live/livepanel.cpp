// The global hot keys: Pause swaps the keyboard between the main window and
// the projection (or a running slide show), Esc ends a slide show, and N
// and P step along the service plan while a show runs.
#include "live/livepanel.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "plan/planstate.h"
#include "platform/globalhotkey.h"
#include "platform/keystatetracker.h"
#include "platform/named.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "platform/windowmanager.h"
#include "presentation/presentationstate.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

bool projectionVisible()
{
    return screen2Loaded() && screen2()->isVisible();
}

} // namespace

LivePanel::LivePanel(Host host, QObject *parent) : QObject(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("livePanel"));
    VBHotKey1 = named(new GlobalHotKey(Vk::Pause, this), "VBHotKey1");
    VBHotKey2 = named(new GlobalHotKey(Vk::Escape, this), "VBHotKey2");
    VBHotKey3 = named(new GlobalHotKey(Vk::KeyN, this), "VBHotKey3");
    VBHotKey4 = named(new GlobalHotKey(Vk::KeyP, this), "VBHotKey4");
    connect(VBHotKey1, &GlobalHotKey::keyPressed, this, [this] { VBHotKey1_HotKeyPressed(); });
    connect(VBHotKey2, &GlobalHotKey::keyPressed, this, [this] { VBHotKey2_HotKeyPressed(); });
    connect(VBHotKey3, &GlobalHotKey::keyPressed, this, [this] { VBHotKey3_HotKeyPressed(); });
    connect(VBHotKey4, &GlobalHotKey::keyPressed, this, [this] { VBHotKey4_HotKeyPressed(); });
}

LivePanel::~LivePanel() = default;

void LivePanel::setPauseHotKeyActive(bool active)
{
    VBHotKey1->setActive(active);
}

void LivePanel::setNextPrevHotKeys(bool active)
{
    VBHotKey3->setActive(active);
    VBHotKey4->setActive(active);
}

void LivePanel::setEscHotKey(bool active)
{
    VBHotKey2->setActive(active);
}

void LivePanel::VBHotKey1_HotKeyPressed()
{
    if (!VBHotKey1->isActive())
        return;
    if (m_host.live()) {
        step([&] { m_host.setLive(false); });
        // The keys come from the projection or another program: the main
        // window is activated for the list to have them.
        step([&] { m_host.activateList(); });
        if (projectionState().smallScreenShown)
            m_host.watchShow(false);
        appState().mainWindowActive = true;
        return;
    }
    // LIVE says where the keys are: a modal dialog open on the main window
    // keeps them, and the display stays paused.
    if (QApplication::activeModalWidget())
        return;
    if (presentationState().showRunning) {
        step([&] { m_host.setLive(true); });
        LiveLinks::ppFocus();
    } else if (projectionVisible()) {
        step([&] { WindowManager::activate(screen2()); });
        if (!screen2Loaded() || !screen2()->isActiveWindow())
            return;
        step([&] { m_host.setLive(true); });
    }
    if (projectionState().smallScreenShown)
        m_host.watchShow(true);
    appState().mainWindowActive = false;
}

void LivePanel::VBHotKey2_HotKeyPressed()
{
    if (!VBHotKey2->isActive())
        return;
    VBHotKey2->setActive(false);
    step([&] { m_host.forceF2On(); });
    step([&] { m_host.stepPastShownEntry(); });
    if (!screenGeometry().dualScreen)
        step([&] { m_host.showTaskBar(); });
    step([&] { m_host.showWindow(); });
    m_host.watchShow(false);
    LiveLinks::exitSlideShow();
    presentationState().showRunning = false;
    if (projectionState().smallScreenShown) {
        step([] {
            if (frmSmallScreenLoaded())
                frmSmallScreen()->Timer1->stop();
            unloadFrmSmallScreen();
        });
    } else {
        step([&] { m_host.activateSearch(); });
    }
    m_host.watchShow(false);
    FlushKeyStates();
    step([&] { m_host.setCancelUpdate(); });
    step([&] { m_host.removeNotice(); });
    m_host.resetShowControls();
    m_host.watchShow(false);
    step([&] { m_host.setLive(false); });
}

void LivePanel::VBHotKey3_HotKeyPressed()
{
    hotKeys.iHotKeyCode = 78;
    NP();
}

void LivePanel::VBHotKey4_HotKeyPressed()
{
    hotKeys.iHotKeyCode = 80;
    NP();
}

void LivePanel::NP()
{
    if (!m_host.live() && screenGeometry().dualScreen) {
        FlushKeyStates();
        m_host.watchShow(false);
        return;
    }
    if (projectionVisible()) {
        FlushKeyStates();
        m_host.watchShow(false);
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->lblSlide->hide();
    if (!planState().planMode)
        return;
    int key = hotKeys.iHotKeyCode;
    step([&] { screen2()->DoNextSongInSequence(key); });
    if (m_host.currentTab() == 2 && !presentationState().noPowerPoint) {
        LiveLinks::runPowerPoint();
        return;
    }
    if (m_host.currentTab() != 2) {
        Screen2 *w = screen2();
        step([&] { m_host.setLive(true); });
        if (projectionState().bibleOnScreen && w->olBibleVerse) {
            step([&] {
                if (const outline::FontRef f = w->olBibleVerse->font())
                    f->setSize(16);
                w->olBibleVerse->setWidth(8000);
                const QString caption = m_host.passageCaption();
                w->olBibleVerse->setCaption(caption);
                if (projectionState().smallScreenShown && frmSmallScreenLoaded())
                    frmSmallScreen()->lblBible->setCaption(caption);
            });
        }
        VBHotKey2->setActive(false);
        if (settingsState().showMonitor) {
            if (frmSmallScreenLoaded())
                frmSmallScreen()->lblSlide->hide();
        } else {
            step([] { PositionScreen2(); });
        }
        if (displaySettings().musicVisible && !projectionState().homePageOn)
            Twips::move(w->lblMusic, Twips::fromPixelsX(w->lblMusic->x()), screenGeometry().screenH - 400);
        if (!screenGeometry().dualScreen && w->lblScreen[0])
            w->lblScreen[0]->setVisible(false);
        step([&] { ShowProjection(m_host.window); });
        LiveLinks::exitSlideShow();
        presentationState().showRunning = false;
        if (displaySettings().musicVisible && !projectionState().homePageOn)
            w->lblMusic->show();
        if (settingsState().showMonitor && frmSmallScreenLoaded())
            frmSmallScreen()->Timer1->stop();
        m_host.watchShow(false);
        step([&] { m_host.rememberShownEntry(); });
        if (screenGeometry().dualScreen && m_host.currentTab() == 0)
            Screen2::AdjustScrollPosition();
        if (projectionState().smallScreenShown && frmSmallScreenLoaded()) {
            frmSmallScreen()->setFocus();
        } else {
            m_host.markFromShow();
            step([&] { m_host.setLive(true); });
        }
    }
    m_host.watchShow(false);
    presentationState().showRunning = false;
    VBHotKey2->setActive(false);
    m_host.markFromShow();
    if (!screenGeometry().dualScreen && screen2Loaded() && screen2()->lblScreen[0])
        screen2()->lblScreen[0]->setVisible(true);
}

void LivePanel::UnPause()
{
    step([&] { m_host.activateSearch(); });
    // A window that is not shown cannot take the keys: the step fails.
    if (projectionVisible())
        step([] { WindowManager::activate(screen2()); });
    if (projectionState().smallScreenShown && frmSmallScreenLoaded() && frmSmallScreen()->isVisible())
        step([] { WindowManager::activate(frmSmallScreen()); });
    if (presentationState().showRunning)
        LiveLinks::ppFocus();
}
