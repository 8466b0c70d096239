// The plan preview and editor on a fixture plan: the copies per page and
// the master, the clipboard commands, the format buttons, printing copies
// to PDF, and mailing the plan to a local SMTP sink (one that accepts and
// one that refuses).
#include "common/fixtures.h"
#include "common/pdftext.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "plan/frmmail.h"
#include "plan/frmmailserver.h"
#include "plan/frmpreview.h"
#include "plan/plandocument.h"
#include "plan/planstate.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/programfolder.h"
#include "platform/rtf.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

class TstPlanPreview : public QObject
{
    Q_OBJECT

    fixtures::TempSettings m_settings; // a settings store of its own for every run
    QTemporaryDir m_folder;
    fixtures::TempDatabase m_db;
    MsgBoxRecorder *m_rec = nullptr;
    int m_mailWindows = 0;

    std::unique_ptr<FrmPreview> open()
    {
        auto p = std::make_unique<FrmPreview>();
        if (!p->Form_Load())
            return nullptr;
        return p;
    }
    static int count(const QString &text, const QString &part) { return int(text.count(part)); }

    // An SMTP sink on a free local port; its messages land in `dir`.
    struct Sink {
        QProcess process;
        int port = 0;
    };
    bool startSink(Sink &sink, const QString &handler, const QString &dir)
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        sink.port = probe.serverPort();
        probe.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), m_folder.path());
        env.insert(QStringLiteral("SINK_DIR"), dir);
        sink.process.setProcessEnvironment(env);
        sink.process.start(QStringLiteral("/usr/bin/python3"),
                           {"-m", "aiosmtpd", "-n", "-l", QStringLiteral("127.0.0.1:%1").arg(sink.port), "-c",
                            QStringLiteral("plansink.") + handler});
        if (!sink.process.waitForStarted(10000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(sink.port));
            if (s.waitForConnected(200))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The mail server window, filled in and confirmed as the operator does.
    static QString setUpServer(const QString &server, const QString &port, bool startTls, const QString &user,
                               const QString &sender)
    {
        FrmMailServer w;
        w.txtServer->setText(server);
        w.txtPort->setText(port);
        (startTls ? w.optStartTls : w.optNone)->setChecked(true);
        w.txtUser->setText(user);
        w.txtSender->setText(sender);
        // What the window says goes to the test's recorder and is taken
        // back from it.
        MsgBoxRecorder *rec = MsgBoxRecorder::current();
        const qsizetype before = rec->boxes.size();
        w.cmdOK_Click();
        const QString said = rec->texts().mid(before).value(0, QStringLiteral("not accepted"));
        rec->boxes = rec->boxes.mid(0, before);
        return w.result() == QDialog::Accepted ? QString() : said;
    }
    static void setUpSink(int port)
    {
        QCOMPARE(setUpServer(QStringLiteral("127.0.0.1"), QString::number(port), false, QString(),
                             QStringLiteral("operator@example.org")),
                 QString());
    }
    static QStringList mailsIn(const QString &dir)
    {
        QStringList out;
        for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
            QFile f(QDir(dir).filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out << QString::fromUtf8(f.readAll());
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_db.isValid());
        SetProgramFolder(m_folder.path());
        const qint64 a = m_db.addEntry(QStringLiteral("Amazing Grace"), QString(),
                                       {{"Verse1", "words"}, {"Sequence", "1C2C"}, {"Key", "G"}});
        const qint64 j = m_db.addEntry(QStringLiteral("John 3 verse 16 - 18"), QString(), {{"BibleRef", 1203},
                                                                                           {"BibleEndRef", 1205}});
        const qint64 t = m_db.addEntry(QStringLiteral("Easter Talk"), QString(), {{"PowerPointFile", "Talk.ppt"}});
        int n = 0;
        for (qint64 ref : {a, j, t, a})
            QVERIFY(fixtures::exec(m_db.path(), QStringLiteral("Insert into Plan (Ref, PlanNumber, PlanName) "
                                                               "Values (?, ?, 'Morning')"),
                                   {ref, ++n}));
        gDb = jet::Workspace::defaultWorkspace().openDatabase(m_db.path());
        FrmPreview::today = [] { return QDate(2026, 12, 10); };
        FrmPreview::showMailWindow = [this](FrmMail &) { ++m_mailWindows; };
        m_rec = new MsgBoxRecorder;
        QFile sink(m_folder.filePath(QStringLiteral("plansink.py")));
        QVERIFY(sink.open(QIODevice::WriteOnly));
        sink.write("import os\n"
                   "class Save:\n"
                   "    async def handle_DATA(self, server, session, envelope):\n"
                   "        d = os.environ['SINK_DIR']\n"
                   "        with open(os.path.join(d, 'mail%d.eml' % len(os.listdir(d))), 'wb') as f:\n"
                   "            f.write(('X-Envelope: ' + envelope.mail_from + ' -> ' + ','.join(envelope.rcpt_tos)"
                   " + '\\r\\n').encode())\n"
                   "            f.write(envelope.original_content or envelope.content)\n"
                   "        return '250 OK'\n"
                   "class Refuse:\n"
                   "    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):\n"
                   "        return '550 5.1.1 No such mailbox here'\n");
    }

    void init()
    {
        m_rec->boxes.clear();
        m_rec->answers.clear();
        m_mailWindows = 0;
    }

    void cleanupTestCase()
    {
        gDb.reset();
        jet::Workspace::defaultWorkspace().close();
        delete m_rec;
    }

    void load()
    {
        auto p = open();
        QVERIFY(p);
        QCOMPARE(p->DTPicker1->date(), QDate(2026, 12, 13));
        const QString text = p->RTB->toPlainText();
        QVERIFY(text.contains(PlanDocument::heading(QStringLiteral("Service Plan"), QDate(2026, 12, 13))));
        QCOMPARE(count(text, QStringLiteral("Amazing Grace")), 2);
        QCOMPARE(p->txtCopies->text(), QStringLiteral("3"));
        QCOMPARE(p->txtPrints->text(), QStringLiteral("1"));
        QVERIFY(p->singleMode());
        // The print options were written back.
        QCOMPARE(GetSetting(QStringLiteral("Options"), QStringLiteral("PrintPlan")), QStringLiteral("Service Plan"));
    }

    void emptyPlan()
    {
        gDb->execute(QStringLiteral("Update Plan set Ref=-Ref"));
        auto p = std::make_unique<FrmPreview>();
        const bool loaded = p->Form_Load();
        gDb->execute(QStringLiteral("Update Plan set Ref=-Ref"));
        QVERIFY(!loaded);
        QCOMPARE(m_rec->texts(), QStringList{"Nothing to preview."});
    }

    // Copies per page come and go without touching the clipboard; the
    // master is the document as it was.
    void listsPerPage()
    {
        auto p = open();
        QVERIFY(p);
        QApplication::clipboard()->setText(QStringLiteral("mine"));
        const QByteArray master = Rtf::write(*p->RTB->document());
        p->cmdMult_Click();
        QCOMPARE(count(p->RTB->toPlainText(), QStringLiteral("Easter Talk")), 3);
        QVERIFY(!p->singleMode() && p->cmdOne->isEnabled() && !p->DTPicker1->isEnabled());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("mine"));
        p->cmdOne_Click();
        QVERIFY(p->singleMode());
        QCOMPARE(Rtf::write(*p->RTB->document()), master);
        p->txtCopies->setText(QStringLiteral("x"));
        p->cmdMult_Click();
        QCOMPARE(count(p->RTB->toPlainText(), QStringLiteral("Easter Talk")), 1);
        QVERIFY(!p->singleMode());
    }

    void dateChange()
    {
        auto p = open();
        QVERIFY(p);
        p->txtTitle->setText(QStringLiteral("Service Plan"));
        p->DTPicker1_GotFocus();
        QVERIFY(p->iHeadingStart >= 0);
        p->DTPicker1->setDate(QDate(2026, 12, 20));
        QVERIFY(p->RTB->toPlainText().contains(PlanDocument::heading(QStringLiteral("Service Plan"),
                                                                     QDate(2026, 12, 20))));
    }

    void clipboardAndFormats()
    {
        auto p = open();
        QVERIFY(p);
        QTextCursor c = p->RTB->document()->find(QStringLiteral("Easter Talk"));
        QVERIFY(!c.isNull());
        p->RTB->setTextCursor(c);
        p->tbToolBar_ButtonClick(QStringLiteral("Copy"));
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(QStringLiteral("text/rtf")));
        QCOMPARE(mime->text(), QStringLiteral("Easter Talk"));

        // Bold on a selection that is partly bold makes all of it bold.
        QTextCursor part = p->RTB->document()->find(QStringLiteral("1C2C\tG"));
        QVERIFY(!part.isNull());
        p->RTB->setTextCursor(part);
        QVERIFY(!p->button(QStringLiteral("Bold"))->isChecked());
        p->tbToolBar_ButtonClick(QStringLiteral("Bold"));
        p->RTB_SelChange();
        QVERIFY(p->button(QStringLiteral("Bold"))->isChecked());

        // Paste replaces the selection with the copied text, in its format.
        p->RTB->setTextCursor(p->RTB->document()->find(QStringLiteral("Amazing Grace")));
        p->tbToolBar_ButtonClick(QStringLiteral("Paste"));
        QCOMPARE(count(p->RTB->toPlainText(), QStringLiteral("Easter Talk")), 2);

        // An empty clipboard pastes nothing and keeps the selection's text.
        QApplication::clipboard()->clear();
        p->RTB->setTextCursor(p->RTB->document()->find(QStringLiteral("Amazing Grace")));
        p->tbToolBar_ButtonClick(QStringLiteral("Paste"));
        QCOMPARE(count(p->RTB->toPlainText(), QStringLiteral("Amazing Grace")), 1);

        // Green, and the colour box shows it when the caret comes back.
        p->RTB->setTextCursor(p->RTB->document()->find(QStringLiteral("John 3")));
        p->cmbFontColor->setCurrentIndex(4);
        p->bColourBoxFocus = true;
        p->cmbFontColor_Click();
        p->cmbFontColor->setCurrentIndex(1);
        p->RTB_SelChange();
        QCOMPARE(p->cmbFontColor->currentText(), QStringLiteral("Green"));

        // Cut takes the text away and keeps it as rich and plain text.
        p->RTB->setTextCursor(p->RTB->document()->find(QStringLiteral("John 3")));
        p->tbToolBar_ButtonClick(QStringLiteral("Cut"));
        QVERIFY(!p->RTB->toPlainText().contains(QStringLiteral("John 3")));
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("John 3"));
    }

    // Three copies go to the PDF file chosen in Printer Set up, one after
    // the other; the printed lines break where the box breaks them.
    void printCopies()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto p = open();
        QVERIFY(p);
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("plan.pdf"));
        Printer::chooseInSetUp = [&] { return Printer::Destination{QString(), file}; };
        QVERIFY(Printer::instance().setUpDialog(nullptr));
        Printer::chooseInSetUp = nullptr;
        p->txtPrints->setText(QStringLiteral("3"));
        // One list per page asks first; No prints nothing.
        m_rec->queueAnswer(MsgResult::No);
        p->tbToolBar_ButtonClick(QStringLiteral("Print"));
        QCOMPARE(m_rec->texts(), QStringList{"You have chosen to print one list per page.\r\n\r\nContinue print?"});
        QVERIFY(!QFile::exists(file));
        p->cmdMult_Click();
        p->tbToolBar_ButtonClick(QStringLiteral("Print"));
        QCOMPARE(m_rec->texts().size(), 1);
        const QString text = pdftext::read(file);
        QCOMPARE(count(text, QStringLiteral("Easter Talk")), 9);
        // Each line of the box is one printed line: the header from "#" to
        // "Music" and every plan line with its key and title.
        for (const QString &line : pdftext::lines(text)) {
            if (line.contains(QStringLiteral("Sequence")))
                QVERIFY2(line.contains(QStringLiteral("Title")) && line.contains(QStringLiteral("Music")),
                         qPrintable(line));
            if (line.contains(QStringLiteral("Amazing Grace")))
                QVERIFY2(line.contains(QStringLiteral("1C2C")) && line.contains(QStringLiteral(" G ")),
                         qPrintable(line));
        }
        Printer::chooseInSetUp = [] { return Printer::Destination{}; };
        Printer::instance().setUpDialog(nullptr);
        Printer::chooseInSetUp = nullptr;
    }

    void mailSent()
    {
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Save"), inbox.path()));
        setUpSink(sink.port);
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp1"), QStringLiteral("pastor@example.org"));
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp2"), QStringLiteral("music@example.org"));
        SaveSetting(QStringLiteral("Email"), QStringLiteral("RTFtext"), QStringLiteral("RTF"));
        auto p = open();
        QVERIFY(p);
        p->cmdMult_Click();
        p->SendMail();
        sink.process.kill();
        sink.process.waitForFinished();
        QCOMPARE(m_rec->texts(), QStringList{"Email sent (to outbox)"});
        QCOMPARE(m_mailWindows, 0);
        const QStringList mails = QDir(inbox.path()).entryList(QDir::Files);
        QCOMPARE(mails.size(), 1);
        QFile f(inbox.filePath(mails.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray mail = f.readAll();
        QVERIFY2(mail.contains("Subject: Service Plan for "), mail.constData());
        QVERIFY(mail.contains("To: <pastor@example.org>, <music@example.org>"));
        QVERIFY(mail.contains("Cantiva Service Plan attached."));
        QVERIFY(mail.contains("filename=\"ServicePlan261210.RTF\""));
        // The attachment holds one list, and the window shows the copies again.
        QFile attachment(FrmPreview::attachmentPath(QDate(2026, 12, 10), true));
        QVERIFY(attachment.open(QIODevice::ReadOnly));
        const QByteArray rtf = attachment.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(rtf.count("Easter Talk"), 1);
        QVERIFY(mail.contains(rtf.left(30).toBase64().left(20)));
        QCOMPARE(count(p->RTB->toPlainText(), QStringLiteral("Easter Talk")), 3);
    }

    void mailRefused()
    {
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Refuse"), inbox.path()));
        setUpSink(sink.port);
        SaveSetting(QStringLiteral("Email"), QStringLiteral("RTFtext"), QStringLiteral("Plain"));
        auto p = open();
        QVERIFY(p);
        p->SendMail();
        sink.process.kill();
        sink.process.waitForFinished();
        QCOMPARE(m_rec->texts().size(), 1);
        QVERIFY2(m_rec->texts().first().contains(QStringLiteral("550")), qPrintable(m_rec->texts().first()));
        QVERIFY(m_rec->texts().first().endsWith(QStringLiteral("pastor@example.org; music@example.org")));
        QCOMPARE(m_mailWindows, 1);
        QVERIFY(QFile::exists(FrmPreview::attachmentPath(QDate(2026, 12, 10), false)));
    }

    void mailWithoutRecipients()
    {
        for (int n = 1; n <= 10; ++n)
            SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp%1").arg(n), QString());
        auto p = open();
        QVERIFY(p);
        p->SendMail();
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(m_mailWindows, 1);
    }

    void recipientsKeepTen()
    {
        {
            FrmMail mail;
            for (int i = 1; i <= 11; ++i) {
                mail.txtAdd->setText(QStringLiteral("r%1@example.org").arg(i));
                mail.cmdAdd_Click();
            }
            mail.optPlainText->setChecked(true);
            mail.cmdClose_Click();
        }
        QCOMPARE(GetSetting(QStringLiteral("Email"), QStringLiteral("Recp10")), QStringLiteral("r10@example.org"));
        QCOMPARE(GetSetting(QStringLiteral("Email"), QStringLiteral("RTFtext")), QStringLiteral("Plain"));
        FrmMail again;
        QCOMPARE(again.recipients().size(), 10);
        QVERIFY(!planState().mailAsRTF);
    }

    // The mail server window keeps what OK accepted and shows it again;
    // what cannot work is refused with the reason and not stored.
    void mailServerWindow_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("log-on over starttls") << "smtp.example.org" << "587" << true << "office"
                                              << "Church Office <office@example.org>" << "";
        QTest::newRow("local relay") << "relay.local" << "25" << false << "" << "office@example.org" << "";
        QTest::newRow("no server") << "" << "587" << true << "" << "office@example.org"
                                   << "Enter the name of the mail server.";
        QTest::newRow("server with a blank") << "smtp example.org" << "587" << true << ""
                                             << "office@example.org" << "Not a valid mail server name";
        QTest::newRow("port 0") << "smtp.example.org" << "0" << true << "" << "office@example.org"
                                << "The port must be a number from 1 to 65535.";
        QTest::newRow("password in the clear") << "smtp.example.org" << "25" << false << "office"
                                               << "office@example.org" << "A user name needs STARTTLS";
        QTest::newRow("no sender") << "smtp.example.org" << "587" << true << "" << ""
                                   << "Enter the sender's e-mail address.";
        QTest::newRow("malformed sender") << "smtp.example.org" << "587" << true << "" << "office at example"
                                          << "Not a valid sender address";
    }
    void mailServerWindow()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(bool, startTls);
        QFETCH(QString, user);
        QFETCH(QString, sender);
        QFETCH(QString, refusal);
        // What was there before: a server that works.
        QCOMPARE(setUpServer("mail.before.org", "465", true, "", "before@example.org"), QString());
        const QString said = setUpServer(server, port, startTls, user, sender);
        FrmMailServer again;
        if (refusal.isEmpty()) {
            QCOMPARE(said, QString());
            QCOMPARE(again.txtServer->text(), server);
            QCOMPARE(again.txtPort->text(), port);
            QCOMPARE(again.optStartTls->isChecked(), startTls);
            QCOMPARE(again.optNone->isChecked(), !startTls);
            QCOMPARE(again.txtUser->text(), user);
            QCOMPARE(again.txtSender->text(), sender);
        } else {
            QVERIFY2(said.startsWith(refusal), qPrintable(said));
            QCOMPARE(again.txtServer->text(), QStringLiteral("mail.before.org"));
            QCOMPARE(again.txtSender->text(), QStringLiteral("before@example.org"));
        }
        // The window has no password box at all.
        for (QLineEdit *e : again.findChildren<QLineEdit *>())
            QVERIFY(e->echoMode() == QLineEdit::Normal);
    }

    // The first send asks for the server before anything else; the
    // recipients' button opens the same window; the password asked for a
    // log-on is kept for the session and never reaches the settings.
    void firstSendAsksForTheServer()
    {
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Save"), inbox.path()));
        for (const char *key : {"Server", "Port", "Security", "User", "Sender"})
            SaveSetting(QStringLiteral("Email"), QString::fromLatin1(key), QString());
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp1"), QStringLiteral("pastor@example.org"));
        int asked = 0;
        FrmMailServer::showModal = [&](FrmMailServer &w) {
            ++asked;
            w.txtServer->setText(QStringLiteral("127.0.0.1"));
            w.txtPort->setText(QString::number(sink.port));
            w.optNone->setChecked(true);
            w.txtSender->setText(QStringLiteral("Church Office <office@example.org>"));
            w.cmdOK_Click();
            return w.result();
        };
        auto p = open();
        QVERIFY(p);
        p->SendMail();
        QCOMPARE(asked, 1);
        QCOMPARE(m_rec->texts(), QStringList{"Email sent (to outbox)"});
        const QStringList mails = mailsIn(inbox.path());
        QCOMPARE(mails.size(), 1);
        QVERIFY2(mails.first().startsWith("X-Envelope: office@example.org -> pastor@example.org"),
                 qPrintable(mails.first()));
        QVERIFY(mails.first().contains("From: Church Office <office@example.org>"));
        // Set up once: the next send goes straight out.
        p->SendMail();
        QCOMPARE(asked, 1);
        FrmMail recipients;
        recipients.cmdServer->click();
        QCOMPARE(asked, 2);
        FrmMailServer::showModal = [](FrmMailServer &w) { return w.exec(); };

        // A log-on: the server here offers no STARTTLS, so nothing is sent,
        // and the password asked for stays out of every settings file.
        QCOMPARE(setUpServer("127.0.0.1", QString::number(sink.port), true, "office", "office@example.org"),
                 QString());
        int passwords = 0;
        FrmPreview::askPassword = [&](const QString &) {
            ++passwords;
            return QStringLiteral("Secret-4711");
        };
        m_rec->boxes.clear();
        p->SendMail();
        p->SendMail();
        sink.process.kill();
        sink.process.waitForFinished();
        QCOMPARE(passwords, 1);
        QCOMPARE(mailsIn(inbox.path()).size(), 2);
        QCOMPARE(m_rec->texts().size(), 2);
        QVERIFY(!m_rec->texts().first().contains(QStringLiteral("Email sent")));
        QVERIFY(!m_rec->texts().first().contains(QStringLiteral("Secret-4711")));
        QDirIterator files(m_settings.path(), QDir::Files, QDirIterator::Subdirectories);
        int read = 0;
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("Secret-4711"), qPrintable(f.fileName()));
            ++read;
        }
        QVERIFY(read >= 1);
        MailSessionPassword().clear();
        FrmPreview::askPassword = [](const QString &) { return QString(); };
    }

    // Recipients as "address" or "Name <address>" reach the server; a
    // malformed one is refused with a message before anything is sent.
    void recipientForms_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("envelope"); // empty: refused
        QTest::addColumn<QString>("toHeader");
        QTest::newRow("address") << "a@b" << "a@b" << "To: <a@b>";
        QTest::newRow("name and address") << "Name <a@b>" << "a@b" << "To: Name <a@b>";
        QTest::newRow("malformed") << "bad" << "" << "";
    }
    void recipientForms()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, envelope);
        QFETCH(QString, toHeader);
        QTemporaryDir inbox;
        Sink sink;
        QVERIFY(startSink(sink, QStringLiteral("Save"), inbox.path()));
        setUpSink(sink.port);
        {
            FrmMail mail;
            mail.lstRec->clear();
            mail.txtAdd->setText(recipient);
            mail.cmdAdd_Click();
            mail.cmdClose_Click();
        }
        auto p = open();
        QVERIFY(p);
        p->SendMail();
        const QStringList mails = mailsIn(inbox.path());
        sink.process.kill();
        sink.process.waitForFinished();
        if (envelope.isEmpty()) {
            QCOMPARE(m_rec->texts(), QStringList{"Not a valid e-mail address: \"bad\"\r\n"
                                                 "Write a recipient as \"address\" or \"Name <address>\"."});
            QCOMPARE(m_rec->boxes.first().icon, MsgIcon::Exclamation);
            QCOMPARE(m_mailWindows, 1);
            QVERIFY(mails.isEmpty());
        } else {
            QCOMPARE(m_rec->texts(), QStringList{"Email sent (to outbox)"});
            QCOMPARE(mails.size(), 1);
            QVERIFY2(mails.first().startsWith("X-Envelope: operator@example.org -> " + envelope + "\r\n"),
                     qPrintable(mails.first()));
            QVERIFY2(mails.first().contains(toHeader + "\r\n"), qPrintable(mails.first()));
        }
    }

    // A server that takes the connection and never answers: the program
    // keeps answering while the progress box shows, and Cancel ends the
    // send at once, with nothing reported as sent.
    void silentServerCanBeCancelled()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held << s;
        });
        setUpSink(silent.serverPort());
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp1"), QStringLiteral("pastor@example.org"));
        auto p = open();
        QVERIFY(p);
        int ticks = 0;
        bool boxShown = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            if (QProgressDialog *box = p->sendingBox()) {
                boxShown = boxShown || box->isVisible();
                // Half a second of the window's own events, then Cancel.
                if (ticks == 10) {
                    QPushButton *cancel = box->findChild<QPushButton *>();
                    QVERIFY(cancel);
                    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
                    cancel->click();
                }
            }
        });
        tick.start(50);
        QElapsedTimer clock;
        clock.start();
        p->SendMail();
        tick.stop();
        QVERIFY(boxShown);
        QVERIFY(ticks >= 10);
        QVERIFY2(clock.elapsed() < 10000, "Cancel ends the send");
        QCOMPARE(held.size(), 1);
        QCOMPARE(m_rec->texts(), QStringList());
        QVERIFY(!p->sendingBox());
        qDeleteAll(held);
    }
};

QTEST_MAIN(TstPlanPreview)
#include "tst_planpreview.moc"
