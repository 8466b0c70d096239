#include "platform/commport.h"

#include "platform/settingsstore.h"

#include <QDir>
#include <QSerialPort>

#include <stdexcept>

CommPort::CommPort(QObject *parent) : QObject(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        // Nothing received is read by the program: the bytes are dropped.
        m_port->readAll();
        report(EvReceive);
    });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A line query or line setting the device cannot do (a device
        // without modem lines) is no event of the port.
        if (e != QSerialPort::NoError && !m_queryingLines)
            report(EvError);
    });
}

CommPort::~CommPort() = default;

QString CommPort::deviceFor(int number)
{
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(number - 1);
    const QString device =
        SettingsStore::getSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(number), fallback);
    // Only a plain absolute path: no relative path, no step out of a folder.
    if (!QDir::isAbsolutePath(device) || device.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    return device;
}

void CommPort::setCommPort(int number)
{
    if (number < 1 || number > 16)
        throw std::invalid_argument("invalid port number");
    m_number = number;
}

void CommPort::setLine(bool (QSerialPort::*set)(bool), bool on)
{
    m_queryingLines = true;
    const bool done = (m_port->*set)(on);
    m_queryingLines = false;
    if (!done)
        m_port->clearError();
}

void CommPort::setDTREnable(bool on)
{
    m_dtr = on;
    if (m_port->isOpen())
        setLine(&QSerialPort::setDataTerminalReady, on);
}

void CommPort::setRTSEnable(bool on)
{
    m_rts = on;
    if (m_port->isOpen() && m_handshaking != RtsCts)
        setLine(&QSerialPort::setRequestToSend, on);
}

void CommPort::setHandshaking(int mode)
{
    if (mode < NoHandshaking || mode > RtsCts)
        throw std::invalid_argument("invalid handshaking");
    m_handshaking = mode;
    if (m_port->isOpen())
        apply();
}

void CommPort::setSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok = parts.size() == 4;
    const int baud = ok ? parts[0].trimmed().toInt(&ok) : 0;
    ok = ok && baud > 0;
    const QString parity = ok ? parts[1].trimmed().toUpper() : QString();
    ok = ok && parity.size() == 1 && QStringLiteral("ENOMS").contains(parity);
    const int bits = ok ? parts[2].trimmed().toInt(&ok) : 0;
    ok = ok && bits >= 4 && bits <= 8;
    const QString stop = ok ? parts[3].trimmed() : QString();
    ok = ok && (stop == QLatin1String("1") || stop == QLatin1String("1.5") || stop == QLatin1String("2"));
    if (!ok)
        throw std::invalid_argument("invalid port settings");
    m_settings = QStringLiteral("%1,%2,%3,%4").arg(baud).arg(parity).arg(bits).arg(stop);
    if (m_port->isOpen())
        apply();
}

void CommPort::setParityReplace(const QString &text)
{
    m_parityReplace = text.left(1);
}

bool CommPort::portOpen() const
{
    return m_port->isOpen();
}

void CommPort::apply()
{
    const QStringList parts = m_settings.split(QLatin1Char(','));
    m_port->setBaudRate(parts[0].toInt());
    switch (parts[1].at(0).unicode()) {
    case 'E': m_port->setParity(QSerialPort::EvenParity); break;
    case 'O': m_port->setParity(QSerialPort::OddParity); break;
    case 'M': m_port->setParity(QSerialPort::MarkParity); break;
    case 'S': m_port->setParity(QSerialPort::SpaceParity); break;
    default: m_port->setParity(QSerialPort::NoParity); break;
    }
    // Four data bits are taken as five: the device cannot do fewer.
    m_port->setDataBits(QSerialPort::DataBits(std::max(5, parts[2].toInt())));
    const QString stop = parts[3];
    m_port->setStopBits(stop == QLatin1String("2")     ? QSerialPort::TwoStop
                        : stop == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                       : QSerialPort::OneStop);
    m_port->setFlowControl(m_handshaking == RtsCts    ? QSerialPort::HardwareControl
                           : m_handshaking == XonXoff ? QSerialPort::SoftwareControl
                                                      : QSerialPort::NoFlowControl);
    setLine(&QSerialPort::setDataTerminalReady, m_dtr);
    if (m_handshaking != RtsCts)
        setLine(&QSerialPort::setRequestToSend, m_rts);
}

void CommPort::setPortOpen(bool open)
{
    if (!open) {
        if (m_port->isOpen())
            m_port->close();
        return;
    }
    if (m_port->isOpen())
        return;
    const QString device = deviceFor(m_number);
    if (device.isEmpty())
        throw std::runtime_error("no device for the port");
    m_port->setPortName(device);
    if (!m_port->open(QIODevice::ReadWrite))
        throw std::runtime_error(m_port->errorString().toStdString());
    apply();
}

bool CommPort::ctsHolding() const
{
    if (!m_port->isOpen())
        return false;
    m_queryingLines = true;
    const QSerialPort::PinoutSignals pins = m_port->pinoutSignals();
    m_queryingLines = false;
    if (m_port->error() == QSerialPort::UnsupportedOperationError || m_port->error() == QSerialPort::UnknownError) {
        // No modem lines (a pseudo-terminal): the line counts as on.
        const_cast<QSerialPort *>(m_port)->clearError();
        return true;
    }
    return pins.testFlag(QSerialPort::ClearToSendSignal);
}

bool CommPort::output(const QByteArray &bytes)
{
    if (!m_port->isOpen())
        return false;
    if (m_port->write(bytes) != bytes.size())
        return false;
    return m_port->waitForBytesWritten(1000) || m_port->bytesToWrite() == 0;
}

int CommPort::outBufferCount() const
{
    return m_port->isOpen() ? int(m_port->bytesToWrite()) : 0;
}

void CommPort::report(int event)
{
    m_lastEvent = event;
    emit onComm();
}
