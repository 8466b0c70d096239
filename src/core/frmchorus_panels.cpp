// The main window's panels: each is made here and given what it asks of
// the rest of the window, and what it tells is wired to the window.
#include "core/frmchorus.h"

#include "core/module1.h"
#include "live/noticepanel.h"
#include "presentation/presentationpanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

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
