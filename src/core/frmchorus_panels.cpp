// The main window's panels: each is made here and given what it asks of
// the rest of the window, and what it tells is wired to the window.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "core/module1.h"
#include "live/livepanel.h"
#include "live/noticepanel.h"
#include "live/pausekey.h"
#include "live/projectorpanel.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
#include "settings/optionsvalues.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

void FrmChorus::setUpNoticePanel()
{
    NoticePanel::Host host;
    host.live = [this] { return lblLive->isVisible(); };
    host.setLive = [this](bool state) { Live(state); };
    host.setDisplayDefault = [this](bool on) { cmdDisplay->setDefault(on); };
    host.tabShown = [this] { return SSTab1->currentIndex() == 4; };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_noticePanel = new NoticePanel(std::move(host));
    connect(m_noticePanel, &NoticePanel::pauseTyped, this, [this] { m_livePanel->UnPause(); });
}

void FrmChorus::setUpProjectorPanel()
{
    ProjectorPanel::Host host;
    host.portStatus = [this] { return StatusBar1Panel[1]; };
    m_projectorPanel = new ProjectorPanel(std::move(host), centralWidget(), this);
    // O.K. of the options: the commands parsed, the lamps, the port timer and
    // the ports opened or closed.
    optionHooks().projector = [this](const OptionValues &v) { m_projectorPanel->applyOptions(v); };
    optionHooks().choosePort = [this](int port) { m_projectorPanel->ChooseFirstPort(port); };
    optionHooks().projectorSwitch = [this](bool on) {
        // The lamps' row lies where the search frame stands without them:
        // the frame, and with it the list's buttons and heading, move down
        // and the list gives up the height. A clear gap under the lamps
        // keeps the frame's "Search" from reading as the Comms lamp's
        // caption.
        const int by = Twips::toPixelsYRounded(on ? 4110 : 3580) - FrameSearch->y();
        if (by != 0 && TDBGrid1 && TDBGrid1->height() > by) {
            const int gridTop = TDBGrid1->y();
            const QList<QWidget *> lamps = m_projectorPanel->lampWidgets();
            for (QWidget *w : centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w != TDBGrid1 && !lamps.contains(w) && w->y() >= FrameSearch->y() && w->y() < gridTop
                    && w->x() >= FrameSearch->x())
                    w->move(w->x(), w->y() + by);
            }
            TDBGrid1->setGeometry(TDBGrid1->x(), gridTop + by, TDBGrid1->width(), TDBGrid1->height() - by);
        }
        if (!on)
            m_projectorPanel->hideCommsLamp();
    };
}

void FrmChorus::setUpLivePanel()
{
    LivePanel::Host host;
    host.window = this;
    host.live = [this] { return lblLive->isVisible(); };
    host.setLive = [this](bool state) { Live(state); };
    host.activateList = [this] { WindowManager::activate(this, TDBGrid1); };
    host.activateSearch = [this] { WindowManager::activate(this, txtSearch); };
    host.showTaskBar = [this] { Info1->showTaskBar(); };
    host.showWindow = [this] {
        show();
        SSTab1->setVisible(true);
        WindowManager::activate(this, TDBGrid1);
    };
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.stepPastShownEntry = [this] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed && !rs.eof()) {
            txtBCV2->setText(gBibleEndText);
            rs.moveNext();
            if (rs.eof()) {
                datPrimaryRS->refresh();
                rs.moveLast();
            }
        }
    };
    host.rememberShownEntry = [this] {
        const jet::Recordset &rs = datPrimaryRS->recordset();
        if (rs.hasCurrent())
            gShownRef = rs.value(QStringLiteral("Ref")).toInt();
    };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.resetShowControls = [this] {
        if (SSTab1->currentIndex() == 2 && !planState().planListed)
            presentationPanel->enableShowControls(false, true);
    };
    host.setCancelUpdate = [this] { SetCancel_Update(); };
    host.removeNotice = [this] { m_noticePanel->cmdRemove_Click(); };
    host.forceF2On = [this] { m_projectorPanel->ForceF2On(); };
    host.passageCaption = [this] {
        return txtBCV->text() + QStringLiteral(" (") + m_biblePanel->bibleName() + QStringLiteral(")");
    };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_livePanel = new LivePanel(std::move(host), this);
    optionHooks().pauseHotKey = [this](bool active) { m_livePanel->setPauseHotKeyActive(active); };
    // Pause typed into a text box hands the keys back. The Bible's and the
    // notice's boxes have theirs with their panels' controls.
    auto *pause = new PauseKeyFilter(this, [this] { m_livePanel->UnPause(); });
    const auto slideBoxes = presentationPanel->rangeBoxes();
    pause->watch({txtSequence, txtTitle, slideBoxes[0], slideBoxes[1]});
    for (QWidget *box : txtVerse)
        pause->watch({box});
}
