// Picture folders and files kept in step with the database: folder names,
// adding and removing folders, deleting and moving pictures (with the
// Chorus and Views rows checked after each, and refusals that change
// nothing), the Views look-ups of the dialog and the thumbnails.
#include "common/fixtures.h"
#include "core/module1.h"
#include "pictures/picturefiles.h"
#include "pictures/thumbnails.h"
#include "pictures/viewstable.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void makeJpeg(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY2(image.save(path, "JPG"), qPrintable(path));
}

} // namespace

class TstPictureFiles : public QObject
{
    Q_OBJECT

    fixtures::TempSettings m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
    std::shared_ptr<jet::Database> m_db;

    QString program() const { return m_dir->path(); }
    QString pictures() const { return program() + "/Pictures"; }
    QString dbPath() const { return program() + "/test.sdb"; }
    PictureFiles files() const { return PictureFiles(m_db, program()); }

    // "Title:View:picturefile" by title.
    QStringList entries() const
    {
        const jet::Recordset rs = m_db->openRecordset("Select Title, View, picturefile from Chorus order by Title", {},
                                                      jet::Database::Snapshot);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.valueAt(i, 0).toString() + ':' + rs.valueAt(i, 1).toString() + ':' + rs.valueAt(i, 2).toString();
        return out;
    }
    // "View:Picture" by view.
    QStringList views() const
    {
        const jet::Recordset rs = m_db->openRecordset("Select View, Picture from Views order by View", {},
                                                      jet::Database::Snapshot);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.valueAt(i, 0).toString() + ':' + rs.valueAt(i, 1).toString();
        return out;
    }
    QStringList filesIn(const QString &folder) const
    {
        return QDir(pictures() + '/' + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The keys the database names whose file is not in its place.
    QStringList namedButMissing() const
    {
        const jet::Recordset rs = m_db->openRecordset(
            "Select picturefile from Chorus where picturefile <> '' union Select Picture from Views", {},
            jet::Database::Snapshot);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString key = rs.valueAt(i, 0).toString();
            QString path = key;
            if (!QFile::exists(pictures() + '/' + path.replace('\\', '/')))
                out << key;
        }
        return out;
    }

    // Runs `operation` in a child process on its own connection, killed
    // (SIGKILL: no clean-up of any kind) when it reaches `stop`; a stop of
    // -1 lets it finish. The test's connection is closed meanwhile.
    bool runInterrupted(int stop, const std::function<bool(PictureFiles &)> &operation)
    {
        m_db.reset();
        jet::Workspace::defaultWorkspace().close();
        const pid_t child = fork();
        if (child == 0) {
            PictureFiles::stepHook = [stop](PictureFiles::Step step) {
                if (int(step) == stop)
                    ::kill(::getpid(), SIGKILL);
            };
            auto db = jet::Workspace::defaultWorkspace().openDatabase(dbPath(), true, false);
            PictureFiles f(db, program());
            ::_exit(operation(f) ? 0 : 1);
        }
        int status = 0;
        const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
        m_db = jet::Workspace::defaultWorkspace().openDatabase(dbPath(), true, false);
        if (!waited)
            return false;
        return stop < 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                        : WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(program()).mkpath("Pictures/Favourites"));
        QVERIFY(QDir(program()).mkpath("Pictures/Fav"));
        QVERIFY(QDir(program()).mkpath("Pictures/Beach"));
        makeJpeg(pictures() + "/Favourites/Cross.jpg", {320, 240}, Qt::blue);
        makeJpeg(pictures() + "/Favourites/O'Brien.jpg", {640, 480}, Qt::green);
        makeJpeg(pictures() + "/Fav/Sea.jpg", {200, 100}, Qt::cyan);
        QVERIFY(fixtures::createEntryDatabase(dbPath()));
        const QList<QPair<int, QString>> rows{
            {2, "Favourites\\Cross.jpg"}, {3, "Favourites\\O'Brien.jpg"}, {4, "Fav\\Sea.jpg"}};
        for (const auto &[view, key] : rows)
            QVERIFY(fixtures::exec(dbPath(),
                                   "Insert into Views (View, Picture, Height, Width, Top, \"Left\", Justify, Font) "
                                   "values (?, ?, 83, 90, 5, 5, 2, 0)",
                                   {view, key}));
        QVERIFY(fixtures::insertRow(dbPath(), "Chorus", {{"Title", "A"}, {"View", 3}, {"picturefile", "Favourites\\O'Brien.jpg"}}) > 0);
        QVERIFY(fixtures::insertRow(dbPath(), "Chorus", {{"Title", "B"}, {"View", 3}, {"picturefile", "Favourites\\O'Brien.jpg"}}) > 0);
        QVERIFY(fixtures::insertRow(dbPath(), "Chorus", {{"Title", "C"}, {"View", 2}, {"picturefile", "Favourites\\Cross.jpg"}}) > 0);
        m_db = jet::Workspace::defaultWorkspace().openDatabase(dbPath(), true, false);
    }

    void cleanup()
    {
        m_db.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    void foldersAndKeys()
    {
        QCOMPARE(files().folders(), (QStringList{"Beach", "Fav", "Favourites"}));
        // A folder's keys: only its own, an apostrophe and all, not Fav's
        // in Favourites nor the other way round.
        QCOMPARE(ViewsTable::keysInFolder(*m_db, "Favourites"),
                 (QStringList{"Favourites\\Cross.jpg", "Favourites\\O'Brien.jpg"}));
        QCOMPARE(ViewsTable::keysInFolder(*m_db, "fav"), QStringList{"Fav\\Sea.jpg"});
        // Pattern characters in a name mean themselves.
        QCOMPARE(ViewsTable::keysInFolder(*m_db, "F*"), QStringList());
        QCOMPARE(ViewsTable::keysInFolder(*m_db, "Fav%"), QStringList());
        QCOMPARE(ViewsTable::viewOf(*m_db, "Favourites\\O'Brien.jpg"), std::optional<int>(3));
        QCOMPARE(ViewsTable::viewOf(*m_db, "favourites\\cross.JPG"), std::optional<int>(2));
        QCOMPARE(ViewsTable::viewOf(*m_db, "x' or '1'='1"), std::optional<int>());
    }

    void hostileFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Easter" << true;
        QTest::newRow("apostrophe") << "St Mary's" << false;
        QTest::newRow("hidden") << ".Easter" << false;
        QTest::newRow("backquote") << "St Mary`s" << true;
        QTest::newRow("34 characters") << QString(34, 'a') << true;
        QTest::newRow("35 characters") << QString(35, 'a') << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("absolute") << "/tmp" << false;
        QTest::newRow("up and out") << "../../x" << false;
        QTest::newRow("blank") << "   " << false;
    }
    void hostileFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QString error;
        QCOMPARE(files().addFolder(name, &error), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted)
            QVERIFY(QFileInfo(pictures() + '/' + name).isDir());
        // Nothing was made anywhere else.
        QCOMPARE(QDir(program()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Pictures"});
        QVERIFY(!QFileInfo::exists(QDir(program()).filePath("x")));
    }

    // A move whose key in the new folder would pass 40 characters is
    // refused with the rule; one of exactly 40 is not.
    void movedKeyLength_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("short") << "Favourites\\Cross.jpg" << "Beach" << true;
        QTest::newRow("40 characters") << "Fav\\" + QString(25, 'a') + ".jpg" << QString(10, 'f') << true;
        QTest::newRow("41 characters") << "Fav\\" + QString(26, 'a') + ".jpg" << QString(10, 'f') << false;
    }
    void movedKeyLength()
    {
        QFETCH(QString, key);
        QFETCH(QString, folder);
        QFETCH(bool, accepted);
        const QString problem = PictureFiles::movedKeyProblem(key, folder);
        QCOMPARE(problem.isEmpty(), accepted);
        if (!accepted)
            QVERIFY2(problem.contains("at most 40 characters") && problem.contains("would have 41"),
                     qPrintable(problem));
    }

    void addAndRemoveRefused()
    {
        QString error;
        // A name the file system has already.
        QVERIFY(!files().addFolder("Beach", &error));
        QVERIFY(!error.isEmpty());
        // A folder that holds only a hidden file is empty to the test,
        // but the file system refuses to remove it: the folder stays.
        QFile hidden(pictures() + "/Beach/.keep");
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.close();
        QVERIFY(!files().hasFiles("Beach"));
        QVERIFY(!files().removeFolder("Beach", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(pictures() + "/Beach").isDir());
        QVERIFY(files().hasFiles("Favourites"));
        // Removing what is no plain folder of Pictures is refused.
        QVERIFY(!files().removeFolder("..", &error));
        QVERIFY(QFileInfo(pictures()).isDir());
        QVERIFY(QFile::remove(pictures() + "/Beach/.keep"));
        QVERIFY(files().removeFolder("beach", &error));
        QVERIFY(!QFileInfo::exists(pictures() + "/Beach"));
    }

    void deletePicture()
    {
        QString error;
        int rows = 0;
        QVERIFY2(files().deletePicture("Favourites\\O'Brien.jpg", &error, &rows), qPrintable(error));
        QCOMPARE(rows, 1);
        QCOMPARE(filesIn("Favourites"), QStringList{"Cross.jpg"});
        QCOMPARE(entries(), (QStringList{"A:1:", "B:1:", "C:2:Favourites\\Cross.jpg"}));
        QCOMPARE(views(), (QStringList{"2:Favourites\\Cross.jpg", "4:Fav\\Sea.jpg"}));
    }

    void refusedDeleteChangesNothing()
    {
        const QStringList entriesBefore = entries();
        const QStringList viewsBefore = views();
        QString error;
        // The file system refuses (a read-only folder for anyone but root,
        // and a refusing file system for root as well).
        if (geteuid() != 0) {
            QVERIFY(QFile::setPermissions(pictures() + "/Favourites", QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(!files().deletePicture("Favourites\\Cross.jpg", &error));
            QVERIFY(QFile::setPermissions(pictures() + "/Favourites",
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QCOMPARE(entries(), entriesBefore);
        }
        const auto rename = PictureFiles::renameFile;
        PictureFiles::renameFile = [](const QString &, const QString &) { return QStringLiteral("Read-only file system"); };
        QVERIFY(!files().deletePicture("Favourites\\Cross.jpg", &error));
        PictureFiles::renameFile = rename;
        QCOMPARE(error, QStringLiteral("Read-only file system"));
        QCOMPARE(entries(), entriesBefore);
        QCOMPARE(views(), viewsBefore);
        QCOMPARE(filesIn("Favourites"), (QStringList{"Cross.jpg", "O'Brien.jpg"}));

        // The database refuses: the file comes back.
        m_db->execute("Create trigger refuse before delete on Views begin select raise(abort, 'refused'); end");
        QVERIFY(!files().deletePicture("Favourites\\Cross.jpg", &error));
        QVERIFY(error.contains("refused"));
        QCOMPARE(entries(), entriesBefore);
        QCOMPARE(views(), viewsBefore);
        QCOMPARE(filesIn("Favourites"), (QStringList{"Cross.jpg", "O'Brien.jpg"}));
        // A key that reaches outside Pictures names nothing.
        QVERIFY(!files().deletePicture("..\\test.sdb", &error));
        QVERIFY(QFile::exists(dbPath()));
    }

    void movePicture()
    {
        QString key, error;
        int rows = 0;
        QVERIFY2(files().movePicture("Favourites\\O'Brien.jpg", "Beach", &key, &error, &rows), qPrintable(error));
        QCOMPARE(key, QStringLiteral("Beach\\O'Brien.jpg"));
        QCOMPARE(rows, 1);
        QCOMPARE(filesIn("Beach"), QStringList{"O'Brien.jpg"});
        QCOMPARE(filesIn("Favourites"), QStringList{"Cross.jpg"});
        // The view number, and so the region, stays.
        QCOMPARE(entries(), (QStringList{"A:3:Beach\\O'Brien.jpg", "B:3:Beach\\O'Brien.jpg",
                                         "C:2:Favourites\\Cross.jpg"}));
        QCOMPARE(views(), (QStringList{"2:Favourites\\Cross.jpg", "3:Beach\\O'Brien.jpg", "4:Fav\\Sea.jpg"}));
    }

    void refusedMoveChangesNothing()
    {
        const QStringList entriesBefore = entries();
        const QStringList viewsBefore = views();
        QString key, error;
        // The destination has a file of that name (in another case).
        makeJpeg(pictures() + "/Beach/CROSS.jpg", {10, 10}, Qt::red);
        QVERIFY(!files().movePicture("Favourites\\Cross.jpg", "Beach", &key, &error));
        QCOMPARE(filesIn("Beach"), QStringList{"CROSS.jpg"});
        // The file system refuses.
        const auto rename = PictureFiles::renameFile;
        PictureFiles::renameFile = [](const QString &, const QString &) { return QStringLiteral("Permission denied"); };
        QVERIFY(!files().movePicture("Favourites\\O'Brien.jpg", "Fav", &key, &error));
        PictureFiles::renameFile = rename;
        QCOMPARE(error, QStringLiteral("Permission denied"));
        // The database refuses.
        m_db->execute("Create trigger refuse before update on Views begin select raise(abort, 'refused'); end");
        QVERIFY(!files().movePicture("Favourites\\O'Brien.jpg", "Fav", &key, &error));
        QVERIFY(error.contains("refused"));
        // A destination that is no plain folder.
        QVERIFY(!files().movePicture("Favourites\\O'Brien.jpg", "..", &key, &error));
        QCOMPARE(entries(), entriesBefore);
        QCOMPARE(views(), viewsBefore);
        QCOMPARE(filesIn("Favourites"), (QStringList{"Cross.jpg", "O'Brien.jpg"}));
        QCOMPARE(filesIn("Fav"), QStringList{"Sea.jpg"});
    }

    // Delete and Move Picture stopped dead at each point (a crash, a power
    // cut): with the recovery of the next start, the database and the files
    // agree, and the operation has happened wholly or not at all. The home
    // page setting, naming the picture, names it where the database does.
    void interruptedAndRecovered_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("stop");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("lines");
        using S = PictureFiles::Step;
        QTest::newRow("delete, statements run") << false << int(S::StatementsRun) << false << QStringList();
        QTest::newRow("delete, file aside") << false << int(S::SetAside) << false
                                            << QStringList{"Put back the picture Favourites\\O'Brien.jpg, set aside by a "
                                               "Delete Picture that did not finish"};
        QTest::newRow("delete, committed") << false << int(S::Committed) << true
                                           << QStringList{"Removed the picture Favourites\\O'Brien.jpg, deleted by a Delete "
                                              "Picture that did not finish"};
        QTest::newRow("delete, whole") << false << -1 << true << QStringList();
        QTest::newRow("move, statements run") << true << int(S::StatementsRun) << false << QStringList();
        QTest::newRow("move, file aside") << true << int(S::SetAside) << false
                                          << QStringList{"Put back the picture Favourites\\O'Brien.jpg, set aside by a Move "
                                             "Picture that did not finish"};
        QTest::newRow("move, committed")
            << true << int(S::Committed) << true
            << QStringList{"Finished moving the picture Beach\\O'Brien.jpg, left by a Move Picture that did not "
                           "finish",
                           "The home page picture is now Beach\\O'Brien.jpg (it was Favourites\\O'Brien.jpg)"};
        QTest::newRow("move, whole") << true << -1 << true << QStringList();
    }
    void interruptedAndRecovered()
    {
        QFETCH(bool, move);
        QFETCH(int, stop);
        QFETCH(bool, done);
        QFETCH(QStringList, lines);
        const QString key = "Favourites\\O'Brien.jpg";
        SaveSetting("Defaults", "HomePage", key);
        const QStringList entriesBefore = entries();
        const QStringList viewsBefore = views();
        QVERIFY(runInterrupted(stop, [&](PictureFiles &f) {
            QString error, newKey;
            return move ? f.movePicture(key, "Beach", &newKey, &error) : f.deletePicture(key, &error);
        }));
        QCOMPARE(files().recoverSetAside(), lines);
        QCOMPARE(GetSetting("Defaults", "HomePage"), done && move ? QStringLiteral("Beach\\O'Brien.jpg") : key);
        // Nothing is left aside, and every key the database names has its file.
        for (const char *folder : {"Favourites", "Beach", "Fav"}) {
            for (const QString &name : filesIn(folder))
                QVERIFY2(!name.startsWith('.'), qPrintable(name));
        }
        QCOMPARE(namedButMissing(), QStringList());
        if (!done) {
            QCOMPARE(entries(), entriesBefore);
            QCOMPARE(views(), viewsBefore);
            QCOMPARE(filesIn("Favourites"), (QStringList{"Cross.jpg", "O'Brien.jpg"}));
            QCOMPARE(filesIn("Beach"), QStringList());
        } else if (move) {
            QCOMPARE(entries(), (QStringList{"A:3:Beach\\O'Brien.jpg", "B:3:Beach\\O'Brien.jpg",
                                             "C:2:Favourites\\Cross.jpg"}));
            QCOMPARE(views(), (QStringList{"2:Favourites\\Cross.jpg", "3:Beach\\O'Brien.jpg", "4:Fav\\Sea.jpg"}));
            QCOMPARE(filesIn("Beach"), QStringList{"O'Brien.jpg"});
            QCOMPARE(filesIn("Favourites"), QStringList{"Cross.jpg"});
        } else {
            QCOMPARE(entries(), (QStringList{"A:1:", "B:1:", "C:2:Favourites\\Cross.jpg"}));
            QCOMPARE(views(), (QStringList{"2:Favourites\\Cross.jpg", "4:Fav\\Sea.jpg"}));
            QCOMPARE(filesIn("Favourites"), QStringList{"Cross.jpg"});
        }
        // A second start finds nothing more to do.
        QCOMPARE(files().recoverSetAside(), QStringList());
    }

    // Files set aside that the database no longer explains: a moved file
    // nothing names ends in its destination unless the name is taken there;
    // a deleted one is removed; names of another form are left alone; a
    // database that cannot be read leaves everything aside.
    void recoveryOfUnnamedFiles()
    {
        const QString id(32, 'a');
        auto aside = [&](const QString &folder, const QString &name) {
            makeJpeg(pictures() + '/' + folder + '/' + name, {8, 8}, Qt::red);
        };
        aside("Beach", ".moving-" + id + "-Lone.jpg");
        aside("Fav", ".moving-" + id + "-Sea.jpg"); // Fav\Sea.jpg is there
        aside("Fav", ".deleting-" + id + "-Old.jpg");
        aside("Fav", ".deleting-short-Old.jpg");
        aside("Fav", ".hidden.jpg");
        QCOMPARE(files().recoverSetAside(),
                 (QStringList{"Finished moving the picture Beach\\Lone.jpg, left by a Move Picture that did not "
                              "finish",
                              "Removed the picture Fav\\Old.jpg, deleted by a Delete Picture that did not finish",
                              "Left " + QDir::toNativeSeparators(pictures() + "/Fav/.moving-" + id + "-Sea.jpg")
                                  + " aside: a file of that name is there"}));
        QCOMPARE(filesIn("Beach"), QStringList{"Lone.jpg"});
        QCOMPARE(filesIn("Fav"), (QStringList{".deleting-short-Old.jpg", ".hidden.jpg", ".moving-" + id + "-Sea.jpg",
                                              "Sea.jpg"}));

        // The database cannot be read: nothing is removed.
        aside("Fav", ".deleting-" + id + "-Gone.jpg");
        m_db->close();
        const QStringList lines = files().recoverSetAside();
        QCOMPARE(lines.size(), 2);
        for (const QString &l : lines)
            QVERIFY2(l.startsWith("Left ") && l.contains("the database could not be read"), qPrintable(l));
        QVERIFY(filesIn("Fav").contains(".deleting-" + id + "-Gone.jpg"));
    }

    void thumbnails()
    {
        Thumbnails::clearCache();
        const QString path = pictures() + "/Favourites/Cross.jpg";
        const Thumbnail t = Thumbnails::make(path, Qt::white);
        QCOMPARE(t.image.size(), QSize(200, 150));
        QCOMPARE(t.pictureSize, QSize(320, 240));
        // Drawn one pixel in from the left, over the background.
        QCOMPARE(QColor(t.image.pixel(0, 75)), QColor(Qt::white));
        QVERIFY(qBlue(t.image.pixel(100, 75)) > 200);
        // Kept while the file keeps its time: a new file of another time is
        // read again.
        makeJpeg(path, {800, 600}, Qt::red);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        const Thumbnail again = Thumbnails::make(path, Qt::white);
        QCOMPARE(again.pictureSize, QSize(800, 600));
        QVERIFY(qRed(again.image.pixel(100, 75)) > 200);
        // A file that is no picture keeps its place with an empty image.
        QFile bad(pictures() + "/Favourites/Broken.jpg");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        QVERIFY(Thumbnails::make(bad.fileName()).image.isNull());
        QVERIFY(Thumbnails::hasPictureExtension("a\\b.JpG"));
        QVERIFY(!Thumbnails::hasPictureExtension("a\\b.jpeg"));
        QVERIFY(!Thumbnails::hasPictureExtension("a\\b.png"));
    }
};

QTEST_MAIN(TstPictureFiles)
#include "tst_picturefiles.moc"
