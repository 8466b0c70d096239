// The projector's ports, the function keys' commands, the lamps that show
// what was sent and the poll that reads the port and the keys.
#include "live/projectorpanel.h"

#include "core/module1.h"
#include "live/livestate.h"
#include "live/projectorcommands.h"
#include "platform/named.h"
#include "settings/optionsvalues.h"
#include "platform/commport.h"
#include "platform/keystatetracker.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "settings/optionsstore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

using OptionsStore::kDefaults;

QString setting(const QString &key, const QString &fallback)
{
    return SettingsStore::getSetting(kDefaults, key, fallback);
}

QString numberSetting(const QString &key, const QString &fallback)
{
    return QString::number(NumberText::leadingNumber(setting(key, fallback)));
}

// Port 1's handshaking from Flow Control and flow Control Option 1.
int handshakingFromSettings()
{
    if (NumberText::leadingNumber(setting(QStringLiteral("Flow Control"), QStringLiteral("0"))) == 0)
        return CommPort::NoHandshaking;
    const bool xon = NumberText::toBoolean(setting(QStringLiteral("flow Control Option 1"), QStringLiteral("False")))
                         .value_or(false);
    return xon ? CommPort::XonXoff : CommPort::RtsCts;
}

bool writeTo(CommPort *port, const QByteArray &bytes)
{
    try {
        return port && port->output(bytes);
    } catch (...) {
        logSkipped(std::source_location::current());
        return false;
    }
}

} // namespace

void ProjectorPanel::OpenPort()
{
    CommPort *p = MSComm1;
    try {
        if (p->portOpen()) {
            p->setPortOpen(false);
            liveState().portWasOpen = true;
        }
        p->setCommPort(int(NumberText::leadingNumber(setting(QStringLiteral("Port"), QStringLiteral("1")))));
        p->setDTREnable(true);
        p->setHandshaking(handshakingFromSettings());
        p->setParityReplace(setting(QStringLiteral("Parity"), QStringLiteral("None")));
        p->setRTSEnable(true);
        p->setSettings(numberSetting(QStringLiteral("Baud"), QStringLiteral("9600")) + QLatin1Char(',')
                       + p->parityReplace() + QLatin1Char(',')
                       + numberSetting(QStringLiteral("DataBits"), QStringLiteral("7")) + QLatin1Char(',')
                       + numberSetting(QStringLiteral("StopBit"), QStringLiteral("1")));
        if (!p->portOpen() && liveState().portWasOpen) {
            p->setPortOpen(true);
            liveState().portWasOpen = false;
        }
    } catch (...) {
        logSkipped(std::source_location::current());
        liveState().projectorControl = false;
        MsgBox(QStringLiteral("Error opening port.  Check 'Options' for correct port settings."), MsgButtons::OK,
               MsgIcon::Exclamation);
    }
}

void ProjectorPanel::OpenSecondPort()
{
    CommPort *p = MSComm2;
    try {
        if (p->portOpen()) {
            p->setPortOpen(false);
            liveState().portWasOpen = true;
        }
        p->setCommPort(int(NumberText::leadingNumber(setting(QStringLiteral("Port2"), QStringLiteral("3")))));
        p->setDTREnable(true);
        p->setHandshaking(MSComm1->handshaking());
        p->setParityReplace(MSComm1->parityReplace());
        p->setRTSEnable(true);
        p->setSettings(MSComm1->settings());
        p->setPortOpen(MSComm1->portOpen());
        liveState().port2Failed = false;
    } catch (...) {
        logSkipped(std::source_location::current());
        liveState().port2Failed = true;
        liveState().projectorControl = false;
        MsgBox(QStringLiteral("Error opening second port.  Check 'Options' for correct port settings."),
               MsgButtons::OK, MsgIcon::Exclamation);
    }
}

void ProjectorPanel::ChooseFirstPort(int number)
{
    CommPort *p = MSComm1;
    try {
        if (p->portOpen())
            p->setPortOpen(false);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    try {
        p->setHandshaking(CommPort::NoHandshaking);
        p->setParityReplace(setting(QStringLiteral("Parity"), QStringLiteral("None")));
        p->setRTSEnable(true);
        p->setCommPort(number);
        p->setDTREnable(true);
        if (!p->portOpen())
            p->setPortOpen(true);
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("Projector communications:\r\n\r\n") + QString::fromLocal8Bit(e.what()), MsgButtons::OK,
               MsgIcon::None);
    }
}

namespace {

QByteArray commandBytes(const std::array<quint8, 16> &command)
{
    return QByteArray(reinterpret_cast<const char *>(command.data()), qsizetype(command.size()));
}

} // namespace

void ProjectorPanel::PollFunctionKeys()
{
    if (!liveState().projectorControl)
        return;
    KeyStateTracker &keys = KeyStateTracker::instance();
    const LiveState &live = liveState();
    const std::array<const std::array<quint8, 16> *, 3> on = {&live.f2OnBytes, &live.f3OnBytes, &live.f4OnBytes};
    const std::array<const std::array<quint8, 16> *, 3> off = {&live.f2OffBytes, &live.f3OffBytes, &live.f4OffBytes};
    for (int i = 0; i < 3; ++i) {
        const auto key = std::size_t(i + 2);
        if (keys.asyncKeyState(Vk::F2 + i) == 0)
            continue;
        // Alt with the key is the window manager's (Alt+F4 closes a
        // window), never a projector command.
        if (keys.pressedWithAlt(Vk::F2 + i))
            continue;
        if ((*on[std::size_t(i)])[0] == 0 || !liveState().projectorControl)
            continue;
        liveState().commsAck = false;
        // Each port toggles on its own: the command it gets follows what it
        // took last, so a port that failed never holds the other back.
        // A command that did not go out is not shown as sent: that port
        // keeps its state; port 1's failure keeps the key's lamp and turns
        // the comms lamp red at once.
        const bool nowOn = !liveState().fKeyState[key];
        if (writeTo(MSComm1, commandBytes(nowOn ? *on[std::size_t(i)] : *off[std::size_t(i)]))) {
            liveState().fKeyState[key] = nowOn;
            showKeyLamp(int(key), nowOn);
        } else {
            showComms(false);
        }
        // Port 2 likewise, its failure shown on its own.
        if (liveState().port2Enabled) {
            const bool secondOn = !liveState().fKeyState2[key];
            const bool sent = writeTo(MSComm2, commandBytes(secondOn ? *on[std::size_t(i)] : *off[std::size_t(i)]));
            if (sent)
                liveState().fKeyState2[key] = secondOn;
            liveState().port2Failed = !sent;
            showPort2();
        }
    }
}

void ProjectorPanel::ForceF2On()
{
    if (liveState().f2OnBytes[0] == 0 || !liveState().projectorControl || !liveState().forceF2)
        return;
    const QByteArray bytes = commandBytes(liveState().f2OnBytes);
    if (writeTo(MSComm1, bytes)) {
        liveState().fKeyState[2] = true;
        showKeyLamp(2, true);
    } else {
        showComms(false);
    }
    if (liveState().port2Enabled) {
        const bool sent = writeTo(MSComm2, bytes);
        if (sent)
            liveState().fKeyState2[2] = true;
        liveState().port2Failed = !sent;
        showPort2();
    }
    BusyWaitSeconds(0.5);
}

// ---- The lamps ---------------------------------------------------------------

namespace {

QPixmap lamp(const QColor &colour)
{
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(1.5, 1.5, 25, 25));
    return p;
}

} // namespace

ProjectorPanel::ProjectorPanel(Host host, QWidget *window, QObject *parent) : QObject(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("projectorPanel"));
    MSComm1 = named(new CommPort(this), "MSComm1");
    MSComm2 = named(new CommPort(this), "MSComm2");
    Timer4 = named(new QTimer(this), "Timer4");
    Timer4->setInterval(600);
    connect(MSComm1, &CommPort::onComm, this, [this] { MSComm1_OnComm(); });
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4_Timer(); });
    buildControls(window);
}

ProjectorPanel::~ProjectorPanel() = default;

void ProjectorPanel::buildControls(QWidget *c)
{
    auto picture = [c](const QColor &colour, double left, const QString &name) {
        auto *l = new QLabel(c);
        l->setObjectName(name);
        l->setPixmap(lamp(colour));
        l->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3540), 28, 28);
        l->hide();
        return l;
    };
    auto caption = [c](const QString &text, double left, double width, const QString &style, const QString &name) {
        auto *l = new QLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3570), Twips::toPixelsXRounded(width),
                       Twips::toPixelsYRounded(285));
        l->setStyleSheet(style);
        l->hide();
        return l;
    };
    imgComms[0] = picture(QColor(220, 0, 0), 4920, QStringLiteral("imgComms0"));
    imgComms[0]->setToolTip(QStringLiteral("Projector Communications"));
    imgComms[1] = picture(QColor(0, 200, 0), 4920, QStringLiteral("imgComms1"));
    lblFuncs[0] = caption(QStringLiteral("Comms"), 5400, 1500, QString(), QStringLiteral("lblFuncs0"));
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    const std::array<QLabel **, 3> names = {&lblFuncsF2, &lblFuncsF3, &lblFuncsF4};
    for (int i = 0; i < 3; ++i) {
        const double left = 7000 + i * 1600;
        const QString key = QStringLiteral("F%1").arg(i + 2);
        (*lamps[std::size_t(i)])[0] = picture(QColor(0, 200, 0), left, QStringLiteral("img%1_0").arg(key));
        (*lamps[std::size_t(i)])[1] = picture(QColor(160, 160, 160), left, QStringLiteral("img%1_1").arg(key));
        lblFuncs[std::size_t(i + 2)] = caption(key, left + 480, 500, QStringLiteral("color: blue; font-weight: bold;"),
                                               QStringLiteral("lblFuncs%1").arg(i + 2));
        // The action name over its lamp's row, above the lamps.
        auto *name = new QLabel(c);
        name->setObjectName(QStringLiteral("lblFuncs%1").arg(key));
        name->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3540) + 30,
                          Twips::toPixelsXRounded(1500), Twips::toPixelsYRounded(240));
        name->setAttribute(Qt::WA_TranslucentBackground);
        name->hide();
        *names[std::size_t(i)] = name;
    }
}

void ProjectorPanel::showAtStart(bool projectorControl)
{
    if (projectorControl) {
        imgComms[0]->show();
        lblFuncs[0]->show();
    } else {
        for (QLabel *l : {imgComms[0], imgComms[1], imgF2[0], imgF2[1], imgF3[0], imgF3[1], imgF4[0], imgF4[1]})
            l->hide();
    }
}

void ProjectorPanel::setKeyNames(const std::array<QString, 3> &names)
{
    lblFuncsF2->setText(names[0]);
    lblFuncsF3->setText(names[1]);
    lblFuncsF4->setText(names[2]);
}

void ProjectorPanel::showFunctionKeys()
{
    const FunctionKeyTexts &t = gFunctionKeyTexts;
    setKeyNames(t.action);
    const LiveState &live = liveState();
    const std::array<const std::array<quint8, 16> *, 3> on = {&live.f2OnBytes, &live.f3OnBytes, &live.f4OnBytes};
    for (int i = 0; i < 3; ++i) {
        const int key = i + 2;
        if ((*on[std::size_t(i)])[0] != 0 && live.projectorControl) {
            // A key whose on command was the last sent shows its green lamp.
            showKeyLamp(key, live.fKeyState[std::size_t(key)]);
            showKeyLabels(key, true);
        } else {
            hideKeyLamps(key);
            showKeyLabels(key, false);
        }
    }
}

void ProjectorPanel::startPolling()
{
    Timer4->start();
}

void ProjectorPanel::applyOptions(const OptionValues &v)
{
    for (int i = 0; i < 3; ++i) {
        gFunctionKeyTexts.action[std::size_t(i)] = v.actions[std::size_t(i)];
        gFunctionKeyTexts.on[std::size_t(i)] = v.commands[std::size_t(2 * i)];
        gFunctionKeyTexts.off[std::size_t(i)] = v.commands[std::size_t(2 * i + 1)];
    }
    step([this] {
        ParseFunctionKeyCommands();
        showFunctionKeys();
    });
    if (v.projectorControl) {
        // The comms lamp starts red until the next tick reads the port.
        imgComms[1]->hide();
        imgComms[0]->show();
        lblFuncs[0]->setText(QStringLiteral("Comms"));
        lblFuncs[0]->show();
        Timer4->start();
        liveState().projectorControl = true;
        step([this] { OpenPort(); });
        step([&] {
            if (!MSComm1->portOpen())
                MSComm1->setPortOpen(true);
        });
        if (v.port2Enabled) {
            step([this] { OpenSecondPort(); });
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
}

void ProjectorPanel::hideCommsLamp()
{
    imgComms[0]->hide();
    imgComms[1]->hide();
}

QList<QWidget *> ProjectorPanel::lampWidgets() const
{
    QList<QWidget *> lamps = {imgComms[0], imgComms[1], lblFuncsF2, lblFuncsF3, lblFuncsF4};
    for (const auto *pair : {&imgF2, &imgF3, &imgF4})
        lamps << (*pair)[0] << (*pair)[1];
    for (QLabel *l : lblFuncs)
        lamps << l;
    return lamps;
}

void ProjectorPanel::showKeyLamp(int key, bool on)
{
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    if (key < 2 || key > 4)
        return;
    std::array<QLabel *, 2> &pair = *lamps[std::size_t(key - 2)];
    pair[0]->setVisible(on);
    pair[1]->setVisible(!on);
}

void ProjectorPanel::hideKeyLamps(int key)
{
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    if (key < 2 || key > 4)
        return;
    for (QLabel *l : *lamps[std::size_t(key - 2)])
        l->hide();
}

void ProjectorPanel::showKeyLabels(int key, bool shown)
{
    const std::array<QLabel *, 3> names = {lblFuncsF2, lblFuncsF3, lblFuncsF4};
    if (key < 2 || key > 4)
        return;
    lblFuncs[std::size_t(key)]->setVisible(shown);
    names[std::size_t(key - 2)]->setVisible(shown);
}

void ProjectorPanel::showComms(bool ok)
{
    imgComms[1]->setVisible(ok);
    imgComms[0]->setVisible(!ok);
    lblFuncs[0]->setText(ok ? QStringLiteral("Comms OK") : QStringLiteral("Check Comms!"));
}

void ProjectorPanel::showPort2()
{
    QLabel *panel = m_host.portStatus ? m_host.portStatus() : nullptr;
    if (!panel)
        return;
    if (!liveState().projectorControl || !liveState().port2Enabled) {
        panel->clear();
        return;
    }
    const bool ok = MSComm2->portOpen() && !liveState().port2Failed;
    panel->setText(ok ? QStringLiteral("2nd Port OK") : QStringLiteral("2nd Port: Check Comms!"));
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, ok ? QColor(0, 150, 0) : QColor(220, 0, 0));
    panel->setPalette(p);
}

void ProjectorPanel::Timer4_Timer()
{
    if (!liveState().projectorControl)
        return;
    bool cts = false;
    try {
        cts = MSComm1->ctsHolding();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    showComms(cts && liveState().commsAck);
    try {
        PollFunctionKeys();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    showPort2();
}

void ProjectorPanel::MSComm1_OnComm()
{
    // Only bytes that came back answer a command; a line change or an
    // error of the port does not.
    if (MSComm1->commEvent() == CommPort::EvReceive)
        liveState().commsAck = true;
    // The send event waits for the output to drain.
    if (MSComm1->commEvent() == CommPort::EvSend) {
        while (MSComm1->portOpen() && MSComm1->outBufferCount() > 0)
            QCoreApplication::processEvents();
    }
}
