#include "live/projectorports.h"

#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livestate.h"
#include "live/projectorcommands.h"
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

void OpenPort()
{
    FrmChorus *m = frmChorus();
    CommPort *p = m->MSComm1;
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

void OpenSecondPort()
{
    FrmChorus *m = frmChorus();
    CommPort *p = m->MSComm2;
    try {
        if (p->portOpen()) {
            p->setPortOpen(false);
            liveState().portWasOpen = true;
        }
        p->setCommPort(int(NumberText::leadingNumber(setting(QStringLiteral("Port2"), QStringLiteral("3")))));
        p->setDTREnable(true);
        p->setHandshaking(m->MSComm1->handshaking());
        p->setParityReplace(m->MSComm1->parityReplace());
        p->setRTSEnable(true);
        p->setSettings(m->MSComm1->settings());
        p->setPortOpen(m->MSComm1->portOpen());
        liveState().port2Failed = false;
    } catch (...) {
        logSkipped(std::source_location::current());
        liveState().port2Failed = true;
        liveState().projectorControl = false;
        MsgBox(QStringLiteral("Error opening second port.  Check 'Options' for correct port settings."),
               MsgButtons::OK, MsgIcon::Exclamation);
    }
}

void ChooseFirstPort(int number)
{
    CommPort *p = frmChorus()->MSComm1;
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

void PollFunctionKeys()
{
    if (!liveState().projectorControl)
        return;
    FrmChorus *m = frmChorus();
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
        if (writeTo(m->MSComm1, commandBytes(nowOn ? *on[std::size_t(i)] : *off[std::size_t(i)]))) {
            liveState().fKeyState[key] = nowOn;
            m->showKeyLamp(int(key), nowOn);
        } else {
            m->showComms(false);
        }
        // Port 2 likewise, its failure shown on its own.
        if (liveState().port2Enabled) {
            const bool secondOn = !liveState().fKeyState2[key];
            const bool sent = writeTo(m->MSComm2, commandBytes(secondOn ? *on[std::size_t(i)] : *off[std::size_t(i)]));
            if (sent)
                liveState().fKeyState2[key] = secondOn;
            liveState().port2Failed = !sent;
            m->showPort2();
        }
    }
}

void ForceF2On()
{
    if (liveState().f2OnBytes[0] == 0 || !liveState().projectorControl || !liveState().forceF2)
        return;
    FrmChorus *m = frmChorus();
    const QByteArray bytes = commandBytes(liveState().f2OnBytes);
    if (writeTo(m->MSComm1, bytes)) {
        liveState().fKeyState[2] = true;
        m->showKeyLamp(2, true);
    } else {
        m->showComms(false);
    }
    if (liveState().port2Enabled) {
        const bool sent = writeTo(m->MSComm2, bytes);
        if (sent)
            liveState().fKeyState2[2] = true;
        liveState().port2Failed = !sent;
        m->showPort2();
    }
    BusyWaitSeconds(0.5);
}

// ---- The main window's side ------------------------------------------------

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

void FrmChorus::setUpProjector()
{
    MSComm1 = new CommPort(this);
    MSComm2 = new CommPort(this);
    connect(MSComm1, &CommPort::onComm, this, [this] { MSComm1_OnComm(); });
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4_Timer(); });

    QWidget *c = centralWidget();
    auto picture = [c](const QColor &colour, double left) {
        auto *l = new QLabel(c);
        l->setPixmap(lamp(colour));
        l->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3540), 28, 28);
        l->hide();
        return l;
    };
    auto caption = [c](const QString &text, double left, double width, const QString &style) {
        auto *l = new QLabel(text, c);
        l->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3570), Twips::toPixelsXRounded(width),
                       Twips::toPixelsYRounded(285));
        l->setStyleSheet(style);
        l->hide();
        return l;
    };
    imgComms[0] = picture(QColor(220, 0, 0), 4920);
    imgComms[0]->setToolTip(QStringLiteral("Projector Communications"));
    imgComms[1] = picture(QColor(0, 200, 0), 4920);
    lblFuncs[0] = caption(QStringLiteral("Comms"), 5400, 1500, QString());
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    const std::array<QLabel *, 3> names = {lblFuncsF2, lblFuncsF3, lblFuncsF4};
    for (int i = 0; i < 3; ++i) {
        const double left = 7000 + i * 1600;
        (*lamps[std::size_t(i)])[0] = picture(QColor(0, 200, 0), left);
        (*lamps[std::size_t(i)])[1] = picture(QColor(160, 160, 160), left);
        lblFuncs[std::size_t(i + 2)] =
            caption(QStringLiteral("F%1").arg(i + 2), left + 480, 500, QStringLiteral("color: blue; font-weight: bold;"));
        QLabel *name = names[std::size_t(i)];
        name->setParent(c);
        name->setGeometry(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(3540) + 30,
                          Twips::toPixelsXRounded(1500), Twips::toPixelsYRounded(240));
        name->setAttribute(Qt::WA_TranslucentBackground);
        name->hide();
    }
}

void FrmChorus::showKeyLamp(int key, bool on)
{
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    if (key < 2 || key > 4)
        return;
    std::array<QLabel *, 2> &pair = *lamps[std::size_t(key - 2)];
    pair[0]->setVisible(on);
    pair[1]->setVisible(!on);
}

void FrmChorus::hideKeyLamps(int key)
{
    const std::array<std::array<QLabel *, 2> *, 3> lamps = {&imgF2, &imgF3, &imgF4};
    if (key < 2 || key > 4)
        return;
    for (QLabel *l : *lamps[std::size_t(key - 2)])
        l->hide();
}

void FrmChorus::showKeyLabels(int key, bool shown)
{
    const std::array<QLabel *, 3> names = {lblFuncsF2, lblFuncsF3, lblFuncsF4};
    if (key < 2 || key > 4)
        return;
    lblFuncs[std::size_t(key)]->setVisible(shown);
    names[std::size_t(key - 2)]->setVisible(shown);
}

void FrmChorus::showComms(bool ok)
{
    imgComms[1]->setVisible(ok);
    imgComms[0]->setVisible(!ok);
    lblFuncs[0]->setText(ok ? QStringLiteral("Comms OK") : QStringLiteral("Check Comms!"));
}

void FrmChorus::showPort2()
{
    QLabel *panel = StatusBar1Panel[1];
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

void FrmChorus::Timer4_Timer()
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

void FrmChorus::MSComm1_OnComm()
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
