// What File, Open Database and Save Database as rely on: which names
// count, whether a file is an entry database of this version, a copy that
// completes or leaves nothing; and the usage register's write-out.
#include "common/fixtures.h"
#include "core/databasefile.h"
#include "core/module1.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"
#include "reports/reportsstate.h"
#include "reports/usesregister.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstDatabaseFile : public QObject
{
    Q_OBJECT

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool write(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("entryDatabase");
        QTest::addColumn<bool>("floppy");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "/home/op/Songs.sdb" << true << false << "/home/op";
        QTest::newRow("capitals") << "/home/op/x.SDB" << false << false << "/home/op";
        QTest::newRow("other kind") << "/home/op/plan.pln" << false << false << "/home/op";
        QTest::newRow("drive B") << "B:\\Songs.sdb" << true << true << "B:";
        QTest::newRow("drive a in lower case") << "a:\\Songs.sdb" << true << false << "a:";
        QTest::newRow("no folder") << "Songs.sdb" << true << false << "";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, entryDatabase);
        QFETCH(bool, floppy);
        QFETCH(QString, folder);
        QCOMPARE(DatabaseFile::hasEntryDatabaseName(name), entryDatabase);
        QCOMPARE(DatabaseFile::onFloppyDrive(name), floppy);
        QCOMPARE(DatabaseFile::folderOf(name), folder);
    }

    void sameFileByAnyName()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.sdb");
        QVERIFY(write(a, "x"));
        QVERIFY(DatabaseFile::sameFile(a, dir.path() + "/./a.sdb"));
        QVERIFY(QFile::link(a, dir.filePath("link.sdb")));
        QVERIFY(DatabaseFile::sameFile(a, dir.filePath("link.sdb")));
        QVERIFY(!DatabaseFile::sameFile(a, dir.filePath("missing.sdb")));
        QVERIFY(!DatabaseFile::sameFile(dir.filePath("missing.sdb"), dir.filePath("missing.sdb")));
    }

    void entryDatabaseProblems()
    {
        fixtures::TempDatabase good;
        QVERIFY(good.isValid());
        QCOMPARE(DatabaseFile::entryDatabaseProblem(good.path()), QString());

        QTemporaryDir dir;
        const QString text = dir.filePath("text.sdb");
        QVERIFY(write(text, QByteArray(4096, 'x')));
        QCOMPARE(DatabaseFile::entryDatabaseProblem(text), QStringLiteral("Not a valid Cantiva database."));

        const QString old = dir.filePath("old.sdb");
        QVERIFY(fixtures::createEntryDatabase(old));
        QVERIFY(fixtures::exec(old, "ALTER TABLE Chorus DROP COLUMN Comments"));
        QCOMPARE(DatabaseFile::entryDatabaseProblem(old), QStringLiteral("Wrong database version!"));

        const QString noTable = dir.filePath("other.sdb");
        QVERIFY(fixtures::createEntryDatabase(noTable));
        QVERIFY(fixtures::exec(noTable, "DROP TABLE Chorus"));
        QVERIFY(!DatabaseFile::entryDatabaseProblem(noTable).isEmpty());
        QVERIFY(!DatabaseFile::entryDatabaseProblem(dir.filePath("missing.sdb")).isEmpty());
        // The probe only read: the files are as they were.
        QCOMPARE(bytes(text), QByteArray(4096, 'x'));
    }

    void copyCompletes()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source.sdb");
        QByteArray data(3 * 1024 * 1024 + 17, 'a');
        for (int i = 0; i < data.size(); i += 4099)
            data[i] = char(i % 251);
        QVERIFY(write(source, data));
        const QString dest = dir.filePath("copy.sdb");
        QVERIFY(write(dest, "older copy"));
        const DatabaseFile::CopyResult r = DatabaseFile::copy(source, dest);
        QVERIFY2(r.ok, qPrintable(r.description));
        QCOMPARE(bytes(dest), data);
        QCOMPARE(bytes(source), data);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void failedCopyLeavesNothing_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing/copy.sdb";
        QTest::newRow("folder is a file") << "afile/copy.sdb";
        QTest::newRow("read-only folder") << "readonly/copy.sdb";
    }
    void failedCopyLeavesNothing()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        const QString source = dir.filePath("source.sdb");
        QVERIFY(write(source, "the database"));
        QVERIFY(write(dir.filePath("afile"), "not a folder"));
        QVERIFY(QDir(dir.path()).mkdir("readonly"));
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner);
        if (where.startsWith("readonly") && write(dir.filePath("readonly/probe"), "x"))
            QSKIP("this user may write into a read-only folder");
        const DatabaseFile::CopyResult r = DatabaseFile::copy(source, dir.filePath(where));
        QVERIFY(!r.ok);
        QVERIFY(!r.description.isEmpty());
        QCOMPARE(r.errorNumber, 0);
        QVERIFY(!QFile::exists(dir.filePath(where)));
        QCOMPARE(QDir(dir.filePath("readonly")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(bytes(source), QByteArray("the database"));
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The usage register: which uses count, in one write-out.
    void usesWrittenOnce()
    {
        fixtures::TempDatabase db;
        QVERIFY(db.isValid());
        const int song = int(db.addEntry("Song", "A"));
        const int hash = int(db.addEntry("#Notice", "A"));
        const int bible = int(db.addEntry("Psalm 23", "", {{"BibleRef", 19023001}, {"BibleEndRef", 19023006}}));
        const int slides = int(db.addEntry("Slides", "", {{"PowerPointFile", "Easter.ppt"}}));
        const int liturgy = int(db.addEntry("Creed", "", {{"Liturgy", true}}));
        const int other = int(db.addEntry("Other", "B"));
        QVERIFY(fixtures::exec(db.path(), "Insert into Uses (Ref, Uses, LastUsed) values (?, 4, '2026-12-13 20:00:00')",
                               {other}));
        const QDateTime t0(QDate(2026, 12, 14), QTime(10, 0));
        const QList<QPair<int, QDateTime>> queue = {
            {song, t0},
            {song, t0.addSecs(2 * 3600)},      // within 3 hours of the last showing
            {song, t0.addSecs(5 * 3600 + 60)}, // more than 3 hours after it
            {hash, t0}, {bible, t0}, {slides, t0}, {liturgy, t0},
            {99999, t0},                       // deleted since it was shown
            {other, t0},                       // next morning: counts
        };
        reportsState().useCount = short(queue.size());
        reportsState().useRefs = {0};
        reportsState().useDates = {QDateTime()};
        for (const auto &[ref, when] : queue) {
            reportsState().useRefs << ref;
            reportsState().useDates << when;
        }
        {
            auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
            QVERIFY(UsesRegister::writeQueue(*open));
            QCOMPARE(reportsState().useCount, short(0));
            QCOMPARE(open->scalar("Select count(*) from Uses").toInt(), 2);
            QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {song}).toInt(), 2);
            QCOMPARE(open->scalar("Select LastUsed from Uses where Ref=?", {song}).toDateTime(), t0.addSecs(5 * 3600 + 60));
            QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {other}).toInt(), 5);
            // Written once: a second write-out has nothing to add.
            QVERIFY(UsesRegister::writeQueue(*open));
            QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {song}).toInt(), 2);
        }
        jet::Workspace::defaultWorkspace().close();
    }
};

QTEST_GUILESS_MAIN(TstDatabaseFile)
#include "tst_databasefile.moc"
