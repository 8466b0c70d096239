#pragma once
// A serial port as the projector code drives it: a port number that a
// setting maps to a device, the line settings as one text ("9600,N,7,1"),
// handshaking, the DTR and RTS lines, opening and closing, writing raw
// bytes, the clear-to-send line, and an event for everything the port
// reports (received characters, line changes, errors).
//
// Port n is the device named by the setting Ports\COM<n>, by default
// /dev/ttyS<n-1>; only absolute paths without ".." are taken.
#include <QObject>
#include <QString>

class QSerialPort;

class CommPort : public QObject
{
    Q_OBJECT
public:
    enum Handshaking { NoHandshaking = 0, XonXoff = 1, RtsCts = 2 };
    // Event codes reported through commEvent().
    enum Event { EvSend = 1, EvReceive = 2, EvCts = 3, EvError = 1001 };

    explicit CommPort(QObject *parent = nullptr);
    ~CommPort() override;

    // The device of port `number`; empty when the setting names no usable
    // path.
    static QString deviceFor(int number);

    int commPort() const { return m_number; }
    void setCommPort(int number);
    void setDTREnable(bool on);
    void setRTSEnable(bool on);
    int handshaking() const { return m_handshaking; }
    void setHandshaking(int mode);
    // "baud,parity letter,data bits,stop bits"; throws std::invalid_argument
    // for a text the port cannot take.
    QString settings() const { return m_settings; }
    void setSettings(const QString &text);
    // The parity-error replacement character: the first character kept.
    QString parityReplace() const { return m_parityReplace; }
    void setParityReplace(const QString &text);

    bool portOpen() const;
    // Opens or closes the port; throws std::runtime_error when the device
    // cannot be opened.
    void setPortOpen(bool open);
    // The clear-to-send line; false when it cannot be read (a closed
    // port). A device without modem lines (a pseudo-terminal) reports it on
    // while open.
    bool ctsHolding() const;
    // Writes all bytes; false when the port is closed or the write failed.
    bool output(const QByteArray &bytes);
    int outBufferCount() const;
    int commEvent() const { return m_lastEvent; }

signals:
    // Something happened on the port (OnComm); the code is commEvent().
    void onComm();

private:
    void apply();
    // Sets DTR or RTS; a device that cannot (no modem lines) is left as it
    // is, and its refusal is no event of the port.
    void setLine(bool (QSerialPort::*set)(bool), bool on);
    void report(int event);

    QSerialPort *m_port;
    int m_number = 1;
    bool m_dtr = false;
    bool m_rts = false;
    int m_handshaking = NoHandshaking;
    QString m_settings = QStringLiteral("9600,N,8,1");
    QString m_parityReplace = QStringLiteral("?");
    int m_lastEvent = 0;
    mutable bool m_queryingLines = false; // a line query or setting of our own runs
};
