// Printing through the destination chosen in Printer Set up, on the main
// window with a service plan added through the list: every print command
// writes the chosen PDF file or says why it cannot (and then does not go on
// as if it had printed); the service plan keeps the paper orientation, the
// copies and its columns from Print Service Plan through the preview to
// the page.
#include "common/fixtures.h"
#include "reports/reportspanel.h"
#include "common/plancontrols.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/pdftext.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "plan/frmpreview.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/frmdisplaykeys.h"
#include "reports/frmprintoptions.h"
#include "reports/frmtoptwenty.h"
#include "reports/reportsstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TstPrintDestination : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QTemporaryDir m_out;

    // Printer Set up from the Print menu, answered with `d`.
    void chooseInSetUp(const Printer::Destination &d)
    {
        Printer::chooseInSetUp = [d] { return d; };
        fx.m->reportsPanel()->mnuPrinterSetUp_Click();
        Printer::chooseInSetUp = nullptr;
    }

    // Runs one print command as the operator does, answering its
    // questions so that it prints.
    void runCommand(const QString &command)
    {
        if (command == QLatin1String("list")) {
            fx.boxes->queueAnswer(MsgResult::Yes);
            fx.boxes->queueInput(QStringLiteral("Printed list"));
            fx.m->reportsPanel()->mnuPrintSongList_Click();
        } else if (command == QLatin1String("song register")) {
            fx.boxes->queueAnswer(MsgResult::Yes);
            fx.boxes->queueAnswer(MsgResult::No); // keep the register
            fx.m->reportsPanel()->mnuRegister_Click();
        } else if (command == QLatin1String("plan printout")) {
            frmPrintOptions()->cmdOK_Click();
        } else if (command == QLatin1String("plan editor")) {
            FrmPreview preview(fx.m);
            QVERIFY(preview.Form_Load());
            fx.boxes->queueAnswer(MsgResult::Yes); // one list per page
            preview.tbToolBar_ButtonClick(QStringLiteral("Print"));
        } else if (command == QLatin1String("key help")) {
            frmDisplayKeys()->show();
            frmDisplayKeys()->cmdPrint_Click();
        } else if (command == QLatin1String("print screen")) {
            FrmTopTwenty *r = frmTopTwenty();
            r->show();
            r->cmdPrint_Click();
            unloadFrmTopTwenty();
        } else {
            QFAIL("unknown command");
        }
    }

    static void commands()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("printed"); // a text the page shows; empty for window images
        QTest::addColumn<QStringList>("asked"); // the boxes of a command that printed
        const QString printList = QStringLiteral("Do you wish to print the 3 items in the list");
        const QString printRegister = QStringLiteral("Do you wish to print the song register");
        const QString onePerPage = QStringLiteral("You have chosen to print one list per page.\r\n\r\nContinue print?");
        QTest::newRow("list") << "list" << "Printed list" << QStringList{printList};
        QTest::newRow("song register") << "song register" << "Songs Sung" << QStringList{printRegister, "*clear"};
        QTest::newRow("plan printout") << "plan printout" << "Tune: New Britain" << QStringList{};
        QTest::newRow("plan editor") << "plan editor" << "Tune: New Britain" << QStringList{onePerPage};
        QTest::newRow("key help") << "key help" << "" << QStringList{};
        QTest::newRow("print screen") << "print screen" << "" << QStringList{};
    }

    static bool sameBoxes(const QStringList &seen, const QStringList &expected)
    {
        if (seen.size() != expected.size())
            return false;
        for (int i = 0; i < seen.size(); ++i)
            if (expected.at(i) == QLatin1String("*clear") ? !seen.at(i).startsWith("If the print-out is OK")
                                                          : seen.at(i) != expected.at(i))
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready() && m_out.isValid());
        fx.ownDb->addEntry("Amazing Grace", "Newton", {{"Music", "Tune: New Britain"}, {"Key", "G"}, {"Sequence", "1C2C"}});
        fx.ownDb->addEntry("How Great Thou Art", "Boberg", {{"Music", "Tune: O Store Gud"}, {"Key", "Bb"}});
        fx.ownDb->addEntry("Be Still", "Kolcaba");
        // No test prints on a printer of the machine it runs on.
        Printer::systemDefaultPrinter = [] { return QString(); };
        Printer::instance().redirectToPdf(QString());
        QVERIFY(fx.bringUp());
        // The plan, added from the list as the operator adds it.
        for (const char *title : {"Amazing Grace", "How Great Thou Art"}) {
            fx.m->entryListPanel()->cmdShowAll_Click();
            fx.m->datPrimaryRS->recordset().findFirst(QStringLiteral("Title=?"), {QString::fromLatin1(title)});
            QVERIFY(!fx.m->datPrimaryRS->recordset().noMatch());
            fx.m->planPanel()->popAddToPlan_Click();
        }
        fx.m->entryListPanel()->cmdShowAll_Click();
        // Two songs used, written to the register the program's way.
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Ref from Chorus where Author<>'' order by Ref"),
                                               {}, jet::Database::Snapshot);
        reportsState().useRefs = {0};
        reportsState().useDates = {QDateTime()};
        for (; !rs.eof(); rs.moveNext()) {
            reportsState().useRefs << rs.value(0).toInt();
            reportsState().useDates << QDateTime(QDate(2026, 12, 6), QTime(10, 0));
        }
        reportsState().useCount = short(reportsState().useRefs.size() - 1);
        fx.m->DoTheUsesUpdates();
        fx.boxes->boxes.clear();
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        fx.boxes->inputs.clear();
        fx.boxes->inputAnswers.clear();
    }

    void cleanupTestCase()
    {
        Printer::chooseInSetUp = [] { return Printer::Destination{}; };
        Printer::instance().setUpDialog(nullptr);
        Printer::chooseInSetUp = nullptr;
        fx.tearDown();
    }

    // Every command prints on the PDF file chosen in Printer Set up.
    void everyCommandPrintsToTheChosenFile_data() { commands(); }
    void everyCommandPrintsToTheChosenFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, printed);
        QFETCH(QStringList, asked);
        const QString file = m_out.filePath(command + QStringLiteral(".pdf"));
        chooseInSetUp({QString(), file});
        runCommand(command);
        QVERIFY2(sameBoxes(fx.boxes->texts(), asked), qPrintable(fx.boxes->texts().join(" | ")));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QVERIFY(pdftext::pageCount(file) >= 1);
        if (!printed.isEmpty())
            QVERIFY2(pdftext::read(file).contains(printed), qPrintable(pdftext::read(file)));
    }

    // A command that cannot print says why, in the words that name the
    // cause, and goes on as a failed print (no clearing question after the
    // register).
    void everyCommandSaysWhyItCannotPrint_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("why");
        for (const char *c : {"list", "song register", "plan printout", "plan editor", "key help", "print screen"}) {
            QTest::addRow("%s, no printer", c) << c << false << "No printer is set up.";
            QTest::addRow("%s, unwritable pdf", c) << c << true << "cannot be written";
        }
    }
    void everyCommandSaysWhyItCannotPrint()
    {
        QFETCH(QString, command);
        QFETCH(bool, pdf);
        QFETCH(QString, why);
        // A PDF path inside an ordinary file can never be written, not even
        // by root.
        QFile blocker(m_out.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString file = m_out.filePath(QStringLiteral("blocker/out.pdf"));
        chooseInSetUp(pdf ? Printer::Destination{QString(), file} : Printer::Destination{});
        const int before = Printer::instance().documentsEnded();
        runCommand(command);
        const QStringList texts = fx.boxes->texts();
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [&](const QString &t) { return t.contains(why) && t.contains("Printer Set up"); }),
                 qPrintable(texts.join(" | ")));
        QVERIFY2(!texts.last().startsWith("If the print-out is OK"), "no clearing question after a failed print");
        QCOMPARE(Printer::instance().documentsEnded(), before);
        const MsgBoxRecord &box = fx.boxes->boxes.last();
        QCOMPARE(box.icon, MsgIcon::Exclamation);
    }

    // Landscape and the copies chosen in Print Service Plan reach the
    // preview and the page; the printed columns are those of the preview:
    // "Music" on the line of the headings, each tune on its song's line.
    void planKeepsOrientationCopiesAndColumns_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("throughPreview");
        QTest::newRow("portrait printout") << false << false;
        QTest::newRow("landscape printout") << true << false;
        QTest::newRow("portrait preview") << false << true;
        QTest::newRow("landscape preview") << true << true;
    }
    void planKeepsOrientationCopiesAndColumns()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, throughPreview);
        const QString file = m_out.filePath(QStringLiteral("plan-%1-%2.pdf").arg(landscape).arg(throughPreview));
        chooseInSetUp({QString(), file});
        FrmPrintOptions *o = frmPrintOptions();
        QRadioButton *paper = landscape ? o->optLand : o->optPortrait;
        paper->setChecked(true);
        landscape ? o->optLand_Click() : o->optPortrait_Click();
        o->txtCopies->setText(QStringLiteral("2"));
        o->txtCopiesperSheet->setText(QStringLiteral("1"));
        o->txtFontSize->setText(QStringLiteral("10"));
        bool previewLandscape = !landscape;
        if (throughPreview) {
            QTimer::singleShot(0, this, [&] {
                auto *p = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
                if (!p)
                    return;
                previewLandscape = p->optLand->isChecked();
                fx.boxes->queueAnswer(MsgResult::Yes);
                p->tbToolBar_ButtonClick(QStringLiteral("Print"));
                p->tbToolBar_ButtonClick(QStringLiteral("Happy"));
            });
            o->cmdPreview_Click();
            QCOMPARE(previewLandscape, landscape);
        } else {
            o->cmdOK_Click();
        }
        QVERIFY2(QFile::exists(file), qPrintable(fx.boxes->texts().join(" | ")));
        const QSizeF size = pdftext::pageSize(file);
        QCOMPARE(size.width() > size.height(), landscape);
        const QStringList pages = pdftext::pages(file);
        QCOMPARE(pages.size(), 2); // two copies of a one-page plan
        for (const QString &page : pages) {
            const QStringList lines = pdftext::lines(page);
            auto lineWith = [&](const QString &part) {
                for (const QString &l : lines)
                    if (l.contains(part))
                        return l;
                return QString();
            };
            const QString header = lineWith(QStringLiteral("Sequence"));
            QVERIFY2(header.contains(QStringLiteral("Title")) && header.contains(QStringLiteral("Music")),
                     qPrintable(page));
            QVERIFY2(lineWith(QStringLiteral("Amazing Grace")).contains(QStringLiteral("Tune: New Britain")),
                     qPrintable(page));
            QVERIFY2(lineWith(QStringLiteral("How Great Thou Art")).contains(QStringLiteral("Tune: O Store Gud")),
                     qPrintable(page));
        }
        // Back to portrait for the next row.
        frmPrintOptions()->optPortrait_Click();
        unloadFrmPrintOptions();
    }
};

QTEST_MAIN(TstPrintDestination)
#include "tst_printdestination.moc"
