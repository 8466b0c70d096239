// Printer Set up's own dialog on a machine with a printer queue: a CUPS
// scheduler of the test's own with one queue (its device a file), the
// system's default. A choice made in the dialog is what the dialog shows
// when it opens again, OK there keeps it, and the next printout goes
// where it says: a PDF file and nothing to the queue, or the queue.
#include "common/fixtures.h"
#include "reports/reportspanel.h"
#include "common/mainwindowfixture.h"
#include "common/pdftext.h"
#include "core/frmchorus.h"
#include "platform/msgbox.h"
#include "platform/printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// The scheduler's folder, named before anything asks for printers.
QTemporaryDir &cupsRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cups-XXXXXX"));
    return dir;
}
const bool kCupsServer = [] {
    qputenv("CUPS_SERVER", (cupsRoot().path() + QStringLiteral("/cups.sock")).toLocal8Bit());
    return true;
}();

const QString kQueue = QStringLiteral("OfficeQueue");
const QString kPdfEntry = QStringLiteral("Print to File (PDF)");

} // namespace

class TstPrinterSetup : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    QTemporaryDir m_out;
    QProcess m_cupsd;
    QString m_why; // why the scheduler could not run

    QString root(const QString &name = QString()) const
    {
        return name.isEmpty() ? cupsRoot().path() : QDir(cupsRoot().path()).filePath(name);
    }
    static QString run(const QString &program, const QStringList &args, int *rc = nullptr)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
        if (rc)
            *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    // A scheduler of the test's own on a socket in its folder, with one
    // queue whose device is the file queue.out, the default destination.
    bool startScheduler()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || lpadmin.isEmpty()) {
            m_why = QStringLiteral("cupsd or lpadmin is not installed");
            return false;
        }
        for (const char *d : {"spool", "cache", "state", "log", "tmp"})
            QDir(root()).mkpath(QString::fromLatin1(d));
        QFile files(root("cups-files.conf"));
        if (!files.open(QIODevice::WriteOnly))
            return false;
        files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                   "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                   "PageLog %1/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n")
                        .arg(root())
                        .toLocal8Bit());
        files.close();
        QFile conf(root("cupsd.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        conf.write(QStringLiteral("Listen %1/cups.sock\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                  "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n")
                       .arg(root())
                       .toLocal8Bit());
        conf.close();
        QFile device(root("queue.out"));
        if (!device.open(QIODevice::WriteOnly))
            return false;
        device.close();
        device.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                              | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cupsd.start(cupsd, {"-f", "-c", root("cupsd.conf"), "-s", root("cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000)) {
            m_why = QStringLiteral("cupsd did not start");
            return false;
        }
        int rc = -1;
        QString said;
        for (int i = 0; i < 100 && rc != 0; ++i) {
            QTest::qWait(100);
            if (m_cupsd.state() != QProcess::Running) {
                m_why = QStringLiteral("cupsd cannot run here");
                return false;
            }
            said = run(lpadmin, {"-p", kQueue, "-E", "-v", QStringLiteral("file://%1").arg(root("queue.out")), "-m",
                                 "raw"},
                       &rc);
        }
        if (rc != 0) {
            m_why = QStringLiteral("lpadmin: ") + said;
            return false;
        }
        run(lpadmin, {"-d", kQueue}, &rc);
        return rc == 0;
    }

    // The jobs the queue was given, finished or not.
    static int jobsInQueue()
    {
        const QString out = run(QStringLiteral("lpstat"), {"-W", "all", "-o", kQueue});
        return int(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

    // Printer Set up from the Print menu, with `act` run on the dialog
    // while it shows.
    void inSetUp(const std::function<void(QPrintDialog &)> &act)
    {
        bool ran = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (ran)
                return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QPrintDialog *>(w);
                if (!d || !d->isVisible())
                    continue;
                // Its printer list complete (the file entry is added as it
                // shows).
                auto *list = d->findChild<QComboBox *>(QStringLiteral("printers"));
                if (!list || list->findText(kPdfEntry) < 0)
                    return;
                ran = true;
                QTest::qWait(100);
                act(*d);
                if (d->isVisible())
                    d->reject();
                return;
            }
        });
        poll.start(50);
        fx.m->reportsPanel()->mnuPrinterSetUp_Click();
        poll.stop();
        QVERIFY(ran);
    }
    static QComboBox *printerList(QPrintDialog &d) { return d.findChild<QComboBox *>(QStringLiteral("printers")); }
    static QLineEdit *fileBox(QPrintDialog &d) { return d.findChild<QLineEdit *>(QStringLiteral("filename")); }
    static void pressOK(QPrintDialog &d)
    {
        auto *box = d.findChild<QDialogButtonBox *>();
        QVERIFY(box && box->button(QDialogButtonBox::Ok));
        box->button(QDialogButtonBox::Ok)->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(kCupsServer && cupsRoot().isValid() && m_out.isValid());
        if (!startScheduler())
            QSKIP(qPrintable(QStringLiteral("No CUPS scheduler of the test's own: ") + m_why));
        QVERIFY(fx.ready());
        fx.ownDb->addEntry("Amazing Grace", "Newton", {{"Music", "Tune: New Britain"}, {"Key", "G"}});
        fx.ownDb->addEntry("Be Still", "Kolcaba");
        QVERIFY(fx.bringUp());
        QCOMPARE(Printer::systemDefaultPrinter(), kQueue);
    }

    void init() { fx.boxes->boxes.clear(); }

    void cleanupTestCase()
    {
        if (m_cupsd.state() == QProcess::Running) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
        }
        fx.tearDown();
    }

    // Chosen, opened again and OK pressed there, then the list printed.
    void choiceHoldsWhenReopened_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("PDF file") << true;
        QTest::newRow("the queue") << false;
        QTest::newRow("PDF file again, after the queue") << true;
    }
    void choiceHoldsWhenReopened()
    {
        QFETCH(bool, pdf);
        const QString file = m_out.filePath(QStringLiteral("list-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
        const int jobsBefore = jobsInQueue();
        inSetUp([&](QPrintDialog &d) {
            QComboBox *list = printerList(d);
            QVERIFY(list && fileBox(d));
            list->setCurrentIndex(list->findText(pdf ? kPdfEntry : kQueue));
            if (pdf)
                fileBox(d)->setText(file);
            pressOK(d);
        });
        // Opened again: it shows the choice in force; OK keeps it.
        QString shown, shownFile;
        bool fileBoxOpen = false;
        inSetUp([&](QPrintDialog &d) {
            shown = printerList(d)->currentText();
            shownFile = fileBox(d)->text();
            fileBoxOpen = fileBox(d)->isEnabled();
            pressOK(d);
        });
        QCOMPARE(shown, pdf ? kPdfEntry : kQueue);
        QCOMPARE(fileBoxOpen, pdf);
        if (pdf)
            QCOMPARE(QDir::fromNativeSeparators(shownFile), file);

        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.boxes->queueInput(QStringLiteral("Printed list"));
        fx.m->reportsPanel()->mnuPrintSongList_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"Do you wish to print the 2 items in the list"});
        if (pdf) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QVERIFY(pdftext::read(file).contains(QStringLiteral("Printed list")));
            QCOMPARE(jobsInQueue(), jobsBefore);
        } else {
            QVERIFY(!QFile::exists(file));
            QCOMPARE(jobsInQueue(), jobsBefore + 1);
        }
    }
};

QTEST_MAIN(TstPrinterSetup)
#include "tst_printersetup.moc"
