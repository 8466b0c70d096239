// The update check: what a reply means, the maker's site setting, and the
// check against a local HTTP server from the main window (notices, the
// reminder window's OK, a server that fails, never answers, or sends
// headers without end).
#include "common/fixtures.h"
#include "common/mainwindowfixture.h"
#include "core/dialog.h"
#include "core/makersite.h"
#include "core/updatecheck.h"
#include "platform/httpget.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

using Outcome = UpdateCheck::Outcome;

// Answers every request with `status` and `body`, or never answers while
// `silent` is set; a request for /version.txt is sent on to `moved` with a
// 301 while that is set. Listens on 127.0.0.1, port chosen
// by the system.
class VersionServer : public QObject
{
public:
    int status = 200;
    QByteArray body;
    bool silent = false;
    QByteArray moved;
    QStringList paths;

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    VersionServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    paths << QString::fromLatin1(request.split(' ').value(1));
                    if (silent)
                        return;
                    if (!moved.isEmpty() && paths.last() == QLatin1String("/version.txt")) {
                        s->write("HTTP/1.1 301 Moved\r\nLocation: " + moved + "\r\nContent-Length: 0\r\n\r\n");
                        s->disconnectFromHost();
                        return;
                    }
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\n"
                             "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                             + body);
                    s->disconnectFromHost();
                });
            }
        });
    }

private:
    QTcpServer m_server;
};

// Answers with a 200 that never ends: `start` and then `chunk` again and
// again while the connection stays open, with the headers given. Counts
// what it sent and sees the client close the connection.
class EndlessServer : public QObject
{
public:
    QByteArray headers;
    QByteArray start;
    QByteArray chunk;
    qint64 sent = 0;
    bool closed = false;

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(m_server.serverPort())); }

    EndlessServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, this, [this] { closed = true; });
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + headers + "\r\n" + start);
                    sent += start.size();
                    more(s);
                });
                connect(s, &QTcpSocket::bytesWritten, s, [this, s] { more(s); });
            }
        });
    }

private:
    void more(QTcpSocket *s)
    {
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * chunk.size()) {
            s->write(chunk);
            sent += chunk.size();
        }
    }
    QTcpServer m_server;
};

// Answers with a 200 status line and then headers that never end: header
// lines of 1,000 bytes one after another, one header line that never
// ends, or one header line a byte at a time. Sends only while the client
// reads (and never more than 64 MB), counts what it sent and sees the
// client close the connection.
class HeaderServer : public QObject
{
public:
    enum Mode { EndlessLines, EndlessLine, Trickle };
    Mode mode = EndlessLines;
    qint64 sent = 0;
    bool closed = false;

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    HeaderServer()
    {
        m_trickle.setInterval(20);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_socket = s;
                connect(s, &QTcpSocket::disconnected, this, [this] {
                    closed = true;
                    m_trickle.stop();
                });
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    send(s, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + QByteArray(mode == Trickle ? "X-H" : "X-H0: "));
                    if (mode == Trickle)
                        m_trickle.start();
                    else
                        more(s);
                });
                connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                    if (mode != Trickle)
                        more(s);
                });
            }
        });
        connect(&m_trickle, &QTimer::timeout, this, [this] {
            if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
                send(m_socket, "x");
        });
    }

private:
    void send(QTcpSocket *s, const QByteArray &bytes)
    {
        s->write(bytes);
        sent += bytes.size();
    }
    void more(QTcpSocket *s)
    {
        const QByteArray chunk = mode == EndlessLine ? QByteArray(1000, 'x') : QByteArray(1000, 'x') + "\r\nX-Hn: ";
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 64 * 1024
               && sent < 64 * 1024 * 1024)
            send(s, chunk);
    }
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QTimer m_trickle;
};

// The resident memory of this process, in bytes.
static qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

class TstUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("upgradeSilenced");
        QTest::addColumn<bool>("updateSilenced");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("infoPart");
        QTest::newRow("same version") << "3.2.99" << false << false << int(Outcome::Nothing) << true << "";
        QTest::newRow("same by number") << "3.2.099" << false << false << int(Outcome::Nothing) << true << "";
        QTest::newRow("lower revision") << "3.2.98" << false << false << int(Outcome::Nothing) << true << "";
        QTest::newRow("higher revision") << "3.2.100" << false << false << int(Outcome::Update) << true
                                         << "An updated version 3.2.100 is now available";
        QTest::newRow("new minor") << "3.3.000" << false << false << int(Outcome::Update) << true << "3.3.000";
        QTest::newRow("lower minor, higher revision") << "3.1.100" << false << false << int(Outcome::Update) << true
                                                      << "3.1.100";
        QTest::newRow("update silenced") << "3.2.100" << false << true << int(Outcome::Nothing) << true << "";
        QTest::newRow("new major") << "4.0.000" << false << false << int(Outcome::Upgrade) << true
                                   << "A Cantiva upgrade to version 4 is now available.";
        QTest::newRow("upgrade silenced") << "4.0.000" << true << false << int(Outcome::Nothing) << true << "";
        QTest::newRow("upgrade silenced, newer minor") << "4.3.000" << true << false << int(Outcome::Update) << true
                                                       << "4.3.000";
        QTest::newRow("line end after the version") << "3.2.100\r\n" << false << false << int(Outcome::Update)
                                                    << true << "3.2.100 is";
        QTest::newRow("empty") << "" << false << false << int(Outcome::NoConnection) << false << "";
        QTest::newRow("200 characters") << QString(200, QLatin1Char('3')) << false << false << int(Outcome::Nothing)
                                        << false << "";
        QTest::newRow("Error") << "Error" << false << false << int(Outcome::Nothing) << false << "";
        QTest::newRow("garbage of a version's length") << "3.x.1ab" << false << false << int(Outcome::Nothing)
                                                       << false << "";
        QTest::newRow("no separators") << "4000000" << false << false << int(Outcome::Nothing) << false << "";
    }
    void evaluate()
    {
        QFETCH(QString, reply);
        QFETCH(bool, upgradeSilenced);
        QFETCH(bool, updateSilenced);
        QFETCH(int, kind);
        QFETCH(bool, result);
        QFETCH(QString, infoPart);
        const Outcome o = UpdateCheck::evaluate(reply, upgradeSilenced, updateSilenced);
        QCOMPARE(int(o.kind), kind);
        QCOMPARE(o.result, result);
        QVERIFY2(o.info.contains(infoPart), qPrintable(o.info));
        const QMap<int, QString> reminders = {{Outcome::Nothing, ""},
                                              {Outcome::NoConnection, "No Connection"},
                                              {Outcome::Upgrade, "Upgrade"},
                                              {Outcome::Update, "Update"}};
        QCOMPARE(o.reminder, reminders.value(kind));
        if (kind == Outcome::Update) {
            QCOMPARE(o.caption, QStringLiteral("--- Cantiva Update Notification ---"));
            QCOMPARE(o.remindCaption, QStringLiteral("Don't remind me again about updates"));
            QVERIFY(o.info.endsWith(" is now available, and can be downloaded from 'Cantiva User Group' - Files "
                                    "folder.\r\n\r\nYou may connect from the Help Menu."));
        } else if (kind == Outcome::Upgrade) {
            QCOMPARE(o.caption, QStringLiteral("--- Cantiva Upgrade Notification ---"));
            QCOMPARE(o.remindCaption, QStringLiteral("Don't remind me again about upgrades"));
        }
    }

    void siteSetting_data()
    {
        QTest::addColumn<QString>("setting"); // "-" = never written
        QTest::addColumn<QString>("page");
        QTest::newRow("built in") << "-" << "http://www.cantiva.org/users.htm";
        QTest::newRow("local server") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/users.htm";
        QTest::newRow("https with folder") << "https://example.org/cantiva/" << "https://example.org/cantiva/users.htm";
        QTest::newRow("a local file") << "file:///etc" << "http://www.cantiva.org/users.htm";
        QTest::newRow("a script") << "javascript:alert(1)" << "http://www.cantiva.org/users.htm";
        QTest::newRow("no host") << "http://" << "http://www.cantiva.org/users.htm";
        QTest::newRow("a program") << "/usr/bin/xterm" << "http://www.cantiva.org/users.htm";
    }
    void siteSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, page);
        fixtures::TempSettings settings;
        if (setting != "-")
            SaveSetting("Web", "Site", setting);
        QCOMPARE(MakerSite::page("/users.htm").toString(), page);
    }

    // From the main window, against a local server.
    void noticesFromTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("caption"); // of the reminder window, "" when none shows
        QTest::addColumn<QString>("box");     // message box shown, if any
        QTest::addColumn<QByteArray>("moved"); // where /version.txt has moved, if anywhere
        QTest::addColumn<QStringList>("paths"); // asked for
        QTest::newRow("update") << 200 << QByteArray("3.2.105") << "Update" << "--- Cantiva Update Notification ---"
                                << "" << QByteArray() << QStringList{"/version.txt"};
        QTest::newRow("upgrade") << 200 << QByteArray("4.0.0\n") << "Upgrade"
                                 << "--- Cantiva Upgrade Notification ---" << "" << QByteArray()
                                 << QStringList{"/version.txt"};
        QTest::newRow("same version") << 200 << QByteArray("3.2.99") << "" << "" << "" << QByteArray()
                                      << QStringList{"/version.txt"};
        QTest::newRow("error page") << 404 << QByteArray("3.2.105") << "No Connection" << ""
                                    << "No connection to Internet" << QByteArray() << QStringList{"/version.txt"};
        QTest::newRow("empty reply") << 200 << QByteArray() << "No Connection" << "" << "No connection to Internet"
                                     << QByteArray() << QStringList{"/version.txt"};
        QTest::newRow("long page") << 200 << QByteArray("<html><body>Not here</body></html>") << "" << "" << ""
                                   << QByteArray() << QStringList{"/version.txt"};
        QTest::newRow("moved on the same site")
            << 200 << QByteArray("3.2.105") << "Update" << "--- Cantiva Update Notification ---" << ""
            << QByteArray("/site/version.txt") << QStringList{"/version.txt", "/site/version.txt"};
        QTest::newRow("moved to a place that moves on")
            << 200 << QByteArray("3.2.105") << "No Connection" << "" << "No connection to Internet"
            << QByteArray("/version.txt")
            << QStringList(HttpGet::kMostRedirects + 1, QStringLiteral("/version.txt"));
    }
    void noticesFromTheServer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reminder);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        QFETCH(QByteArray, moved);
        QFETCH(QStringList, paths);
        fixtures::TempSettings settings;
        VersionServer server;
        QVERIFY(server.listen());
        server.status = status;
        server.body = body;
        server.moved = moved;
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        SaveSetting("Web", "Site", server.site());
        QSignalSpy finished(w->Inet1, &UpdateRequest::finished);
        w->CheckForUpdates();
        QVERIFY(finished.wait(10000));
        QCOMPARE(server.paths, paths);
        QCOMPARE(w->help.sReminder, reminder);
        QCOMPARE(dialogLoaded(), !caption.isEmpty());
        if (dialogLoaded()) {
            QCOMPARE(dialog()->windowTitle(), caption);
            QVERIFY(dialog()->isVisible());
            QVERIFY(dialog()->lblInfo->text().contains(reminder == "Update" ? "3.2.105" : "version 4"));
            unloadDialog();
        }
        QCOMPARE(run.finish(), box.isEmpty() ? QStringList() : QStringList{box});
    }

    // A server that never answers holds nothing up; the time-out reports
    // no connection.
    void silentServer()
    {
        fixtures::TempSettings settings;
        VersionServer server;
        QVERIFY(server.listen());
        server.silent = true;
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        SaveSetting("Web", "Site", server.site());
        QCOMPARE(w->Inet1->timeoutTimer()->interval(), 60000);
        w->CheckForUpdates();
        QVERIFY(w->Inet1->running());
        QVERIFY(w->Inet1->timeoutTimer()->isActive());
        QTRY_COMPARE(server.paths.size(), 1);
        QCOMPARE(w->help.sReminder, QString());
        QCOMPARE(run.fx->boxes->texts(), QStringList());

        QSignalSpy finished(w->Inet1, &UpdateRequest::finished);
        QMetaObject::invokeMethod(w->Inet1->timeoutTimer(), "timeout", Qt::DirectConnection);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QCOMPARE(w->help.sReminder, QStringLiteral("No Connection"));
        QVERIFY(!w->Inet1->running());
        QCOMPARE(run.finish(), QStringList{"No connection to Internet"});
    }

    // A server that sends without end, plain or compressed: the check reads
    // a few kilobytes, ends the request at once and shows nothing; the
    // memory stays where it was.
    void endlessOrCompressedAnswer_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("chunk");
        const QByteArray noise(64 * 1024, 'x');
        // 64 MB of a version's digits, compressed to some 64 kB.
        QByteArray bomb = qCompress(QByteArray(64 * 1024 * 1024, '3'), 9).mid(4);
        QTest::newRow("endless text") << QByteArray("Connection: close\r\n") << QByteArray() << noise;
        QTest::newRow("a version, then endless text")
            << QByteArray("Connection: close\r\n") << QByteArray("3.2.105\r\n") << noise;
        QTest::newRow("compressed, then endless")
            << QByteArray("Content-Encoding: deflate\r\nConnection: close\r\n") << bomb << noise;
        QTest::newRow("compressed, with its length")
            << QByteArray("Content-Encoding: deflate\r\nContent-Length: " + QByteArray::number(bomb.size()) + "\r\n")
            << bomb << QByteArray();
    }
    void endlessOrCompressedAnswer()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, chunk);
        EndlessServer server;
        server.headers = headers;
        server.start = start;
        server.chunk = chunk;
        QVERIFY(server.listen());
        const qint64 before = residentBytes();
        UpdateRequest request;
        QSignalSpy finished(&request, &UpdateRequest::finished);
        request.start(server.url());
        // Well inside the time-out: the reply is cut, not timed out.
        QVERIFY(finished.wait(10000));
        const QString reply = finished.at(0).at(0).toString();
        QVERIFY2(reply.size() <= UpdateCheck::kMostBytes + 1, qPrintable(QString::number(reply.size())));
        QVERIFY(!request.running());
        // An endless answer is ended by the check itself.
        if (!server.chunk.isEmpty())
            QTRY_VERIFY(server.closed);
        const Outcome o = UpdateCheck::evaluate(reply, false, false);
        QCOMPARE(int(o.kind), int(Outcome::Nothing));
        QVERIFY(!o.result);
        // Kept running a while, nothing more comes in.
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QVERIFY2(residentBytes() - before < 32 * 1024 * 1024,
                 qPrintable(QString::number((residentBytes() - before) / 1024) + " kB more"));
    }

    // Headers without end, as a stream of header lines or as one line: the
    // check reads a bounded part, closes the connection itself at once,
    // well before the time-out, and reports no connection; the memory stays
    // where it was.
    void endlessHeaders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("endless header lines") << int(HeaderServer::EndlessLines);
        QTest::newRow("one endless header line") << int(HeaderServer::EndlessLine);
    }
    void endlessHeaders()
    {
        QFETCH(int, mode);
        fixtures::TempSettings settings;
        HeaderServer server;
        server.mode = HeaderServer::Mode(mode);
        QVERIFY(server.listen());
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        SaveSetting("Web", "Site", server.site());
        const qint64 before = residentBytes();
        QSignalSpy finished(w->Inet1, &UpdateRequest::finished);
        w->CheckForUpdates();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QVERIFY(!w->Inet1->running());
        QTRY_VERIFY(server.closed);
        // Nothing more is taken from the server once the check has ended.
        const qint64 sent = server.sent;
        QVERIFY2(sent < 32 * 1024 * 1024, qPrintable(QString::number(sent)));
        QTest::qWait(200);
        QCOMPARE(server.sent, sent);
        QCOMPARE(finished.size(), 1);
        QVERIFY2(residentBytes() - before < 32 * 1024 * 1024,
                 qPrintable(QString::number((residentBytes() - before) / 1024) + " kB more"));
        QCOMPARE(w->help.sReminder, QStringLiteral("No Connection"));
        QCOMPARE(run.finish(), QStringList{"No connection to Internet"});
    }

    // A server that keeps sending one header line too slowly to reach any
    // bound: at the time-out the connection is closed, and it is closed
    // before the notice of no connection is shown.
    void slowHeaderClosedAtTimeout()
    {
        fixtures::TempSettings settings;
        HeaderServer server;
        server.mode = HeaderServer::Trickle;
        QVERIFY(server.listen());
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        SaveSetting("Web", "Site", server.site());
        w->Inet1->timeoutTimer()->setInterval(500);
        // The notice of no connection is a modal box: while it stands, the
        // connection is already closed.
        bool runningWhenReported = true;
        bool closedWhileReported = false;
        connect(w->Inet1, &UpdateRequest::finished, this, [&] {
            runningWhenReported = w->Inet1->running();
            QTest::qWait(500);
            closedWhileReported = server.closed;
        });
        QSignalSpy finished(w->Inet1, &UpdateRequest::finished);
        w->CheckForUpdates();
        QTRY_VERIFY(server.sent > 50);
        QVERIFY(!server.closed);
        QVERIFY(finished.wait(20000));
        QVERIFY(!runningWhenReported);
        QVERIFY(closedWhileReported);
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QTRY_VERIFY(server.closed);
        QCOMPARE(run.finish(), QStringList{"No connection to Internet"});
    }

    // The reminder window's OK stores the choice for the notice shown.
    void reminderOk_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("expected"); // key=value under Reminder
        QTest::newRow("update, ticked") << "3.2.105" << true << QStringList{"Update=1", "Auto=False"};
        QTest::newRow("update, not ticked") << "3.2.105" << false << QStringList{"Update=0", "Auto=True"};
        QTest::newRow("upgrade, not ticked") << "4.0.0" << false << QStringList{"Upgrade=0", "Auto=True"};
        QTest::newRow("upgrade, ticked") << "4.0.0" << true << QStringList{"Upgrade=1", "Auto=True"};
    }
    void reminderOk()
    {
        QFETCH(QString, reply);
        QFETCH(bool, ticked);
        QFETCH(QStringList, expected);
        fixtures::TempSettings settings;
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        SaveSetting("Reminder", "Auto", "True");
        w->mnuAutoCheck->setChecked(true);
        QVERIFY(w->Inet1_Finished(reply));
        QVERIFY(dialogLoaded());
        // The reminder sits over the main window.
        QCOMPARE(dialog()->parentWidget(), w);
        QVERIFY(!dialog()->chkRemind->isChecked());
        dialog()->chkRemind->setChecked(ticked);
        dialog()->OKButton->click();
        QVERIFY(!dialogLoaded());
        for (const QString &kv : expected) {
            const QStringList p = kv.split('=');
            QCOMPARE(GetSetting("Reminder", p.at(0)), p.at(1));
        }
        QCOMPARE(w->mnuAutoCheck->isChecked(), GetSetting("Reminder", "Auto") == "True");
        QCOMPARE(run.finish(), QStringList());
    }
};

QTEST_MAIN(TstUpdateCheck)
#include "tst_updatecheck.moc"
