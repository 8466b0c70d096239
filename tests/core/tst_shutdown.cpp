// The shutdown: closing the main window writes the queued uses, an edit in
// progress and the window's settings, gives the desktop back, unloads the
// other windows and closes the database; a failed start-up writes back
// only what it read.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "common/tmpfsmount.h"
#include "platform/desktophelper.h"
#include "platform/settingsstore.h"
#include "projection/screen2.h"
#include "reports/reportsstate.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

using Request = DesktopHelper::Request;

class TstShutdown : public QObject
{
    Q_OBJECT

    static QMap<QString, QString> stored()
    {
        QSettings s(SettingsStore::filePath(), QSettings::IniFormat);
        QMap<QString, QString> all;
        for (const QString &k : s.allKeys())
            all.insert(k, s.value(k).toString());
        return all;
    }

private slots:
    void closeWritesWhatTheWindowKeeps()
    {
        fixtures::TempSettings settings;
        SaveSetting("Message", "Text", "Welcome");
        SaveSetting("Message", "Back", "255");
        SaveSetting("Message", "Fore", "65280");
        SaveSetting("Message", "Font", "Arial");
        SaveSetting("Message", "FontSize", "24.5");
        SaveSetting("Message", "Delay", "12");
        SaveSetting("Message", "Position", "False");
        SaveSetting("Other", "Kept", "as it is");
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        const QString path = appState().databasePath;
        const QMap<QString, QString> before = stored();

        // What the operator changed meanwhile.
        controls::control<QCheckBox>(w, "chkSongBook")->setChecked(true);
        controls::control<QPlainTextEdit>(w, "txtMessage1")->setPlainText("Line one\nLine two");
        controls::control<QLineEdit>(w, "txtSeconds")->setText("15 seconds");
        controls::control<QRadioButton>(w, "optTop")->setChecked(false);
        controls::control<QRadioButton>(w, "OptBottom")->setChecked(true);
        w->move(120, 96);
        // Two uses queued, the projection still open.
        const int amazing = gDb->scalar("Select Ref from Chorus where Title='Amazing Grace'").toInt();
        reportsState().useCount = 1;
        reportsState().useRefs = {0, amazing};
        reportsState().useDates = {QDateTime(), QDateTime::currentDateTime()};
        screen2();
        QVERIFY(screen2Loaded());
        screenGeometry().dualScreen = false;
        w->Info1->clearRequests();

        w->close();

        QVERIFY(!screen2Loaded());
        QVERIFY(!gDb);
        QCOMPARE(reportsState().useCount, short(0));
        QCOMPARE(w->Info1->requests(), (QList<Request>{Request::CleanUp, Request::ShowDesktopIcons, Request::ShowTaskBar}));
        QMap<QString, QString> after = stored();
        QCOMPARE(after.value("Songbook/Search"), QStringLiteral("1"));
        QCOMPARE(after.value("Message/Text"), QStringLiteral("Line one\r\nLine two"));
        QCOMPARE(after.value("Message/Delay"), QStringLiteral("15"));
        QCOMPARE(after.value("Message/Position"), QStringLiteral("True"));
        QCOMPARE(after.value("Prep Screen Position/Left"), QString::number(qRound(w->pos().x() * 15.0)));
        QCOMPARE(after.value("Prep Screen Position/Top"), QString::number(qRound(w->pos().y() * 15.0)));
        // What was read comes back as it was.
        for (const char *k : {"Message/Back", "Message/Fore", "Message/Font", "Message/FontSize", "Other/Kept"})
            QCOMPARE(after.value(k), before.value(k));
        // The use was written to the database before it closed.
        auto db = jet::Workspace::defaultWorkspace().openDatabase(path, false, true);
        QCOMPARE(db->scalar("Select Uses from Uses where Ref=?", {amazing}).toInt(), 1);
        db.reset();
        QCOMPARE(run.finish(), QStringList());
    }

    void closeStoresAnEditInProgress()
    {
        fixtures::TempSettings settings;
        MainWindowRun run;
        FrmChorus *w = run.start();
        QVERIFY(w);
        const QString path = appState().databasePath;
        QVERIFY(run.fx->moveTo("Amazing Grace"));
        editorControls(w).cmdUpdate->setEnabled(true);
        editorControls(w).txtComments->setText("sung slowly");
        screenGeometry().dualScreen = true;
        w->Info1->clearRequests();
        w->close();
        QCOMPARE(w->Info1->requests(), (QList<Request>{Request::ShowDesktopIcons, Request::ShowTaskBar}));
        auto db = jet::Workspace::defaultWorkspace().openDatabase(path, false, true);
        QCOMPARE(db->scalar("Select Comments from Chorus where Title='Amazing Grace'").toString(),
                 QStringLiteral("sung slowly"));
        db.reset();
        QCOMPARE(run.finish(), QStringList());
    }

    // Exit on a full disk with an edit not yet stored: the database
    // refuses it, the operator is told once, and the window stays open with
    // the edit as typed; once space is freed, closing stores it.
    void fullDiskKeepsTheEdit()
    {
        fixtures::TempSettings settings;
        MainWindowFixture fx(MainWindowFixture::Entries::Tabs);
        QVERIFY(fx.ready());
        TmpfsMount disk(fx.folder.path(), 8 * 1024 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        QVERIFY(fx.bringUp());
        FrmChorus *w = fx.m;
        const QString path = appState().databasePath;
        const auto storedComments = [&] {
            auto db = jet::Workspace::defaultWorkspace().openDatabase(path, false, true);
            return db->scalar("Select Comments from Chorus where Title='Amazing Grace'").toString();
        };
        QVERIFY(fx.moveTo("Amazing Grace"));
        const QString before = gDb->scalar("Select Comments from Chorus where Title='Amazing Grace'").toString();
        w->editorPanel()->cmdEdit_Click();
        editorControls(w).txtComments->setFocus();
        editorControls(w).txtComments->end(false);
        QTest::keyClicks(editorControls(w).txtComments, " sung slowly");
        const QString typed = editorControls(w).txtComments->text();
        QVERIFY(typed.endsWith(" sung slowly"));
        QVERIFY(editorControls(w).cmdUpdate->isEnabled());
        QVERIFY(disk.fill());
        fx.boxes->boxes.clear();

        w->close();
        QCOMPARE(fx.boxes->texts(), QStringList{"Not enough space on disk."});
        QVERIFY(w->isVisible());
        QVERIFY(gDb);
        QVERIFY(editorControls(w).cmdUpdate->isEnabled());
        QCOMPARE(editorControls(w).txtComments->text(), typed);
        QCOMPARE(gDb->scalar("Select Comments from Chorus where Title='Amazing Grace'").toString(), before);

        // Space freed: closing stores the edit and ends the program.
        disk.freeSpace();
        fx.boxes->boxes.clear();
        w->close();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QVERIFY(!w->isVisible());
        QVERIFY(!gDb);
        QCOMPARE(storedComments(), typed);
        fx.tearDown();
        QVERIFY(disk.unmount());
    }

    // A start-up that fails at the connection and is quit writes nothing
    // it never read: the stored notice and place stay as they were.
    void failedStartWritesOnlyWhatItRead()
    {
        fixtures::TempSettings settings;
        SaveSetting("Message", "Text", "Welcome");
        SaveSetting("Message", "FontSize", "40");
        SaveSetting("Prep Screen Position", "Left", "300");
        SaveSetting("Songbook", "Search", "1");
        const QMap<QString, QString> before = stored();

        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.sdb");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
        f.close();
        MsgBoxRecorder boxes;
        boxes.queueAnswer(MsgResult::OK);
        boxes.queueAnswer(MsgResult::OK);
        boxes.queueAnswer(MsgResult::No); // no other database: quit
        const auto chooser = FrmChorus::chooseDatabaseFile;
        FrmChorus::chooseDatabaseFile = [] { return QString(); };
        FrmChorus *w = mainwindow::loadIn(dir.path(), bad);
        FrmChorus::chooseDatabaseFile = chooser;
        QVERIFY(!w->loadSucceeded());
        w->Form_QueryUnload();
        mainwindow::tearDown();
        QCOMPARE(boxes.texts().size(), 3);
        QMap<QString, QString> after = stored();
        after.remove("Path/Database Open");
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TstShutdown)
#include "tst_shutdown.moc"
