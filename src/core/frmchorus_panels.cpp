// The main window's panels: each is made here and given what it asks of
// the rest of the window, and what it tells is wired to the window.
#include "core/frmchorus.h"

#include "core/module1.h"
#include "live/noticepanel.h"
#include "live/projectorpanel.h"
#include "platform/twips.h"
#include "presentation/presentationpanel.h"
#include "settings/optionsvalues.h"

#include <QGroupBox>
#include <QLabel>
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
    connect(m_noticePanel, &NoticePanel::pauseTyped, this, [this] { UnPause(); });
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
