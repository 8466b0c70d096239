// Projector control: the command texts and their 16-byte commands, the
// command boxes' typing filter and character converter, the older settings
// layout, the key lamps, and the serial ports with a pseudo-terminal pair
// (socat) as the projector: F2 sends exactly its on command and then its
// off command, on port 1 and then port 2, with the stored line settings.
#include "common/mainwindowfixture.h"
#include "live/displaypanel.h"
#include "common/windowcontrols.h"

#include "live/livestate.h"
#include "live/projectorcommands.h"
#include "live/projectorpanel.h"
#include "platform/commport.h"
#include "platform/keystatetracker.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"

#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>

namespace {

QByteArray bytes(const ProjectorCommands::Command &c)
{
    return QByteArray(reinterpret_cast<const char *>(c.data()), qsizetype(c.size()));
}

QByteArray padded(const QByteArray &hex)
{
    QByteArray b = QByteArray::fromHex(hex);
    b.resize(16, '\0');
    return b;
}

} // namespace

class TstProjector : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // A pseudo-terminal pair: the program's end `a`, the projector's `b`.
    QProcess *ptyPair(const QTemporaryDir &dir, const QString &a, const QString &b)
    {
        auto *p = new QProcess(this);
        p->start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(a),
                                           QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(b)});
        for (int i = 0; i < 100 && !QFileInfo::exists(dir.filePath(b)); ++i)
            QTest::qWait(20);
        return p;
    }
    static QByteArray read16(QSerialPort &p)
    {
        QByteArray got;
        for (int i = 0; i < 50 && got.size() < 16; ++i) {
            if (p.waitForReadyRead(100))
                got += p.readAll();
        }
        return got;
    }
    static void pressF2(FrmChorus *m)
    {
        KeyStateTracker::instance().keyDown(Vk::F2);
        KeyStateTracker::instance().keyUp(Vk::F2);
        controls::tick(m, "Timer4");
    }

    // The projector panel, its ports and its lamps as the main window has
    // them.
    ProjectorPanel *panel() const { return f.m->projectorPanel(); }
    CommPort *port(int n) const { return controls::control<CommPort>(f.m, n == 1 ? "MSComm1" : "MSComm2"); }
    QLabel *lamp(const char *name) const { return controls::control<QLabel>(f.m, name); }
    // The commands parsed and the keys shown, as the options' O.K. does.
    void parseAndShow() const
    {
        ParseFunctionKeyCommands();
        panel()->showFunctionKeys();
    }

    // The second port's state as the status bar shows it, with its colour:
    // "green: ...", "red: ..." or "" when nothing is shown.
    QString port2Shown() const
    {
        QLabel *panel = f.m->displayPanel()->statusPanel(1);
        if (panel->text().isEmpty())
            return QString();
        const QColor c = panel->palette().color(QPalette::WindowText);
        const QString colour = c.red() > c.green() ? QStringLiteral("red") : QStringLiteral("green");
        return colour + QStringLiteral(": ") + panel->text();
    }

    void clearDefaults()
    {
        for (const char *k : {"F2 on", "F2 off", "F3 on", "F3 off", "F4 on", "F4 off", "F2 Action", "F3 Action",
                              "F4 Action", "Old", "F2 CommandA", "F2 CommandB", "Port", "Port2", "Baud",
                              "DataBits", "Parity", "StopBit", "Flow Control", "flow Control Option 1", "Force F2"})
            SettingsStore::deleteSetting(QStringLiteral("Defaults"), QLatin1String(k));
        SettingsStore::deleteSetting(QStringLiteral("Ports"));
    }

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }

    void init()
    {
        f.beginTest();
        clearDefaults();
        gFunctionKeyTexts = FunctionKeyTexts{};
        liveState().fKeyState = {};
        liveState().fKeyState2 = {};
        liveState().port2Failed = false;
        liveState().projectorControl = true;
        liveState().port2Enabled = false;
        liveState().forceF2 = false;
        liveState().commsAck = false;
        KeyStateTracker::instance().reset();
    }

    void cleanup()
    {
        port(1)->setPortOpen(false);
        port(2)->setPortOpen(false);
        liveState().projectorControl = false;
        QVERIFY2(f.endTest(), "no message box is shown");
    }

    void cleanupTestCase() { f.tearDown(); }

    // ---- Command texts -----------------------------------------------------

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("empty") << "" << padded("");
        QTest::newRow("one byte") << "01" << padded("01");
        QTest::newRow("00 first") << "00,1B" << padded("001B");
        QTest::newRow("lower case") << "a1,0d" << padded("A10D");
        QTest::newRow("no commas") << "A10D" << padded("A10D");
        QTest::newRow("full 16") << "01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10"
                                 << QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
        QTest::newRow("lone last digit (1)") << "C" << padded("0C");
        QTest::newRow("lone last digit (3)") << "AB,C" << padded("AB0C");
        QTest::newRow("lone last digit (7)") << "AB,CD,EF,1" << padded("ABCDEF01");
        QTest::newRow("over 32 digits") << "01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10,11,12"
                                        << QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
        QTest::newRow("non-hex second digit") << "1G,22" << padded("0122");
        QTest::newRow("non-hex first digit") << "G1,22" << padded("0022");
        QTest::newRow("adjacent commas") << "01,02,,,," << padded("0102");
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, command);
        QCOMPARE(bytes(ProjectorCommands::parse(text)), command);
    }

    void typingFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("result");
        QTest::newRow("a at 0 is A") << int('a') << 0 << int('A');
        QTest::newRow("1 at 1") << int('1') << 1 << int('1');
        QTest::newRow("1 at comma place 2") << int('1') << 2 << 0;
        QTest::newRow("comma at 2") << int(',') << 2 << int(',');
        QTest::newRow("comma at 0") << int(',') << 0 << 0;
        QTest::newRow("comma at 44") << int(',') << 44 << int(',');
        QTest::newRow("comma at 47") << int(',') << 47 << 0;
        QTest::newRow("Backspace at comma place") << 8 << 5 << 8;
        QTest::newRow("Backspace elsewhere") << 8 << 3 << 8;
        QTest::newRow("G") << int('g') << 0 << 0;
        QTest::newRow("space") << int(' ') << 3 << 0;
        QTest::newRow("Ctrl+V") << 22 << 0 << 0;
    }
    void typingFilter()
    {
        QFETCH(int, key);
        QFETCH(int, caret);
        QFETCH(int, result);
        int k = key;
        QCOMPARE(ProjectorCommands::checkCode(k, caret), result);
    }

    void asciiToHex()
    {
        QCOMPARE(ProjectorCommands::asciiToHex(QStringLiteral("A")), QStringLiteral("41"));
        QCOMPARE(ProjectorCommands::asciiToHex(QStringLiteral(" ")), QStringLiteral("0"));
        QCOMPARE(ProjectorCommands::asciiToHex(QString()), QString());
        QCOMPARE(ProjectorCommands::asciiToHex(QString(QChar(0x20AC))), QStringLiteral("80")); // euro in 1252
        QCOMPARE(ProjectorCommands::asciiToHex(QStringLiteral("\t")), QStringLiteral("9"));
    }

    // The older layout is converted once, for keys with an action name.
    void oldSettingsConverted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("on");
        QTest::newRow("with an action name") << "Lamp" << "01,02,,,,";
        QTest::newRow("without") << "" << "";
    }
    void oldSettingsConverted()
    {
        QFETCH(QString, action);
        QFETCH(QString, on);
        const QString d = QStringLiteral("Defaults");
        SettingsStore::saveSetting(d, QStringLiteral("F2 Action"), action);
        SettingsStore::saveSetting(d, QStringLiteral("F2 CommandA"), QStringLiteral("01"));
        SettingsStore::saveSetting(d, QStringLiteral("F2 CommandB"), QStringLiteral("02"));
        LoadFunctionKeySettings();
        QCOMPARE(SettingsStore::getSetting(d, QStringLiteral("F2 on"), QString()), on);
        QCOMPARE(gFunctionKeyTexts.on[0], on);
        QCOMPARE(SettingsStore::getSetting(d, QStringLiteral("Old"), QString()), QStringLiteral("Done"));
        QCOMPARE(bytes(liveState().f2OnBytes), padded(action.isEmpty() ? "" : "0102"));
        // The old keys stay; a second load converts nothing again.
        SettingsStore::saveSetting(d, QStringLiteral("F2 CommandA"), QStringLiteral("09"));
        LoadFunctionKeySettings();
        QCOMPARE(gFunctionKeyTexts.on[0], on);
    }

    // A key in use shows its grey lamp and its labels; an empty command, one
    // starting 00 or projector control off hide them; a key that is on keeps
    // its green lamp.
    void lamps()
    {
        gFunctionKeyTexts.action = {QStringLiteral("Lamp"), QStringLiteral("Input"), QStringLiteral("Blank")};
        gFunctionKeyTexts.on = {QStringLiteral("01"), QStringLiteral("00,1B"), QStringLiteral("02")};
        liveState().fKeyState[4] = true;
        parseAndShow();
        QVERIFY(lamp("imgF2_1")->isVisibleTo(f.m) && !lamp("imgF2_0")->isVisibleTo(f.m));
        QVERIFY(lamp("lblFuncs2")->isVisibleTo(f.m) && lamp("lblFuncsF2")->isVisibleTo(f.m));
        QCOMPARE(lamp("lblFuncsF2")->text(), QStringLiteral("Lamp"));
        QVERIFY(!lamp("imgF3_0")->isVisibleTo(f.m) && !lamp("imgF3_1")->isVisibleTo(f.m));
        QVERIFY(!lamp("lblFuncsF3")->isVisibleTo(f.m));
        QVERIFY(lamp("imgF4_0")->isVisibleTo(f.m) && !lamp("imgF4_1")->isVisibleTo(f.m));
        liveState().projectorControl = false;
        parseAndShow();
        for (QLabel *l : {lamp("imgF2_0"), lamp("imgF2_1"), lamp("imgF4_0"), lamp("imgF4_1"), lamp("lblFuncs2")})
            QVERIFY(!l->isVisibleTo(f.m));
    }

    // ---- Serial ports --------------------------------------------------------

    void portDevices()
    {
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM2"), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(CommPort::deviceFor(2), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(CommPort::deviceFor(1), QStringLiteral("/dev/ttyS0"));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM3"), QStringLiteral("ttyS9"));
        QCOMPARE(CommPort::deviceFor(3), QString());
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM4"), QStringLiteral("/dev/../etc/x"));
        QCOMPARE(CommPort::deviceFor(4), QString());
    }

    // A port that cannot be opened: projector control goes off with the
    // message.
    void openFails()
    {
        QTemporaryDir dir;
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("none")));
        liveState().portWasOpen = true;
        panel()->OpenPort();
        QVERIFY(!liveState().projectorControl);
        QCOMPARE(f.boxes->texts(),
                 QStringList{QStringLiteral("Error opening port.  Check 'Options' for correct port settings.")});
        f.boxes->boxes.clear();
    }

    void functionKeysOnTwoPorts()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (tools/install-deps installs it)");
        QTemporaryDir dir;
        QList<QProcess *> peers;
        auto pair = [&](const QString &a, const QString &b) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(a),
                                               QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(b)});
            peers << p;
            for (int i = 0; i < 100 && !QFileInfo::exists(dir.filePath(b)); ++i)
                QTest::qWait(20);
        };
        pair(QStringLiteral("A1"), QStringLiteral("B1"));
        pair(QStringLiteral("A2"), QStringLiteral("B2"));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("B1"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("B2"))));
        const QString d = QStringLiteral("Defaults");
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("A1")));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM3"), dir.filePath(QStringLiteral("A2")));
        SettingsStore::saveSetting(d, QStringLiteral("Baud"), QStringLiteral("19200"));
        SettingsStore::saveSetting(d, QStringLiteral("Parity"), QStringLiteral("Even"));
        SettingsStore::saveSetting(d, QStringLiteral("DataBits"), QStringLiteral("7"));
        SettingsStore::saveSetting(d, QStringLiteral("StopBit"), QStringLiteral("2"));
        liveState().portWasOpen = true;
        panel()->OpenPort();
        QVERIFY(liveState().projectorControl);
        QCOMPARE(port(1)->settings(), QStringLiteral("19200,E,7,2"));
        QVERIFY(port(1)->portOpen());
        liveState().port2Enabled = true;
        panel()->OpenSecondPort();
        QVERIFY(port(2)->portOpen());
        QCOMPARE(port(2)->settings(), QStringLiteral("19200,E,7,2"));

        // The line as the device has it (a pseudo-terminal keeps the speed
        // and the stop bits; data bits and parity it does not take).
        QProcess stty;
        stty.start(QStringLiteral("stty"), {QStringLiteral("-a"), QStringLiteral("-F"), dir.filePath(QStringLiteral("A1"))});
        QVERIFY(stty.waitForFinished(5000));
        const QString line = QString::fromLocal8Bit(stty.readAllStandardOutput()).simplified();
        QVERIFY2(line.contains(QLatin1String("speed 19200 baud")), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String(" cstopb")), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("-crtscts")), qPrintable(line));

        QSerialPort b1, b2;
        b1.setPortName(dir.filePath(QStringLiteral("B1")));
        b2.setPortName(dir.filePath(QStringLiteral("B2")));
        QVERIFY(b1.open(QIODevice::ReadWrite));
        QVERIFY(b2.open(QIODevice::ReadWrite));
        auto read16 = [](QSerialPort &p) {
            QByteArray got;
            for (int i = 0; i < 50 && got.size() < 16; ++i) {
                if (p.waitForReadyRead(100))
                    got += p.readAll();
            }
            return got;
        };

        gFunctionKeyTexts.on[0] = QStringLiteral("A1,0D,FF");
        gFunctionKeyTexts.off[0] = QStringLiteral("B2");
        parseAndShow();
        KeyStateTracker::instance().keyDown(Vk::F2);
        KeyStateTracker::instance().keyUp(Vk::F2);
        controls::tick(f.m, "Timer4");
        QCOMPARE(read16(b1), padded("A10DFF"));
        QCOMPARE(read16(b2), padded("A10DFF"));
        QVERIFY(liveState().fKeyState[2]);
        QVERIFY(lamp("imgF2_0")->isVisibleTo(f.m));
        QCOMPARE(port2Shown(), QStringLiteral("green: 2nd Port OK"));
        KeyStateTracker::instance().keyDown(Vk::F2);
        KeyStateTracker::instance().keyUp(Vk::F2);
        controls::tick(f.m, "Timer4");
        QCOMPARE(read16(b1), padded("B2"));
        QCOMPARE(read16(b2), padded("B2"));
        QVERIFY(!liveState().fKeyState[2]);
        QVERIFY(lamp("imgF2_1")->isVisibleTo(f.m));

        // Nothing from the peer yet: "Check Comms!"; after it answers, OK.
        controls::tick(f.m, "Timer4");
        QCOMPARE(lamp("lblFuncs0")->text(), QStringLiteral("Check Comms!"));
        b1.write("x");
        b1.waitForBytesWritten(1000);
        for (int i = 0; i < 50 && !liveState().commsAck; ++i)
            QTest::qWait(20);
        controls::tick(f.m, "Timer4");
        QCOMPARE(lamp("lblFuncs0")->text(), QStringLiteral("Comms OK"));

        // Forced F2 on: sent even when F2 is on already.
        liveState().forceF2 = true;
        panel()->ForceF2On();
        QCOMPARE(read16(b1), padded("A10DFF"));
        QVERIFY(liveState().fKeyState[2]);

        QCOMPARE(read16(b2), padded("A10DFF"));

        // A write that fails is not shown as sent; the other port still
        // takes its command.
        port(1)->setPortOpen(false);
        KeyStateTracker::instance().keyDown(Vk::F2);
        KeyStateTracker::instance().keyUp(Vk::F2);
        controls::tick(f.m, "Timer4");
        QVERIFY(liveState().fKeyState[2]);
        QVERIFY(lamp("imgF2_0")->isVisibleTo(f.m));
        QCOMPARE(lamp("lblFuncs0")->text(), QStringLiteral("Check Comms!"));
        QCOMPARE(read16(b2), padded("B2"));
        QVERIFY(!liveState().fKeyState2[2]);
        QCOMPARE(port2Shown(), QStringLiteral("green: 2nd Port OK"));

        // Port 2 gone in turn: its own state says so, port 1's lamps stay
        // as port 1 left them.
        port(1)->setPortOpen(true);
        port(2)->setPortOpen(false);
        KeyStateTracker::instance().keyDown(Vk::F2);
        KeyStateTracker::instance().keyUp(Vk::F2);
        controls::tick(f.m, "Timer4");
        QCOMPARE(read16(b1), padded("B2"));
        QVERIFY(!liveState().fKeyState[2]);
        QVERIFY(lamp("imgF2_1")->isVisibleTo(f.m));
        QCOMPARE(port2Shown(), QStringLiteral("red: 2nd Port: Check Comms!"));
        // Without the second port nothing is said about it.
        liveState().port2Enabled = false;
        controls::tick(f.m, "Timer4");
        QCOMPARE(port2Shown(), QString());

        b1.close();
        b2.close();
        port(2)->setPortOpen(false);
        for (QProcess *p : peers) {
            p->terminate();
            p->waitForFinished(2000);
        }
    }

    // The second port's device is missing while the first works: every
    // press still toggles projector 1 and its lamp, on and off, and the
    // failures of port 2 hold nothing back.
    void secondPortFailingKeepsTheFirstToggling()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (tools/install-deps installs it)");
        QTemporaryDir dir;
        QProcess *peer = ptyPair(dir, QStringLiteral("A1"), QStringLiteral("B1"));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("A1")));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM3"), dir.filePath(QStringLiteral("gone")));
        liveState().portWasOpen = true;
        panel()->OpenPort();
        QVERIFY(port(1)->portOpen());
        liveState().port2Enabled = true;
        panel()->OpenSecondPort();
        QCOMPARE(f.boxes->texts(),
                 QStringList{QStringLiteral("Error opening second port.  Check 'Options' for correct port settings.")});
        f.boxes->boxes.clear();
        QVERIFY(!port(2)->portOpen());
        // The options dialog's load puts projector control back on.
        liveState().projectorControl = true;
        controls::tick(f.m, "Timer4");
        QCOMPARE(port2Shown(), QStringLiteral("red: 2nd Port: Check Comms!"));

        QSerialPort b1;
        b1.setPortName(dir.filePath(QStringLiteral("B1")));
        QVERIFY(b1.open(QIODevice::ReadWrite));
        gFunctionKeyTexts.on[0] = QStringLiteral("A1");
        gFunctionKeyTexts.off[0] = QStringLiteral("B2");
        gFunctionKeyTexts.on[2] = QStringLiteral("C4");
        gFunctionKeyTexts.off[2] = QStringLiteral("D4");
        parseAndShow();
        for (int round = 0; round < 2; ++round) {
            pressF2(f.m);
            QCOMPARE(read16(b1), padded("A1"));
            QVERIFY(liveState().fKeyState[2]);
            QVERIFY(lamp("imgF2_0")->isVisibleTo(f.m) && !lamp("imgF2_1")->isVisibleTo(f.m));
            pressF2(f.m);
            QCOMPARE(read16(b1), padded("B2"));
            QVERIFY(!liveState().fKeyState[2]);
            QVERIFY(lamp("imgF2_1")->isVisibleTo(f.m) && !lamp("imgF2_0")->isVisibleTo(f.m));
        }
        KeyStateTracker::instance().keyDown(Vk::F4);
        KeyStateTracker::instance().keyUp(Vk::F4);
        controls::tick(f.m, "Timer4");
        QCOMPARE(read16(b1), padded("C4"));
        QVERIFY(liveState().fKeyState[4]);
        QVERIFY(!liveState().fKeyState2[2] && !liveState().fKeyState2[4]);
        QCOMPARE(port2Shown(), QStringLiteral("red: 2nd Port: Check Comms!"));

        b1.close();
        peer->terminate();
        peer->waitForFinished(2000);
    }

    // Esc on the projection, with Force F2 on, sends F2's on command to the
    // projector once more, whatever state F2 is in.
    void escOnTheProjectionForcesF2On()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (tools/install-deps installs it)");
        QTemporaryDir dir;
        QProcess *peer = ptyPair(dir, QStringLiteral("A1"), QStringLiteral("B1"));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("A1")));
        liveState().portWasOpen = true;
        panel()->OpenPort();
        QVERIFY(port(1)->portOpen());
        QSerialPort b1;
        b1.setPortName(dir.filePath(QStringLiteral("B1")));
        QVERIFY(b1.open(QIODevice::ReadWrite));
        gFunctionKeyTexts.on[0] = QStringLiteral("A1,0D,FF");
        gFunctionKeyTexts.off[0] = QStringLiteral("B2");
        parseAndShow();
        liveState().forceF2 = true;

        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(!liveState().fKeyState[2]);
        f.key(Vk::Escape);
        // The events run while Esc waits have read part of it already.
        QByteArray sent = b1.readAll();
        if (sent.size() < 16)
            sent += read16(b1);
        QCOMPARE(sent, padded("A10DFF"));
        QVERIFY(liveState().fKeyState[2]);
        QVERIFY(!screen2Loaded() || !screen2()->isVisible());

        b1.close();
        peer->terminate();
        peer->waitForFinished(2000);
    }

    // A device without modem lines refuses DTR and RTS: that refusal is no
    // answer of the projector. "Comms OK" only once bytes came back.
    void lineControlRefusedIsNoAnswer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (tools/install-deps installs it)");
        QTemporaryDir dir;
        QProcess *peer = ptyPair(dir, QStringLiteral("A1"), QStringLiteral("B1"));
        SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("A1")));
        SettingsStore::saveSetting(QStringLiteral("Defaults"), QStringLiteral("Flow Control"), QStringLiteral("0"));
        liveState().portWasOpen = true;
        panel()->OpenPort();
        QVERIFY(port(1)->portOpen());
        port(1)->setDTREnable(false);
        port(1)->setRTSEnable(false);
        port(1)->setDTREnable(true);
        QTest::qWait(50);
        controls::tick(f.m, "Timer4");
        QVERIFY(!liveState().commsAck);
        QCOMPARE(lamp("lblFuncs0")->text(), QStringLiteral("Check Comms!"));
        QVERIFY(lamp("imgComms0")->isVisibleTo(f.m) && !lamp("imgComms1")->isVisibleTo(f.m));

        QSerialPort b1;
        b1.setPortName(dir.filePath(QStringLiteral("B1")));
        QVERIFY(b1.open(QIODevice::ReadWrite));
        b1.write("ok");
        QVERIFY(b1.waitForBytesWritten(1000));
        for (int i = 0; i < 50 && !liveState().commsAck; ++i)
            QTest::qWait(20);
        controls::tick(f.m, "Timer4");
        QCOMPARE(lamp("lblFuncs0")->text(), QStringLiteral("Comms OK"));

        b1.close();
        peer->terminate();
        peer->waitForFinished(2000);
    }
};

QTEST_MAIN(TstProjector)
#include "tst_projector.moc"
