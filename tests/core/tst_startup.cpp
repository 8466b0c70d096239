// Start-up: the single-instance refusal, the first-run marker and the
// installation check of Main, a whole start from a fixture program folder,
// keys typed as the window appears, and the main window's connection to the entry database: its failures and
// the operator's choice of another file, the repair of half-set Bible
// references, the record sources it binds, and the Bible opened again
// after a reconnection.
#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/tmpfsmount.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/startup.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "platform/twips.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

namespace {

// The Bible tab's "Bible Not Loaded" box, found as the operator sees it.
QLineEdit *bibleLoadedBox(FrmChorus *w)
{
    return w->biblePanel()->findChild<QLineEdit *>(QStringLiteral("txtBibleLoaded"));
}

// Second process: "--hold <file>" opens the entry database exclusively,
// says "ready" and keeps it until its standard input closes.
int holdMain(const QString &path)
{
    try {
        auto db = jet::Workspace::defaultWorkspace().openDatabase(path, true, false);
        std::cout << "ready" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    } catch (const jet::Error &e) {
        std::cout << "error " << e.number() << std::endl;
        return 1;
    }
}

QString uniqueKey()
{
    static int count = 0;
    return QStringLiteral("cantiva-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

const QString kLocation = QStringLiteral(" You cannot run 'Cantiva.exe' from this location.");
const QString kSelectValid = QStringLiteral("You must select a valid Cantiva database\r\nCantiva Generated Number: 16");
const QString kChooseAnother = QStringLiteral("Do you wish to choose another database?");

// A program folder: optionally with the Bible KJV.bdb and the default
// entry database VezurEZ3.sdb.
struct ProgramFolderFixture
{
    QTemporaryDir dir;
    QString path(const QString &name) const { return QDir::cleanPath(dir.filePath(name)); }
    bool addBible(const QString &name = QStringLiteral("KJV")) { return fixtures::createBible(path(name + ".bdb")); }
    bool addDatabase() { return fixtures::createEntryDatabase(path(QStringLiteral("VezurEZ3.sdb"))); }
};

// Posts the keys of a text to the main window when it is first shown, as
// typed by an operator who starts typing as soon as the window appears.
struct KeysAtShow : QObject
{
    explicit KeysAtShow(const QString &text) : text(text) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !posted && frmChorusLoaded() && watched == frmChorus()) {
            posted = true;
            activeWhenPosted = appState().mainWindowActive;
            QWindow *window = frmChorus()->windowHandle();
            for (const QChar c : text) {
                const int key = Qt::Key_A + (c.toUpper().unicode() - 'A');
                QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
                QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
            }
        }
        return false;
    }
    QString text;
    bool posted = false;
    bool activeWhenPosted = false;
};

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

    ProgramFolderFixture m_folder; // KJV.bdb, Small.bdb and VezurEZ3.sdb
    QString m_good;                // a valid entry database of its own
    QTemporaryDir m_tmp;
    QStringList m_choices;         // what the operator picks, in order
    int m_chooserCalls = 0;

    QString corruptFile(const QString &name)
    {
        const QString p = m_tmp.filePath(name);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("This is no database at all, only text.\n").repeated(64));
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.dir.isValid());
        QVERIFY(m_tmp.isValid());
        QVERIFY(m_folder.addBible());
        QVERIFY(m_folder.addBible(QStringLiteral("Small")));
        QVERIFY(m_folder.addDatabase());
        for (const char *title : {"Be Thou My Vision", "Abide With Me"}) {
            const QString t = QString::fromLatin1(title);
            QVERIFY(fixtures::insertRow(m_folder.path(QStringLiteral("VezurEZ3.sdb")), QStringLiteral("Chorus"),
                                        {{"Title", t}, {"TitleX", t},
                                         {"Verse1", t.startsWith('A') ? "Fast falls the eventide" : "Be thou my vision"}})
                    > 0);
        }
        m_good = m_tmp.filePath(QStringLiteral("good.sdb"));
        QVERIFY(fixtures::createEntryDatabase(m_good));
        QVERIFY(fixtures::insertRow(m_good, QStringLiteral("Chorus"),
                                    {{"Title", "Amazing Grace"}, {"TitleX", "Amazing Grace"}})
                > 0);
    }

    void init()
    {
        SetProgramFolder(m_folder.dir.path());
        m_choices.clear();
        m_chooserCalls = 0;
        // When the operator is asked more often than a test expects, the
        // good database ends the loop, and the test sees the extra boxes.
        FrmChorus::chooseDatabaseFile = [this] {
            ++m_chooserCalls;
            return m_choices.isEmpty() ? m_good : m_choices.takeFirst();
        };
    }

    void cleanup()
    {
        mainwindow::tearDown();
        SetApplicationTitle(QStringLiteral("Cantiva"));
        DeleteSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth"));
        DeleteSetting(QStringLiteral("Defaults"), QStringLiteral("LoadBible"));
    }

    // ---- Single instance ------------------------------------------------

    void secondInstanceFindsAndActivatesTheFirst()
    {
        const QString key = uniqueKey();
        SingleInstance second(key);
        QVERIFY(!second.previousInstance());
        QVERIFY(!second.activatePrevious());
        {
            SingleInstance first(key);
            QVERIFY(first.listen());
            QSignalSpy spy(&first, &SingleInstance::activateRequested);
            QVERIFY(second.previousInstance());
            QVERIFY(second.activatePrevious());
            QTRY_COMPARE(spy.count(), 1);
            // The first keeps running and is found again.
            QVERIFY(second.previousInstance());
        }
        // Once the first has ended, the next one starts as the first.
        QVERIFY(!second.previousInstance());
        QVERIFY(second.listen());
    }

    // A socket file left behind by an instance that did not end cleanly
    // answers nobody: it is no running instance, and it is taken over.
    void staleSocketIsTakenOver()
    {
        const QString key = m_tmp.filePath(QStringLiteral("stale.sock"));
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(key);
            QVERIFY(size_t(name.size()) < sizeof(addr.sun_path));
            std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
            ::close(fd);
        }
        QVERIFY(QFile::exists(key));

        SingleInstance first(key);
        QVERIFY(!first.previousInstance());
        QVERIFY(first.listen());
        SingleInstance second(key);
        QVERIFY(second.previousInstance());
    }

    // A start that cannot take the socket because a running instance
    // answers on it leaves that socket alone: the first one is still found
    // and still asked to come to the front.
    void runningInstanceKeepsItsSocket()
    {
        const QString key = uniqueKey();
        SingleInstance first(key);
        QVERIFY(first.listen());
        QSignalSpy spy(&first, &SingleInstance::activateRequested);
        {
            SingleInstance second(key);
            QVERIFY(!second.listen());
        }
        SingleInstance third(key);
        QVERIFY(third.previousInstance());
        QVERIFY(third.activatePrevious());
        QTRY_COMPARE(spy.count(), 1);
    }

    void mainRefusesASecondInstance()
    {
        const QString key = uniqueKey();
        SingleInstance first(key);
        QVERIFY(first.listen());
        QSignalSpy spy(&first, &SingleInstance::activateRequested);

        SingleInstance second(key);
        MsgBoxRecorder rec;
        QCOMPARE(Main(second), 0);

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes[0].text, QStringLiteral("Cantiva is already running"));
        QCOMPARE(rec.boxes[0].title, QStringLiteral("...Wrong"));
        QCOMPARE(rec.boxes[0].icon, MsgIcon::Information);
        QCOMPARE(rec.boxes[0].buttons, MsgButtons::OK);
        QTRY_COMPARE(spy.count(), 1);

        // Nothing of the start-up ran: no window, no settings, no database.
        QVERIFY(!frmSplashLoaded());
        QVERIFY(!frmChorusLoaded());
        QVERIFY(!appState().starting);
        QVERIFY(!appState().firstRun);
        QCOMPARE(GetSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth"), QStringLiteral("absent")),
                 QStringLiteral("absent"));
        QVERIFY(jet::Workspace::defaultWorkspace().databases().isEmpty());
        // The second instance took no socket of its own.
        QVERIFY(first.listen());
    }

    // ---- First run and the installation check ---------------------------

    void firstRunMarker_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<QString>("after");

        QTest::newRow("never written") << false << "" << true << "1";
        QTest::newRow("99 counts as never written") << true << "99" << true << "1";
        QTest::newRow("leading digits 99") << true << "99 levels" << true << "1";
        QTest::newRow("written 1") << true << "1" << false << "1";
        QTest::newRow("another depth") << true << "3" << false << "3";
        QTest::newRow("990 is not 99") << true << "990" << false << "990";
        QTest::newRow("no digits counts as 0") << true << "deep" << false << "deep";
    }

    // The marker is read and written before the installation check, so an
    // empty program folder shows the whole first-run handling.
    void firstRunMarker()
    {
        QFETCH(bool, stored);
        QFETCH(QString, value);
        QFETCH(bool, firstRun);
        QFETCH(QString, after);

        if (stored)
            SaveSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth"), value);
        QTemporaryDir empty;
        SetProgramFolder(empty.path());
        SingleInstance instance(uniqueKey());
        MsgBoxRecorder rec;
        QVERIFY(Main(instance) != -1);

        QCOMPARE(appState().firstRun, firstRun);
        QCOMPARE(GetSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth")), after);
        QCOMPARE(rec.texts(), QStringList{kLocation});
    }

    void notRunFromTheProgramFolder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("empty folder") << "";
        QTest::newRow("KJV.bdb is a folder") << "folder";
        QTest::newRow("only kjv.bdb in lower case") << "lower";
        QTest::newRow("other Bibles only") << "other";
    }

    void notRunFromTheProgramFolder()
    {
        QFETCH(QString, setup);
        ProgramFolderFixture folder;
        QVERIFY(folder.addDatabase());
        if (setup == "folder")
            QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("KJV.bdb")));
        else if (setup == "lower")
            QVERIFY(folder.addBible(QStringLiteral("kjv")));
        else if (setup == "other")
            QVERIFY(folder.addBible(QStringLiteral("NIV")));
        SetProgramFolder(folder.dir.path());

        SingleInstance instance(uniqueKey());
        MsgBoxRecorder rec;
        QVERIFY(Main(instance) != -1);

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes[0].text, kLocation);
        QCOMPARE(rec.boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(rec.boxes[0].title, QStringLiteral("Cantiva"));
        // Before any window, and the database was never opened.
        QVERIFY(!frmSplashLoaded());
        QVERIFY(!frmChorusLoaded());
        QVERIFY(jet::Workspace::defaultWorkspace().databases().isEmpty());
        QVERIFY(!BusyCursor::isBusy());
        // The first-run marker was written before the check.
        QCOMPARE(GetSetting(QStringLiteral("Defaults"), QStringLiteral("OutlineDepth")), QStringLiteral("1"));
    }

    // ---- A whole start ----------------------------------------------------

    void wholeStart_data()
    {
        QTest::addColumn<QString>("loadBible"); // Defaults\LoadBible; empty: not stored
        QTest::addColumn<bool>("bibleLoaded");
        QTest::newRow("Bible loaded by default") << "" << true;
        QTest::newRow("Bible switched off") << "False" << false;
    }

    void wholeStart()
    {
        QFETCH(QString, loadBible);
        QFETCH(bool, bibleLoaded);
        if (!loadBible.isEmpty())
            SaveSetting(QStringLiteral("Defaults"), QStringLiteral("LoadBible"), loadBible);

        const QString key = uniqueKey();
        SingleInstance instance(key);
        MsgBoxRecorder rec;
        QCOMPARE(Main(instance), -1);

        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(appState().startupStage, 999.0f);
        QVERIFY(!appState().starting);
        QVERIFY(!BusyCursor::isBusy());
        QVERIFY(!frmSplashLoaded());
        QVERIFY(frmChorusLoaded());
        FrmChorus *w = frmChorus();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
        QCOMPARE(appState().databasePath, m_folder.path(QStringLiteral("VezurEZ3.sdb")));
        QVERIFY(gDb && gDb->isOpen());
        // The window shows the first entry of the list.
        QCOMPARE(w->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(), QStringLiteral("Abide With Me"));
        QCOMPARE(editorControls(w).txtTitle->text(), QStringLiteral("Abide With Me"));
        QCOMPARE(editorControls(w).txtVerse[1]->toPlainText(), QStringLiteral("Fast falls the eventide"));
        QCOMPARE(w->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) -All - "));

        const QScreen *primary = QGuiApplication::primaryScreen();
        QCOMPARE(screenGeometry().primaryWidth, qRound(Twips::fromPixelsX(primary->geometry().width())));
        QCOMPARE(screenGeometry().primaryHeight, qRound(Twips::fromPixelsY(primary->geometry().height())));

        QCOMPARE(bibleState().loaded, bibleLoaded);
        QCOMPARE(!bibleLoadedBox(w)->isHidden(), !bibleLoaded);
        if (bibleLoaded) {
            QCOMPARE(w->biblePanel()->bibleName(), QStringLiteral("KJV"));
            QCOMPARE(w->biblePanel()->bibleModel()->tree().rootText(), QStringLiteral("KJV"));
            QVERIFY(gBibleDb && gBibleDb->isOpen());
            QCOMPARE(gBibleDb->name(), m_folder.path(QStringLiteral("KJV.bdb")));
        } else {
            QCOMPARE(w->biblePanel()->bibleModel()->tree().nodeCount(), 0);
        }

        // Later starts find this one, and it listens for them.
        SingleInstance later(key);
        QVERIFY(later.previousInstance());
    }

    // Keys typed into the list right after start-up, before the window
    // system has told the window it is active: the search runs as soon as
    // the window is active, the first letter not lost.
    void typedRightAfterStartUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("caption");
        QTest::newRow("quick find") << "be" << QStringList{"Abide With Me", "Be Thou My Vision"}
                                    << "Be Thou My Vision" << "Title: ( 2 ) -All - ";
        QTest::newRow("full search") << "vision" << QStringList{"Be Thou My Vision"} << "Be Thou My Vision"
                                     << "Title: ( 1 ) - Selection -";
    }
    void typedRightAfterStartUp()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, current);
        QFETCH(QString, caption);
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("LoadBible"), QStringLiteral("False"));
        // The operator types as the main window appears: the keys reach
        // the window before the window system's word that it is active.
        KeysAtShow keys(typed);
        qApp->installEventFilter(&keys);
        SingleInstance instance(uniqueKey());
        MsgBoxRecorder rec;
        QCOMPARE(Main(instance), -1);
        qApp->removeEventFilter(&keys);
        FrmChorus *w = frmChorus();
        QVERIFY(keys.posted);
        QVERIFY(!keys.activeWhenPosted);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(controls::control<QLineEdit>(w, "txtSearch")->text(), typed);

        QTRY_COMPARE(w->entryListPanel()->listCaption(), caption);
        QTRY_COMPARE(listprobe::currentTitle(w), current);
        QCOMPARE(listprobe::titles(w), listed);
        QCOMPARE(controls::control<QLineEdit>(w, "txtSearch")->text(), typed);
        QCOMPARE(rec.texts(), QStringList());
    }

    // ---- The connection fails -----------------------------------------

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the file's path

        QTest::newRow("missing file") << "missing" << "Could not find file '%1'.";
        QTest::newRow("not a database") << "corrupt" << "Unrecognized database format '%1'.";
        QTest::newRow("empty file") << "empty" << "Unrecognized database format '%1'.";
        QTest::newRow("missing column") << "column" << "Wrong database version!";
        QTest::newRow("held by another process") << "held" << "Could not use '%1'; file already in use.";
        // A database whose schema page is damaged: the engine's "may be
        // corrupt" message, once.
        // A valid database on a medium that cannot be written: the
        // engine's message alone, never that the database is not valid.
        QTest::newRow("read-only medium") << "readonly" << "Cannot update. Database or object is read-only.";
        QTest::newRow("damaged file") << "damaged"
                                      << "Cannot open database '%1'. It may not be a database that your "
                                         "application recognizes, or the file may be corrupt.";
    }

    // The engine's message, then the stage, then the question; No ends the
    // load at once: nothing is retried by itself.
    void connectionFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);

        fixtures::TempDatabase fx;
        QVERIFY(fx.isValid());
        QString path = fx.path();
        QProcess holder;
        std::unique_ptr<TmpfsMount> medium;
        if (kind == "readonly") {
            const QString folder = m_tmp.filePath(QStringLiteral("medium"));
            QVERIFY(QDir().mkpath(folder));
            medium = std::make_unique<TmpfsMount>(folder, 4 * 1024 * 1024);
            if (!medium->mounted())
                QSKIP(qPrintable(medium->why()));
            QVERIFY(QFile::copy(path, folder + QStringLiteral("/Entries.sdb")));
            QVERIFY(medium->remountReadOnly());
            path = folder + QStringLiteral("/Entries.sdb");
        }
        if (kind == "missing") {
            path = m_tmp.filePath(QStringLiteral("missing.sdb"));
        } else if (kind == "corrupt") {
            path = corruptFile(QStringLiteral("corrupt.sdb"));
        } else if (kind == "empty") {
            path = m_tmp.filePath(QStringLiteral("empty.sdb"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "column") {
            // A column of an index cannot be dropped: the indexes go first.
            QVERIFY(fixtures::exec(path, QStringLiteral("DROP INDEX ChorusSongbook")));
            QVERIFY(fixtures::exec(path, QStringLiteral("DROP INDEX ChorusNotUsedList")));
            QVERIFY(fixtures::exec(path, QStringLiteral("ALTER TABLE Chorus DROP COLUMN Songbook")));
        } else if (kind == "damaged") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(100));
            QVERIFY(f.write(QByteArray(400, '\xff')) == 400);
        } else if (kind == "held") {
            holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
            QVERIFY(holder.waitForStarted());
            QVERIFY(holder.waitForReadyRead(30000));
            QCOMPARE(holder.readLine().trimmed(), QByteArray("ready"));
        }

        MsgBoxRecorder rec;
        rec.queueAnswer(MsgResult::OK);
        if (kind != "readonly")
            rec.queueAnswer(MsgResult::OK);
        rec.queueAnswer(MsgResult::No);
        FrmChorus *w = mainwindow::loadOn(path);
        // Nothing more is waiting to be told.
        QCoreApplication::processEvents();

        QStringList texts{message.contains("%1") ? message.arg(path) : message, kSelectValid, kChooseAnother};
        if (kind == "readonly")
            texts.removeAll(kSelectValid);
        QCOMPARE(rec.texts(), texts);
        QCOMPARE(rec.boxes[0].icon, MsgIcon::Critical);
        if (texts.size() == 3)
            QCOMPARE(rec.boxes[1].icon, MsgIcon::Exclamation);
        QCOMPARE(rec.boxes.last().buttons, MsgButtons::YesNo);
        QCOMPARE(rec.boxes.last().icon, MsgIcon::Question);
        QCOMPARE(m_chooserCalls, 0);
        // The file is left as it was: an empty file stays empty.
        if (kind == "empty")
            QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(!w->loadSucceeded());
        QCOMPARE(appState().databasePath, path);
        QVERIFY(!gDb);
        QVERIFY(jet::Workspace::defaultWorkspace().databases().isEmpty());
        QVERIFY(!BusyCursor::isBusy());

        if (holder.state() != QProcess::NotRunning) {
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(30000));
        }
    }

    void chooseAnotherDatabase_data()
    {
        QTest::addColumn<QStringList>("choices");  // "good", "corrupt", "" (cancelled)
        QTest::addColumn<QStringList>("expected"); // the boxes after the first failure's three

        QTest::newRow("a good file") << QStringList{"good"} << QStringList();
        QTest::newRow("cancelled, then a good file")
            << QStringList{"", "good"} << QStringList{kSelectValid, kChooseAnother};
        QTest::newRow("another bad file, then a good one")
            << QStringList{"corrupt", "good"}
            << QStringList{"Unrecognized database format '%2'.", kSelectValid, kChooseAnother};
    }

    void chooseAnotherDatabase()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, expected);

        const QString first = corruptFile(QStringLiteral("first.sdb"));
        const QString second = corruptFile(QStringLiteral("second.sdb"));
        for (const QString &c : choices)
            m_choices << (c == "good" ? m_good : c == "corrupt" ? second : c);

        MsgBoxRecorder rec;
        QStringList texts = {QStringLiteral("Unrecognized database format '%1'.").arg(first), kSelectValid,
                             kChooseAnother};
        for (const QString &e : expected)
            texts << QString(e).replace(QStringLiteral("%2"), second);
        // Every question is answered Yes, every message OK.
        for (const QString &t : texts)
            rec.queueAnswer(t == kChooseAnother ? MsgResult::Yes : MsgResult::OK);

        FrmChorus *w = mainwindow::loadOn(first);

        QCOMPARE(rec.texts(), texts);
        QCOMPARE(m_chooserCalls, choices.size());
        QVERIFY(w->loadSucceeded());
        QCOMPARE(appState().databasePath, m_good);
        QVERIFY(gDb && gDb->isOpen());
        QCOMPARE(gDb->name(), QFileInfo(m_good).absoluteFilePath());
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
    }

    // ---- What a connection does ---------------------------------------

    void halfSetBibleReferences_data()
    {
        QTest::addColumn<QVariant>("bibleRef");
        QTest::addColumn<QVariant>("bibleEndRef");
        QTest::addColumn<QVariant>("refAfter");
        QTest::addColumn<QVariant>("endAfter");

        const QVariant null;
        QTest::newRow("start 0, end 57") << QVariant(0) << QVariant(57) << QVariant(0) << QVariant(0);
        QTest::newRow("start 12, end 0") << QVariant(12) << QVariant(0) << QVariant(0) << QVariant(0);
        QTest::newRow("both set") << QVariant(5) << QVariant(7) << QVariant(5) << QVariant(7);
        QTest::newRow("both 0") << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(0);
        QTest::newRow("start Null, end 57") << null << QVariant(57) << null << QVariant(57);
        QTest::newRow("start 12, end Null") << QVariant(12) << null << QVariant(12) << null;
        QTest::newRow("both Null") << null << null << null << null;
    }

    void halfSetBibleReferences()
    {
        QFETCH(QVariant, bibleRef);
        QFETCH(QVariant, bibleEndRef);
        QFETCH(QVariant, refAfter);
        QFETCH(QVariant, endAfter);

        fixtures::TempDatabase fx;
        // A row that is in order, beside the one under test.
        const qint64 other = fx.addEntry(QStringLiteral("Other"), QString(),
                                         {{"BibleRef", 30}, {"BibleEndRef", 31}});
        const qint64 ref = fx.addEntry(QStringLiteral("Row"), QString(),
                                       {{"BibleRef", bibleRef}, {"BibleEndRef", bibleEndRef}});
        QVERIFY(other > 0 && ref > 0);

        MsgBoxRecorder rec;
        QVERIFY(mainwindow::loadOn(fx.path())->loadSucceeded());
        QCOMPARE(rec.texts(), QStringList());

        auto value = [](const char *column, qint64 row) {
            return gDb->scalar(QStringLiteral("Select %1 from Chorus where Ref=?").arg(QLatin1String(column)), {row});
        };
        const QVariant refNow = value("BibleRef", ref);
        const QVariant endNow = value("BibleEndRef", ref);
        QCOMPARE(refNow.isNull(), refAfter.isNull());
        QCOMPARE(endNow.isNull(), endAfter.isNull());
        if (!refAfter.isNull())
            QCOMPARE(refNow.toInt(), refAfter.toInt());
        if (!endAfter.isNull())
            QCOMPARE(endNow.toInt(), endAfter.toInt());
        QCOMPARE(value("BibleRef", other).toInt(), 30);
        QCOMPARE(value("BibleEndRef", other).toInt(), 31);
    }

    // A direct call (as Save as makes it, after closing the workspace)
    // binds all three data controls again, whatever list the window showed.
    void recordSources()
    {
        fixtures::TempDatabase fx;
        fx.addEntry(QStringLiteral("Beta"));
        const qint64 alpha = fx.addEntry(QStringLiteral("Alpha"));
        QVERIFY(fixtures::insertRow(fx.path(), "CatList", {{"Ref", alpha}, {"Cat", "Praise"}}) > 0);
        QVERIFY(fixtures::insertRow(fx.path(), "CatList", {{"Ref", alpha}, {"Cat", "Easter"}}) > 0);
        QVERIFY(fixtures::insertRow(fx.path(), "Categories", {{"Category", "Praise"}}) > 0);
        QVERIFY(fixtures::insertRow(fx.path(), "Categories", {{"Category", "Easter"}}) > 0);

        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(fx.path());
        QVERIFY(w->loadSucceeded());
        QVERIFY(w->datPrimaryRS->recordSource() != QStringLiteral("Select * from chorus Order by title asc"));
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(w->dbConnect());
        QCOMPARE(rec.texts(), QStringList());

        QCOMPARE(w->datPrimaryRS->recordSource(), QStringLiteral("Select * from chorus Order by title asc"));
        QCOMPARE(w->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(), QStringLiteral("Alpha"));
        QCOMPARE(w->Data2->recordSource(), QStringLiteral("Select cat from catlist where Ref =%1 order by CatOrder, rowid").arg(alpha));
        QCOMPARE(w->Data2->recordset().recordCount(), 2);
        QCOMPARE(w->Data1->recordSource(), QStringLiteral("Select * from categories Order by category asc"));
        QCOMPARE(w->Data1->recordset().value(QStringLiteral("Category")).toString(), QStringLiteral("Easter"));
        for (DataControl *d : {w->datPrimaryRS, w->Data1, w->Data2})
            QCOMPARE(d->databaseName(), fx.path());
        QCOMPARE(appState().startupStage, 22.0f);
    }

    // Too few parameters (a statement names a column the table lacks; here
    // a trigger that the repair statement fires) ends the connection
    // silently: no message, the workspace closed.
    void tooFewParametersIsSilent()
    {
        fixtures::TempDatabase fx;
        QVERIFY(fx.addEntry(QStringLiteral("Amazing Grace")) > 0);
        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(fx.path());
        QVERIFY(w->loadSucceeded());
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(fixtures::exec(fx.path(), QStringLiteral("CREATE TRIGGER Broken AFTER UPDATE ON Chorus BEGIN "
                                                         "UPDATE Chorus SET NoSuchColumn = 1; END")));
        QVERIFY(!w->dbConnect());
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(!gDb);
        QVERIFY(jet::Workspace::defaultWorkspace().databases().isEmpty());
        QCOMPARE(appState().databasePath, fx.path());
    }

    // "No current record" on an empty list skips binding Data2 only.
    void emptyEntryTableStillConnects()
    {
        fixtures::TempDatabase fx;
        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(fx.path());
        QVERIFY(w->loadSucceeded());
        QCOMPARE(rec.texts(), QStringList());
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(w->dbConnect());
        QCOMPARE(w->Data2->recordSource(), QString());
        QCOMPARE(w->Data1->recordSource(), QStringLiteral("Select * from categories Order by category asc"));
        QVERIFY(gDb && gDb->isOpen());
    }

    // ---- The Bible opened again -----------------------------------------

    void bibleReopenedUnderItsName_data()
    {
        QTest::addColumn<QString>("chosen"); // bibleState().name before the connection
        QTest::addColumn<QString>("file");
        QTest::newRow("loaded at start-up") << "" << "KJV";
        QTest::newRow("chosen from the menu") << "Small" << "Small";
    }

    void bibleReopenedUnderItsName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, file);

        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(m_folder.path(QStringLiteral("VezurEZ3.sdb")));
        QVERIFY(w->loadSucceeded());
        w->biblePanel()->LoadBible(chosen.isEmpty() ? settingsState().startBible : chosen);
        QVERIFY(bibleState().loaded);
        bibleState().name = chosen;
        const int nodes = w->biblePanel()->bibleModel()->tree().nodeCount();

        // A reconnection closes the workspace first (Open, Save as).
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(w->dbConnect());

        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(gBibleDb && gBibleDb->isOpen());
        QCOMPARE(gBibleDb->name(), m_folder.path(file + ".bdb"));
        QVERIFY(gBibleDb->isReadOnly());
        QCOMPARE(bibleState().name, file);
        QVERIFY(bibleState().loaded);
        // The tree is not rebuilt.
        QCOMPARE(w->biblePanel()->bibleModel()->tree().nodeCount(), nodes);
    }

    // A start in plan mode shows the plan's first entry on its own tab, a
    // passage with its verses; the entries were made and planned as the
    // operator makes them, in a start before.
    void planModeStartShowsTheEntryOnItsTab_data()
    {
        QTest::addColumn<bool>("passageFirst");
        QTest::newRow("passage first") << true;
        QTest::newRow("song first") << false;
    }
    void planModeStartShowsTheEntryOnItsTab()
    {
        QFETCH(bool, passageFirst);
        ProgramFolderFixture folder;
        QVERIFY(folder.addBible());
        QVERIFY(folder.addDatabase());
        SetProgramFolder(folder.dir.path());
        MsgBoxRecorder rec;
        QString passage;
        {
            SingleInstance instance(uniqueKey());
            QCOMPARE(Main(instance), -1);
            FrmChorus *w = frmChorus();
            QVERIFY(bibleState().loaded);
            w->SSTab1->setCurrentIndex(1);
            w->editorPanel()->cmdAdd_Click();
            w->biblePanel()->TreeView1_MouseDown(1, 0);
            w->biblePanel()->selectBibleNode(13);
            w->biblePanel()->TreeView1_NodeClick(13);
            w->editorPanel()->cmdUpdate_Click();
            QVERIFY(!w->editorPanel()->adding());
            passage = editorControls(w).txtTitle->text();
            w->SSTab1->setCurrentIndex(0);
            w->editorPanel()->cmdAdd_Click();
            editorControls(w).txtTitle->setText(QStringLiteral("Amazing Grace"));
            editorControls(w).txtVerse[1]->setPlainText(QStringLiteral("How sweet the sound"));
            w->editorPanel()->cmdUpdate_Click();
            QVERIFY(!w->editorPanel()->adding());
            const QStringList plan = passageFirst ? QStringList{passage, QStringLiteral("Amazing Grace")}
                                                  : QStringList{QStringLiteral("Amazing Grace"), passage};
            for (const QString &title : plan) {
                w->entryListPanel()->cmdShowAll_Click();
                QVERIFY(listprobe::gridTo(w, title));
                w->planPanel()->popAddToPlan_Click();
            }
            mainwindow::tearDown();
        }

        // The program started again from the same folder.
        SetProgramFolder(folder.dir.path());
        SingleInstance instance(uniqueKey());
        QCOMPARE(Main(instance), -1);
        FrmChorus *w = frmChorus();
        QVERIFY(planState().planMode);
        const QString first = passageFirst ? passage : QStringLiteral("Amazing Grace");
        QCOMPARE(listprobe::currentTitle(w), first);
        QCOMPARE(editorControls(w).txtTitle->text(), first);
        if (passageFirst) {
            QCOMPARE(w->SSTab1->currentIndex(), 1);
            QVERIFY(!editorControls(w).txtBCV->text().isEmpty());
            QVERIFY(!editorControls(w).txtScripture->toPlainText().isEmpty());
        } else {
            QCOMPARE(w->SSTab1->currentIndex(), 0);
            QCOMPARE(editorControls(w).txtVerse[1]->toPlainText(), QStringLiteral("How sweet the sound"));
        }
        QCOMPARE(rec.texts(), QStringList());
    }

    void noBibleNoReopen()
    {
        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(m_folder.path(QStringLiteral("VezurEZ3.sdb")));
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(w->dbConnect());
        QVERIFY(!gBibleDb);
        QCOMPARE(bibleState().name, QString());
        QCOMPARE(rec.texts(), QStringList());
    }

    // The entry database stays connected when its Bible has gone: the
    // tree goes with the Bible, and the operator is told.
    void bibleGoneSinceLoading()
    {
        ProgramFolderFixture folder;
        QVERIFY(folder.addBible());
        QVERIFY(folder.addDatabase());
        SetProgramFolder(folder.dir.path());

        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(folder.path(QStringLiteral("VezurEZ3.sdb")));
        QVERIFY(w->loadSucceeded());
        w->biblePanel()->LoadBible(QStringLiteral("KJV"));
        QVERIFY(bibleState().loaded);

        jet::Workspace::defaultWorkspace().close();
        const QString bible = folder.path(QStringLiteral("KJV.bdb"));
        QVERIFY(QFile::remove(bible));
        QVERIFY(w->dbConnect());

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes[0].text, QStringLiteral("The Bible 'KJV' could not be opened again:\r\n"
                                                   "Could not find file '%1'.")
                                        .arg(bible));
        QVERIFY(!bibleState().loaded);
        QVERIFY(!gBibleDb);
        QCOMPARE(w->biblePanel()->bibleModel()->tree().nodeCount(), 0);
        QCOMPARE(w->biblePanel()->bibleModel()->rowCount(), 0);
        QVERIFY(!bibleLoadedBox(w)->isHidden());
        QCOMPARE(bibleLoadedBox(w)->text(), QStringLiteral("Bible Not Loaded"));
        QCOMPARE(w->biblePanel()->bibleName(), QString());
        // The entry database is connected and bound.
        QVERIFY(gDb && gDb->isOpen());
        QCOMPARE(w->Data1->recordSource(), QStringLiteral("Select * from categories Order by category asc"));
        QVERIFY(!BusyCursor::isBusy());

        // The next connection leaves the Bible alone.
        jet::Workspace::defaultWorkspace().close();
        QVERIFY(w->dbConnect());
        QCOMPARE(rec.boxes.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        return holdMain(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TstStartup t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
