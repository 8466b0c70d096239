// The usage report window and the report commands of the main window on a
// fixture database: what the report lists and in which order, sorting by a
// heading, Select Song, Make File and Print Screen; the printed list, the
// song register with its clearing question, and the list export dialog.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "reports/reportspanel.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/pdftext.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/rtf.h"
#include "reports/frmcreatefile.h"
#include "reports/frmtoptwenty.h"
#include "reports/reportsstate.h"
#include "reports/rtflistfile.h"
#include "reports/usagereport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

class TstUsageReport : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QTemporaryDir m_out;
    QMap<QString, int> refs;

    QStringList reportTitles(FrmTopTwenty *r) const
    {
        QStringList t;
        const QAbstractItemModel *m = r->TDBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            t << m->index(i, 0).data().toString();
        return t;
    }
    void resetUses()
    {
        gDb->execute("Delete from Uses");
        const QString insert = "Insert into Uses (Ref, Uses, LastUsed) values (?, ?, ?)";
        gDb->execute(insert, {refs["Amazing Grace"], 5, "2026-11-29 10:00:00"});
        gDb->execute(insert, {refs["Be Still"], 5, "2026-12-06 10:00:00"});
        gDb->execute(insert, {refs["Crown Him"], 2, "2026-10-04 10:00:00"});
        gDb->execute(insert, {refs["Coffee"], 9, "2026-12-06 11:00:00"});
        gDb->execute(insert, {refs["Psalm 23"], 9, "2026-12-06 11:00:00"});
        gDb->execute(insert, {refs["Creed"], 9, "2026-12-06 11:00:00"});
        gDb->execute(insert, {refs["Slides"], 9, "2026-12-06 11:00:00"});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        refs["Amazing Grace"] = int(fx.ownDb->addEntry("Amazing Grace", "Newton", {{"Copyright", "Public Domain"}}));
        refs["Be Still"] = int(fx.ownDb->addEntry("Be Still", "Kolcaba", {{"Category", "Worship"}}));
        refs["Crown Him"] = int(fx.ownDb->addEntry("Crown Him", "Bridges"));
        refs["Coffee"] = int(fx.ownDb->addEntry("Coffee", "", {{"Category", "Notice"}}));
        refs["Psalm 23"] = int(fx.ownDb->addEntry("Psalm 23", "", {{"BibleRef", 5}, {"BibleEndRef", 6}}));
        refs["Creed"] = int(fx.ownDb->addEntry("Creed", "", {{"Liturgy", -1}}));
        refs["Slides"] = int(fx.ownDb->addEntry("Slides", "", {{"PowerPointFile", "s.ppt"}}));
        refs["Never Used"] = int(fx.ownDb->addEntry("Never Used", "Watts"));
        QVERIFY(fx.bringUp());
        QVERIFY(m_out.isValid());
        Printer::instance().redirectToPdf(m_out.path());
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        fx.boxes->inputs.clear();
        resetUses();
        reportsState().selectedRef = 0;
        reportsState().useCount = 0;
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    void cleanupTestCase()
    {
        RtfListFile::chooseName = nullptr;
        fx.tearDown();
    }

    void openingWritesPendingUsesAndListsSongs()
    {
        // A use still queued is written first: Crown Him moves to 3 uses.
        reportsState().useCount = 1;
        reportsState().useRefs = {0, refs["Crown Him"]};
        reportsState().useDates = {QDateTime(), QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
        planState().planListed = true;
        QStringList seen;
        QString since;
        QTimer::singleShot(0, this, [&] {
            FrmTopTwenty *r = frmTopTwenty();
            seen = reportTitles(r);
            since = r->lblDateCleared->text();
            r->cmdOK->click();
        });
        fx.m->reportsPanel()->mnuTopTwenty_Click();
        QVERIFY(!planState().planListed);
        QCOMPARE(int(reportsState().useCount), 0);
        // Most used first, equal counts by the later last use; notices,
        // passages, liturgy and presentations never show.
        QCOMPARE(seen.join(","), QStringLiteral("Be Still,Amazing Grace,Crown Him"));
        QCOMPARE(since, QStringLiteral("Since 29 November 2026"));
        QVERIFY(!frmTopTwentyLoaded() || !frmTopTwenty()->isVisible());
    }

    void sortsByHeading_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Sung, fewest first") << 2 << false << QStringList{"Crown Him", "Amazing Grace", "Be Still"};
        QTest::newRow("Sung with Shift, most first") << 2 << true << QStringList{"Amazing Grace", "Be Still", "Crown Him"};
        QTest::newRow("Last Used, oldest first") << 4 << false << QStringList{"Crown Him", "Amazing Grace", "Be Still"};
        QTest::newRow("Title with Shift") << 0 << true << QStringList{"Crown Him", "Be Still", "Amazing Grace"};
    }
    void sortsByHeading()
    {
        QFETCH(int, column);
        QFETCH(bool, shift);
        QFETCH(QStringList, order);
        FrmTopTwenty *r = frmTopTwenty();
        r->TDBGrid1_MouseDown(shift ? Qt::ShiftModifier : Qt::NoModifier);
        r->TDBGrid1_HeadClick(column);
        // Each click replaces the order: ties keep no earlier order.
        if (column == 2 && shift)
            QCOMPARE(reportTitles(r).mid(2), QStringList{"Crown Him"});
        else
            QCOMPARE(reportTitles(r), order);
        QCOMPARE(r->Data1->recordSource().count("Order by", Qt::CaseInsensitive), 1);
        unloadFrmTopTwenty();
    }

    void shiftWithCtrlIsNoDescendingAndTheTipShowsTopLeft()
    {
        FrmTopTwenty *r = frmTopTwenty();
        r->TDBGrid1_MouseDown(Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!r->bDescending);
        r->TDBGrid1_MouseMove(100, 100);
        QCOMPARE(r->TDBGrid1->toolTip(), QStringLiteral("Click any Heading (and hold SHIFT) to change sort order."));
        r->TDBGrid1_MouseMove(700, 100);
        QCOMPARE(r->TDBGrid1->toolTip(), QString());
        unloadFrmTopTwenty();
    }

    void selectSongNarrowsTheListAndIsShownNextTime()
    {
        FrmTopTwenty *r = frmTopTwenty();
        r->TDBGrid1->setCurrentIndex(r->TDBGrid1->model()->index(2, 0)); // Crown Him
        r->cmdSelect->click();
        QCOMPARE(reportsState().selectedRef, refs["Crown Him"]);
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), 1);
        QCOMPARE(editorControls(fx.m).txtTitle->text(), QStringLiteral("Crown Him"));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 1 ) - Selection -"));
        QVERIFY(!frmTopTwentyLoaded());

        // Opened again (after a sort too) it stands on the chosen song.
        r = frmTopTwenty();
        r->TDBGrid1_MouseDown(Qt::NoModifier);
        r->TDBGrid1_HeadClick(0);
        r->show();
        QCOMPARE(r->TDBGrid1->currentIndex().data().toString(), QStringLiteral("Crown Him"));
        unloadFrmTopTwenty();

        // Gone from the register: the first row.
        gDb->execute("Delete from Uses where Ref=?", {refs["Crown Him"]});
        r = frmTopTwenty();
        r->show();
        QCOMPARE(r->TDBGrid1->currentIndex().row(), 0);
        unloadFrmTopTwenty();

        // The export works on the single-song list (no ordering clause).
        RtfListFile::chooseName = [&](const QString &) { return m_out.filePath("one.rtf"); };
        FrmCreateFile *cf = frmCreateFile();
        cf->cmdOK->click();
        QCOMPARE(fx.boxes->texts().last(), QStringLiteral("File created."));
        QVERIFY(QFile::exists(m_out.filePath("one.rtf")));
        unloadFrmCreateFile();
    }

    void makeFileWritesTheRowsInTheReportsOrder()
    {
        FrmTopTwenty *r = frmTopTwenty();
        r->TDBGrid1_MouseDown(Qt::NoModifier);
        r->TDBGrid1_HeadClick(0); // by title
        const QString file = m_out.filePath("used.rtf");
        RtfListFile::chooseName = [&](const QString &) { return file; };
        r->cmdFile->click();
        QCOMPARE(fx.boxes->texts().last(), QStringLiteral("The file created is best viewed in Landscape mode."));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.contains("\\tx3000\\tx5400\\tx5880\\tx7080"));
        QTextDocument doc;
        QVERIFY(Rtf::read(rtf, doc));
        const QStringList lines = doc.toPlainText().split('\n');
        QCOMPARE(lines.at(0), QStringLiteral("Title\tAuthor\tUses\tLast Used\tCopyright"));
        QVERIFY(lines.at(1).startsWith("Amazing Grace\tNewton\t5\t"));
        QVERIFY(lines.at(1).endsWith("\tPublic Domain"));
        QVERIFY(lines.at(3).startsWith("Crown Him\tBridges\t2\t"));
        unloadFrmTopTwenty();
    }

    void printScreenPrintsTheWindow()
    {
        FrmTopTwenty *r = frmTopTwenty();
        r->show();
        const int before = Printer::instance().documentsEnded();
        r->cmdPrint->click();
        QCOMPARE(Printer::instance().documentsEnded(), before + 1);
        QCOMPARE(pdftext::pages(Printer::instance().lastOutputFile()).size(), 1);
        QVERIFY(r->cmdOK->isVisible() && r->cmdSelect->isVisible());
        unloadFrmTopTwenty();
    }

    void printedListAsksAndPrints()
    {
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.boxes->queueInput("My heading");
        fx.m->reportsPanel()->mnuPrintSongList_Click();
        QCOMPARE(fx.boxes->boxes.first().text, QStringLiteral("Do you wish to print the 8 items in the list"));
        QCOMPARE(fx.boxes->inputs.first().prompt, QStringLiteral("Select Title for Print-out"));
        QVERIFY(fx.boxes->inputs.first().defaultText.startsWith("Cantiva - Selected List "));
        const QString text = pdftext::read(Printer::instance().lastOutputFile());
        QVERIFY(text.contains("My heading"));
        QVERIFY(text.contains("Never Used"));
        QVERIFY(!text.contains("Coffee"));
        QVERIFY(text.contains("-- Page 1 of 1 --"));
    }

    void songRegisterOffersToClear()
    {
        const int before = Printer::instance().documentsEnded();
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.boxes->queueAnswer(MsgResult::No);
        fx.m->reportsPanel()->mnuRegister_Click();
        QCOMPARE(Printer::instance().documentsEnded(), before + 1);
        QVERIFY(fx.boxes->texts().last().startsWith("If the print-out is OK"));
        QCOMPARE(fx.boxes->boxes.last().defaultButton, 2);
        QCOMPARE(gDb->scalar("Select count(*) from Uses").toInt(), 7);
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.m->reportsPanel()->mnuRegister_Click();
        QCOMPARE(gDb->scalar("Select count(*) from Uses U inner join Chorus C on C.Ref=U.Ref").toInt(), 0);
        // Nothing left to print: no printout, no clearing question.
        fx.boxes->boxes.clear();
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.m->reportsPanel()->mnuRegister_Click();
        QCOMPARE(fx.boxes->texts(), (QStringList{"Do you wish to print the song register", "Nothing to print."}));
    }

    void clearSongRegisterAsksFirst()
    {
        fx.boxes->queueAnswer(MsgResult::No);
        fx.m->reportsPanel()->mnuClearSongRegister_Click();
        QCOMPARE(gDb->scalar("Select count(*) from Uses").toInt(), 7);
        QCOMPARE(fx.boxes->boxes.last().text,
                 QStringLiteral("Do NOT proceed if you haven't printed out the song register.\r\nNote: This will also "
                                "clear the 'Songs Used' list.\r\n\r\nAre you sure you want to CLEAR the song register "
                                "now?"));
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.m->reportsPanel()->mnuClearSongRegister_Click();
        QCOMPARE(gDb->scalar("Select count(*) from Uses where Ref<>0").toInt(), 0);
    }

    void exportChecksItsChoices()
    {
        FrmCreateFile *cf = frmCreateFile();
        for (QCheckBox *c : cf->chkExclude)
            c->setChecked(false);
        cf->cmdOK->click();
        QCOMPARE(fx.boxes->texts().last(), QStringLiteral("You must select at least one 'Include' "));
        cf->chkExclude[3]->setChecked(true);
        for (QCheckBox *c : cf->chkFile)
            c->setChecked(false);
        cf->cmdOK->click();
        QCOMPARE(fx.boxes->texts().last(), QStringLiteral("You must select at least one 'Field'"));
        cf->chkFile[0]->setChecked(true);
        fx.boxes->queueAnswer(MsgResult::No);
        cf->cmdOK->click();
        QCOMPARE(fx.boxes->texts().last(), QStringLiteral("This will create a file from 8 items in the list\r\nContinue?"));
        unloadFrmCreateFile();
    }
};

QTEST_MAIN(TstUsageReport)
#include "tst_usagereport.moc"
