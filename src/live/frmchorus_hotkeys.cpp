// The global hot keys: Pause swaps the keyboard between the main window and
// the projection (or a running slide show), Esc ends a slide show, and N
// and P step along the service plan while a show runs.
#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "live/pausekey.h"
#include "live/projectorports.h"
#include "live/projectorcommands.h"
#include "plan/planstate.h"
#include "platform/commport.h"
#include "platform/datacontrol.h"
#include "platform/keystatetracker.h"
#include "platform/resumenext.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"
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
#include "settings/settingsstate.h"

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
    // O.K. of the options: the commands parsed, the lamps, the port timer and
    // the ports opened or closed.
    optionHooks().projector = [this](const OptionValues &v) {
        for (int i = 0; i < 3; ++i) {
            gFunctionKeyTexts.action[std::size_t(i)] = v.actions[std::size_t(i)];
            gFunctionKeyTexts.on[std::size_t(i)] = v.commands[std::size_t(2 * i)];
            gFunctionKeyTexts.off[std::size_t(i)] = v.commands[std::size_t(2 * i + 1)];
        }
        step([] { ParseFunctionKeyCommands(); });
        if (v.projectorControl) {
            // The comms lamp starts red until the next tick reads the port.
            imgComms[1]->hide();
            imgComms[0]->show();
            lblFuncs[0]->setText(QStringLiteral("Comms"));
            lblFuncs[0]->show();
            Timer4->start();
            liveState().projectorControl = true;
            step([] { OpenPort(); });
            step([&] {
                if (!MSComm1->portOpen())
                    MSComm1->setPortOpen(true);
            });
            if (v.port2Enabled) {
                step([] { OpenSecondPort(); });
                step([&] {
                    if (!MSComm2->portOpen())
                        MSComm2->setPortOpen(true);
                });
            }
            showPort2();
        } else {
            Timer4->stop();
            step([&] { MSComm1->setPortOpen(false); });
            if (v.port2Enabled)
                step([&] { MSComm2->setPortOpen(false); });
            liveState().projectorControl = false;
            imgComms[0]->hide();
            imgComms[1]->hide();
            lblFuncs[0]->hide();
            showPort2();
        }
        // Presses made before now are not seen by the next poll.
        for (int vk : {int(Vk::F2), int(Vk::F3), int(Vk::F4)})
            KeyStateTracker::instance().asyncKeyState(vk);
    };
    optionHooks().choosePort = [](int port) { ChooseFirstPort(port); };
    optionHooks().projectorSwitch = [this](bool on) {
        // The lamps' row lies where the search frame stands without them:
        // the frame, and with it the list's buttons and heading, move down
        // and the list gives up the height. A clear gap under the lamps
        // keeps the frame's "Search" from reading as the Comms lamp's
        // caption.
        const auto frame = [this] { return m_searchPanel->searchFrameGeometry(); };
        const int by = Twips::toPixelsYRounded(on ? 4110 : 3580) - frame().y();
        if (by != 0 && m_entryListPanel->grid() && m_entryListPanel->grid()->height() > by) {
            const int gridTop = m_entryListPanel->grid()->y();
            QList<QWidget *> lamps = {imgComms[0], imgComms[1], lblFuncsF2, lblFuncsF3, lblFuncsF4};
            for (const auto *pair : {&imgF2, &imgF3, &imgF4})
                lamps << (*pair)[0] << (*pair)[1];
            for (QLabel *l : lblFuncs)
                lamps << l;
            for (QWidget *w : centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w != m_entryListPanel->grid() && !lamps.contains(w) && w->y() >= frame().y() && w->y() < gridTop
                    && w->x() >= frame().x())
                    w->move(w->x(), w->y() + by);
            }
            QWidget *grid = entryListPanel()->grid();
            grid->setGeometry(grid->x(), gridTop + by, grid->width(), grid->height() - by);
        }
        if (!on) {
            imgComms[0]->hide();
            imgComms[1]->hide();
        }
    };
    // Pause typed into a text box hands the keys back. The Bible's boxes
    // have theirs with the Bible's controls.
    auto *pause = new PauseKeyFilter(this, [this] { UnPause(); });
    const auto slideBoxes = presentationPanel->rangeBoxes();
    pause->watch({txtSeconds, txtSequence, txtTitle, slideBoxes[0], slideBoxes[1]});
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
        step([&] { WindowManager::activate(this, m_entryListPanel->grid()); });
        if (projectionState().smallScreenShown)
            presentationPanel->watchShow(false);
        appState().mainWindowActive = true;
        return;
    }
    // LIVE says where the keys are: a modal dialog open on the main window
    // keeps them, and the display stays paused.
    if (QApplication::activeModalWidget())
        return;
    if (presentationState().showRunning) {
        step([&] { Live(true); });
        LiveLinks::ppFocus();
    } else if (projectionVisible()) {
        step([&] { WindowManager::activate(screen2()); });
        if (!screen2Loaded() || !screen2()->isActiveWindow())
            return;
        step([&] { Live(true); });
    }
    if (projectionState().smallScreenShown)
        presentationPanel->watchShow(true);
    appState().mainWindowActive = false;
}

void FrmChorus::VBHotKey2_HotKeyPressed()
{
    if (!VBHotKey2->isActive())
        return;
    VBHotKey2->setActive(false);
    step([] { ForceF2On(); });
    step([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed && !rs.eof()) {
            txtBCV2->setText(bibleState().endText);
            rs.moveNext();
            if (rs.eof()) {
                datPrimaryRS->refresh();
                rs.moveLast();
            }
        }
    });
    if (!screenGeometry().dualScreen)
        step([&] { Info1->showTaskBar(); });
    step([&] {
        show();
        SSTab1->setVisible(true);
        WindowManager::activate(this, entryListPanel()->grid());
    });
    presentationPanel->watchShow(false);
    LiveLinks::exitSlideShow();
    presentationState().showRunning = false;
    if (projectionState().smallScreenShown) {
        step([] {
            if (frmSmallScreenLoaded())
                frmSmallScreen()->Timer1->stop();
            unloadFrmSmallScreen();
        });
    } else {
        step([&] { WindowManager::activate(this, m_searchPanel->searchBox()); });
    }
    presentationPanel->watchShow(false);
    FlushKeyStates();
    step([&] { m_editorPanel->SetCancel_Update(); });
    step([&] { cmdRemove_Click(); });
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
    if (!lblLive->isVisible() && screenGeometry().dualScreen) {
        FlushKeyStates();
        presentationPanel->watchShow(false);
        return;
    }
    if (projectionVisible()) {
        FlushKeyStates();
        presentationPanel->watchShow(false);
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->lblSlide->hide();
    if (!planState().planMode)
        return;
    int key = hotKeys.iHotKeyCode;
    step([&] { screen2()->DoNextSongInSequence(key); });
    if (SSTab1->currentIndex() == 2 && !presentationState().noPowerPoint) {
        LiveLinks::runPowerPoint();
        return;
    }
    if (SSTab1->currentIndex() != 2) {
        Screen2 *w = screen2();
        step([&] { Live(true); });
        if (projectionState().bibleOnScreen && w->olBibleVerse) {
            step([&] {
                if (const outline::FontRef f = w->olBibleVerse->font())
                    f->setSize(16);
                w->olBibleVerse->setWidth(8000);
                const QString caption =
                    txtBCV->text() + QStringLiteral(" (") + m_biblePanel->bibleName() + QStringLiteral(")");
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
        step([&] { ShowProjection(this); });
        LiveLinks::exitSlideShow();
        presentationState().showRunning = false;
        if (displaySettings().musicVisible && !projectionState().homePageOn)
            w->lblMusic->show();
        if (settingsState().showMonitor && frmSmallScreenLoaded())
            frmSmallScreen()->Timer1->stop();
        presentationPanel->watchShow(false);
        step([&] {
            const jet::Recordset &rs = datPrimaryRS->recordset();
            if (rs.hasCurrent())
                projectionState().shownRef = rs.value(QStringLiteral("Ref")).toInt();
        });
        if (screenGeometry().dualScreen && SSTab1->currentIndex() == 0)
            Screen2::AdjustScrollPosition();
        if (projectionState().smallScreenShown && frmSmallScreenLoaded()) {
            frmSmallScreen()->setFocus();
        } else {
            activation.Tag = QStringLiteral("from PP");
            step([&] { Live(true); });
        }
    }
    presentationPanel->watchShow(false);
    presentationState().showRunning = false;
    VBHotKey2->setActive(false);
    activation.Tag = QStringLiteral("from PP");
    if (!screenGeometry().dualScreen && screen2Loaded() && screen2()->lblScreen[0])
        screen2()->lblScreen[0]->setVisible(true);
}

void FrmChorus::UnPause()
{
    step([&] { WindowManager::activate(this, m_searchPanel->searchBox()); });
    // A window that is not shown cannot take the keys: the step fails.
    if (projectionVisible())
        step([] { WindowManager::activate(screen2()); });
    if (projectionState().smallScreenShown && frmSmallScreenLoaded() && frmSmallScreen()->isVisible())
        step([] { WindowManager::activate(frmSmallScreen()); });
    if (presentationState().showRunning)
        LiveLinks::ppFocus();
}
