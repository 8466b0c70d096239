// Mailing the plan from the plan editor to local SMTP sinks, on a plan
// added through the main window's list: what the mail carries as a mail
// reader reads it (Python's email package parses what the sink received),
// a server that takes the message and never answers, servers that refuse
// a recipient or the sender or are not there, and a server given by its
// IPv6 address.
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/mainwindowfixture.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "plan/frmmail.h"
#include "plan/frmmailserver.h"
#include "plan/frmpreview.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <ctime>
#include <cstdlib>

namespace {

// The mail's Date is the local time with its offset: a zone an hour east
// of UTC in December shows whether the offset is there.
const bool kBerlin = [] {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return true;
}();

} // namespace

class TstPlanMail : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    QTemporaryDir m_py; // the sinks' handlers and the mail reader
    int m_mailWindows = 0;

    struct Sink {
        QProcess process;
        int port = 0;
        ~Sink()
        {
            process.kill();
            process.waitForFinished();
        }
    };
    // An SMTP sink with the handler class `handler` on `host` (an IPv4 or
    // IPv6 address); its messages land in `dir`.
    bool startSink(Sink &sink, const QString &handler, const QString &dir, const QHostAddress &host)
    {
        QTcpServer probe;
        if (!probe.listen(host, 0))
            return false;
        sink.port = probe.serverPort();
        probe.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), m_py.path());
        env.insert(QStringLiteral("SINK_DIR"), dir);
        sink.process.setProcessEnvironment(env);
        sink.process.start(QStringLiteral("/usr/bin/python3"),
                           {"-m", "aiosmtpd", "-n", "-l", QStringLiteral("%1:%2").arg(host.toString()).arg(sink.port),
                            "-c", QStringLiteral("mailsink.") + handler});
        if (!sink.process.waitForStarted(10000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(host, quint16(sink.port));
            if (s.waitForConnected(200))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The mail server window, filled in and confirmed as the operator does.
    void setUpServer(const QString &host, int port)
    {
        FrmMailServer w;
        w.txtServer->setText(host);
        w.txtPort->setText(QString::number(port));
        w.optNone->setChecked(true);
        w.txtUser->clear();
        w.txtSender->setText(QStringLiteral("Church Office <office@stmarys.example.org>"));
        w.cmdOK_Click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // The recipients window: the list replaced by `to`, sent as RTF or as
    // plain text, OK.
    static void setRecipients(const QStringList &to, bool rtf)
    {
        FrmMail mail;
        while (mail.lstRec->count()) {
            mail.lstRec->setCurrentRow(0);
            mail.lstRec_Click();
            mail.cmdRemove_Click();
        }
        for (const QString &r : to) {
            mail.txtAdd->setText(r);
            mail.cmdAdd_Click();
        }
        (rtf ? mail.optRTF : mail.optPlainText)->setChecked(true);
        mail.cmdClose_Click();
    }

    // The one mail in `dir` as Python's email package reads it.
    QJsonObject readMail(const QString &dir)
    {
        const QStringList mails = QDir(dir).entryList(QDir::Files);
        if (mails.size() != 1)
            return {{"error", QStringLiteral("%1 mails").arg(mails.size())}};
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {m_py.filePath(QStringLiteral("readmail.py")), QDir(dir).filePath(mails.first())});
        if (!reader.waitForFinished(30000))
            return {{"error", "the mail reader did not end"}};
        const QByteArray out = reader.readAllStandardOutput();
        const QJsonDocument doc = QJsonDocument::fromJson(out);
        if (!doc.isObject())
            return {{"error", QString::fromUtf8(out + reader.readAllStandardError())}};
        return doc.object();
    }

    std::unique_ptr<FrmPreview> openEditor()
    {
        auto p = std::make_unique<FrmPreview>(fx.m);
        if (!p->Form_Load())
            return nullptr;
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(kBerlin);
        QVERIFY(m_py.isValid());
        QVERIFY(fx.ready());
        fx.ownDb->addEntry("Amazing Grace", "Newton", {{"Music", "Tune: New Britain"}, {"Key", "G"}});
        fx.ownDb->addEntry("O God Our Help", "Watts", {{"Music", "ST ANNE"}});
        QVERIFY(fx.bringUp());
        for (const char *title : {"Amazing Grace", "O God Our Help"}) {
            fx.m->entryListPanel()->cmdShowAll_Click();
            fx.m->datPrimaryRS->recordset().findFirst(QStringLiteral("Title=?"), {QString::fromLatin1(title)});
            QVERIFY(!fx.m->datPrimaryRS->recordset().noMatch());
            fx.m->planPanel()->popAddToPlan_Click();
        }
        FrmPreview::showMailWindow = [this](FrmMail &) { ++m_mailWindows; };
        QFile sink(m_py.filePath(QStringLiteral("mailsink.py")));
        QVERIFY(sink.open(QIODevice::WriteOnly));
        sink.write("import asyncio, os\n"
                   "class Save:\n"
                   "    async def handle_DATA(self, server, session, envelope):\n"
                   "        d = os.environ['SINK_DIR']\n"
                   "        with open(os.path.join(d, 'mail%d.eml' % len(os.listdir(d))), 'wb') as f:\n"
                   "            f.write(envelope.original_content or envelope.content)\n"
                   "        return '250 OK'\n"
                   "class Stall:\n"
                   "    async def handle_DATA(self, server, session, envelope):\n"
                   "        await asyncio.sleep(3600)\n"
                   "        return '250 OK'\n"
                   "class RefuseOne:\n"
                   "    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):\n"
                   "        if address == 'nobody@example.org':\n"
                   "            return '550 5.1.1 No such mailbox here'\n"
                   "        envelope.rcpt_tos.append(address)\n"
                   "        return '250 OK'\n"
                   "class RefuseSender:\n"
                   "    async def handle_MAIL(self, server, session, envelope, address, mail_options):\n"
                   "        return '553 5.7.1 Sender not allowed'\n");
        sink.close();
        QFile reader(m_py.filePath(QStringLiteral("readmail.py")));
        QVERIFY(reader.open(QIODevice::WriteOnly));
        reader.write("import email, email.policy, email.utils, json, sys, datetime\n"
                     "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
                     "d = m['Date'].datetime\n"
                     "off = d.utcoffset()\n"
                     "out = {'date': str(m['Date']),\n"
                     "       'offset': None if off is None else int(off.total_seconds()),\n"
                     "       'skew': abs((d - datetime.datetime.now(datetime.timezone.utc)).total_seconds())\n"
                     "               if off is not None else None,\n"
                     "       'messageId': str(m['Message-ID'] or ''),\n"
                     "       'idDefects': len(m['Message-ID'].defects) if m['Message-ID'] else -1}\n"
                     "for part in m.iter_attachments():\n"
                     "    out['type'] = part.get_content_type()\n"
                     "    out['charset'] = part.get_param('charset') or ''\n"
                     "    c = part.get_content()\n"
                     "    out['text'] = c if isinstance(c, str) else c.decode('latin-1')\n"
                     "print(json.dumps(out))\n");
    }

    void init()
    {
        fx.boxes->boxes.clear();
        m_mailWindows = 0;
        FrmPreview::sendTimeoutSeconds = 60;
    }

    void cleanupTestCase()
    {
        FrmPreview::sendTimeoutSeconds = 60;
        fx.tearDown();
    }

    // The mail as a reader sees it: a Date with the local offset, a
    // Message-ID, and a plain-text attachment that names the character set
    // it is written in, so that what the operator typed reads back whole.
    void mailAsReaderReadsIt_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("charset");
        QTest::newRow("plain, Windows-1252") << false << QStringLiteral("Grüße – Café") << "text/plain"
                                             << "windows-1252";
        QTest::newRow("plain, beyond Windows-1252") << false << QStringLiteral("Ωmega Łódź") << "text/plain"
                                                    << "utf-8";
        QTest::newRow("rich text") << true << QStringLiteral("Choir") << "application/rtf" << "";
    }
    void mailAsReaderReadsIt()
    {
        QFETCH(bool, rtf);
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, charset);
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Save"), inbox.path(), QHostAddress(QHostAddress::LocalHost)));
        setUpServer(QStringLiteral("127.0.0.1"), sink.port);
        setRecipients({QStringLiteral("Pastor John <pastor@example.org>")}, rtf);
        auto p = openEditor();
        QVERIFY(p);
        p->RTB->moveCursor(QTextCursor::End);
        // Typed: each character as the key press that gives it.
        for (const QChar ch : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(p->RTB, &press);
            QApplication::sendEvent(p->RTB, &release);
        }
        QVERIFY(p->RTB->toPlainText().contains(typed));
        p->SendMail();
        QCOMPARE(fx.boxes->texts(), QStringList{"Email sent (to outbox)"});
        const QJsonObject mail = readMail(inbox.path());
        QVERIFY2(!mail.contains("error"), qPrintable(mail.value("error").toString()));
        // Berlin in winter: one hour east of UTC, and the time is now.
        QCOMPARE(mail.value("offset").toInt(-1), 3600);
        QVERIFY2(mail.value("date").toString().endsWith(QLatin1String(" +0100")), qPrintable(mail.value("date").toString()));
        QVERIFY2(mail.value("skew").toDouble(1e9) < 600, qPrintable(mail.value("date").toString()));
        const QString id = mail.value("messageId").toString();
        QVERIFY2(id.startsWith('<') && id.endsWith(QLatin1String("@stmarys.example.org>")), qPrintable(id));
        QCOMPARE(mail.value("idDefects").toInt(-1), 0);
        QCOMPARE(mail.value("type").toString(), type);
        QCOMPARE(mail.value("charset").toString().toLower(), charset);
        if (!rtf)
            QVERIFY2(mail.value("text").toString().contains(typed), qPrintable(mail.value("text").toString()));
    }

    // A server that takes the message and then never answers: the send
    // ends within its time-out (every stage of it, the goodbye too), says
    // so, and opens the recipients window; nothing is reported as sent.
    void serverSilentAfterData()
    {
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Stall"), inbox.path(), QHostAddress(QHostAddress::LocalHost)));
        setUpServer(QStringLiteral("127.0.0.1"), sink.port);
        setRecipients({QStringLiteral("pastor@example.org")}, true);
        FrmPreview::sendTimeoutSeconds = 3;
        auto p = openEditor();
        QVERIFY(p);
        p->SendMail();
        QVERIFY(!p->sendingBox());
        const QStringList said = fx.boxes->texts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QLatin1String("did not answer within 3 seconds")), qPrintable(said.first()));
        QVERIFY2(said.first().endsWith(QLatin1String("Recipients: pastor@example.org")), qPrintable(said.first()));
        QCOMPARE(m_mailWindows, 1);
    }

    // What the server refused, or that none answered, is said with what
    // to do, the recipients apart on a line of their own.
    void failureSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("handler"); // empty: nothing listens on the port
        QTest::addColumn<QString>("said");
        const QString recipients = QStringLiteral(
            "\r\n\r\nRecipients: Pastor John <pastor@example.org>; nobody@example.org; music@example.org");
        QTest::newRow("recipient refused")
            << "RefuseOne"
            << QStringLiteral("The mail server refused the recipient \"nobody@example.org\": 550 5.1.1 No such "
                              "mailbox here. Correct or remove this address in Set up mail recipients; nothing was "
                              "sent.")
                   + recipients;
        QTest::newRow("sender refused")
            << "RefuseSender"
            << QStringLiteral("The mail server refused the sender address \"office@stmarys.example.org\": 553 5.7.1 "
                              "Sender not allowed. Check the sender address in the E-Mail Server Settings (Server... "
                              "in Set up mail recipients).")
                   + recipients;
        QTest::newRow("no server") << ""
                                   << QStringLiteral("The mail server 127.0.0.1 (port %1) could not be reached. Check "
                                                     "the Internet connection. Check the mail server and port in the "
                                                     "E-Mail Server Settings (Server... in Set up mail recipients).")
                                          + recipients;
    }
    void failureSaysWhatToDo()
    {
        QFETCH(QString, handler);
        QFETCH(QString, said);
        QTemporaryDir inbox;
        Sink sink;
        int port = 0;
        if (handler.isEmpty()) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
            closed.close();
            said = said.arg(port);
        } else {
            QVERIFY(startSink(sink, handler, inbox.path(), QHostAddress(QHostAddress::LocalHost)));
            port = sink.port;
        }
        setUpServer(QStringLiteral("127.0.0.1"), port);
        setRecipients({QStringLiteral("Pastor John <pastor@example.org>"), QStringLiteral("nobody@example.org"),
                       QStringLiteral("music@example.org")},
                      true);
        auto p = openEditor();
        QVERIFY(p);
        p->SendMail();
        QCOMPARE(fx.boxes->texts(), QStringList{said});
        QCOMPARE(m_mailWindows, 1);
        QCOMPARE(QDir(inbox.path()).entryList(QDir::Files).size(), 0);
    }

    // A server given by its IPv6 address is reached.
    void ipv6Server()
    {
        QTcpServer v6;
        if (!v6.listen(QHostAddress::LocalHostIPv6, 0))
            QSKIP("No IPv6 loopback on this machine");
        v6.close();
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Save"), inbox.path(), QHostAddress(QHostAddress::LocalHostIPv6)));
        setUpServer(QStringLiteral("::1"), sink.port);
        setRecipients({QStringLiteral("pastor@example.org")}, true);
        auto p = openEditor();
        QVERIFY(p);
        p->SendMail();
        QCOMPARE(fx.boxes->texts(), QStringList{"Email sent (to outbox)"});
        QCOMPARE(QDir(inbox.path()).entryList(QDir::Files).size(), 1);
    }
};

QTEST_MAIN(TstPlanMail)
#include "tst_planmail.moc"
