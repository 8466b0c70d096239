// Picture keys as paths, the program folders and the first run's move of
// loose pictures into Favourites.
#include "core/appstate.h"
#include "core/module1.h"
#include "core/programfolders.h"
#include "pictures/copytofavourites.h"
#include "pictures/picturepath.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(content);
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TstPictureFolders : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString program() const { return m_dir->path(); }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void programFoldersAreMadeOnce()
    {
        QVERIFY(CreateProgramFolders(program()));
        QVERIFY(QFileInfo(program() + "/Pictures/Favourites").isDir());
        QVERIFY(QFileInfo(program() + "/PowerPoint").isDir());
        touch(program() + "/Pictures/Favourites/Cross.jpg");
        QVERIFY(CreateProgramFolders(program()));
        QVERIFY(QFile::exists(program() + "/Pictures/Favourites/Cross.jpg"));

        // Folders that exist in another letter case are used, not doubled.
        QTemporaryDir other;
        QVERIFY(QDir(other.path()).mkpath("pictures/FAVOURITES"));
        QVERIFY(CreateProgramFolders(other.path()));
        QCOMPARE(QDir(other.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"PowerPoint", "pictures"}));
        QCOMPARE(QDir(other.path() + "/pictures").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"FAVOURITES"});
    }

    void loosePicturesMoveOnTheFirstRunOnly()
    {
        QVERIFY(CreateProgramFolders(program()));
        touch(program() + "/Pictures/Dove.gif");
        appState().firstRun = false;
        QVERIFY(!MoveLoosePicturesOnFirstRun(program()));
        QVERIFY(QFile::exists(program() + "/Pictures/Dove.gif"));
        appState().firstRun = true;
        QVERIFY(MoveLoosePicturesOnFirstRun(program()));
        QVERIFY(!appState().firstRun);
        QVERIFY(QFile::exists(program() + "/Pictures/Favourites/Dove.gif"));
    }

    void keysResolveWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path"); // relative to the program folder; empty: none
        QTest::newRow("as on disk") << "Favourites\\Cross.jpg" << "Pictures/Favourites/Cross.jpg";
        QTest::newRow("other case") << "FAVOURITES\\cross.JPG" << "Pictures/Favourites/Cross.jpg";
        QTest::newRow("folder with blanks") << "easter Sunday\\Tomb.gif" << "Pictures/Easter Sunday/Tomb.gif";
        QTest::newRow("exact match preferred") << "Favourites\\twin.jpg" << "Pictures/Favourites/twin.jpg";
        QTest::newRow("exact match preferred 2") << "Favourites\\Twin.jpg" << "Pictures/Favourites/Twin.jpg";
        QTest::newRow("missing file") << "Favourites\\Gone.jpg" << "";
        QTest::newRow("a folder is no file") << "Favourites\\Sub" << "";
        QTest::newRow("hidden file") << "Favourites\\.Secret.jpg" << "";
        QTest::newRow("no backslash") << "Cross.jpg" << "";
        QTest::newRow("slash instead") << "Favourites/Cross.jpg" << "";
        QTest::newRow("parent folder") << "..\\outside.jpg" << "";
        QTest::newRow("parent in the file") << "Favourites\\..\\..\\outside.jpg" << "";
        QTest::newRow("absolute path") << "\\outside.jpg" << "";
        QTest::newRow("slash in the file") << "Favourites\\../../outside.jpg" << "";
        QTest::newRow("empty") << "" << "";
    }
    void keysResolveWithoutRegardToCase()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QVERIFY(QDir(program()).mkpath("Pictures/Favourites/Sub"));
        QVERIFY(QDir(program()).mkpath("Pictures/Easter Sunday"));
        touch(program() + "/Pictures/Favourites/Cross.jpg");
        touch(program() + "/Pictures/Favourites/twin.jpg");
        touch(program() + "/Pictures/Favourites/Twin.jpg");
        touch(program() + "/Pictures/Favourites/.Secret.jpg");
        touch(program() + "/Pictures/Easter Sunday/Tomb.gif");
        touch(program() + "/outside.jpg");
        touch(program() + "/Pictures/outside.jpg");
        const QString resolved = PicturePath::resolve(program(), key);
        QCOMPARE(resolved, path.isEmpty() ? QString() : QDir(program()).filePath(path));
    }

    void favouritesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("moved");
        QTest::newRow("29 characters stay") << "Our church building at su.jpg" << "Our church building at su.jpg";
        QTest::newRow("33 characters") << "Our church building at sunset.jpg" << "Our church building at su.jpg";
        QTest::newRow("exactly 30") << "abcdefghijklmnopqrstuvwxyz.jpg" << "abcdefghijklmnopqrstuvwxy.jpg";
        QTest::newRow("jpeg keeps its dot") << "Our church building at sunset.jpeg" << "Our church building at s.jpeg";
        QTest::newRow("JPEG keeps its dot") << "Our church building at sunset.JPEG" << "Our church building at s.JPEG";
    }
    void favouritesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, moved);
        QCOMPARE(FavouritesName(name), moved);
        QVERIFY(FavouritesName(name).size() <= 29);
    }

    void looseFilesMoveIntoFavourites()
    {
        QVERIFY(CreateProgramFolders(program()));
        const QString pictures = program() + "/Pictures";
        touch(pictures + "/Our church building at sunset.jpg", "sunset");
        touch(pictures + "/Our church building at sunset.jpeg", "sunset jpeg");
        touch(pictures + "/Dove.gif", "new dove");
        touch(pictures + "/Lamb.bmp", "lamb");
        touch(pictures + "/.hidden.jpg");
        QVERIFY(QDir(pictures).mkpath("Easter"));
        touch(pictures + "/Easter/Tomb.jpg");
        // Favourites holds a dove already, in another letter case.
        touch(pictures + "/Favourites/dove.GIF", "old dove");

        MsgBoxRecorder recorder;
        CopyToFavourites(program());

        QCOMPARE(recorder.texts(), QStringList{
            "File Dove.gif not transfered to Favourites folder because of file name conflict."});
        QCOMPARE(recorder.boxes[0].icon, MsgIcon::Information);
        QCOMPARE(filesIn(pictures), (QStringList{".hidden.jpg", "Dove.gif"}));
        QCOMPARE(filesIn(pictures + "/Favourites"),
                 (QStringList{"Lamb.bmp", "Our church building at s.jpeg",
                              "Our church building at su.jpg", "dove.GIF"}));
        QFile old(pictures + "/Favourites/dove.GIF");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old dove"));
        QCOMPARE(filesIn(pictures + "/Easter"), QStringList{"Tomb.jpg"});
    }

    void sameNameInFavouritesIsNotReplaced()
    {
        QVERIFY(CreateProgramFolders(program()));
        touch(program() + "/Pictures/Cross.jpg", "new");
        touch(program() + "/Pictures/Favourites/Cross.jpg", "old");
        MsgBoxRecorder recorder;
        CopyToFavourites(program());
        QCOMPARE(recorder.boxes.size(), 1);
        QFile f(program() + "/Pictures/Favourites/Cross.jpg");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        QVERIFY(QFile::exists(program() + "/Pictures/Cross.jpg"));
    }
};

QTEST_MAIN(TstPictureFolders)
#include "tst_picturefolders.moc"
