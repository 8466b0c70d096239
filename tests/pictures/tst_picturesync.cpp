// The start-up synchronisation of the picture folders with the Views table
// on a program folder and entry database built by each test.
#include "common/fixtures.h"
#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/picturesync.h"
#include "pictures/viewregions.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "settings/displaysettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ViewRow
{
    int view;
    QVariant picture;
    QVariant height, width, top, left;
    int justify = 2;
    int font = 0;
};

} // namespace

class TstPictureSync : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QTemporaryDir> m_dir;
    std::shared_ptr<jet::Database> m_db;

    QString program() const { return m_dir->path(); }
    QString pictures() const { return program() + "/Pictures"; }
    QString databasePath() const { return program() + "/test.sdb"; }

    void touch(const QString &relative, const QByteArray &content = "picture")
    {
        const QString path = pictures() + '/' + relative;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        f.write(content);
    }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(pictures() + '/' + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Rows are added before the database is opened for the pass.
    void addView(const ViewRow &r)
    {
        QVERIFY(fixtures::exec(databasePath(),
                               "Insert into Views (View, Picture, Height, Width, Top, \"Left\", "
                               "Justify, Font) values (?, ?, ?, ?, ?, ?, ?, ?)",
                               {r.view, r.picture, r.height, r.width, r.top, r.left, r.justify,
                                r.font}));
    }

    void addEntry(const QString &title, int view, const QString &picture)
    {
        QVERIFY(fixtures::insertRow(databasePath(), "Chorus",
                                    {{"Title", title}, {"View", view}, {"picturefile", picture}})
                > 0);
    }

    // Views as "View:Picture:Height,Width,Top,Left:Justify:Font" in View order.
    QStringList views()
    {
        QStringList out;
        const jet::Recordset rs = m_db->openRecordset(
            "Select View, Picture, Height, Width, Top, \"Left\", Justify, Font from Views "
            "order by View", {}, jet::Database::Snapshot);
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList values;
            for (int c : {2, 3, 4, 5})
                values << rs.valueAt(i, c).toString();
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs.valueAt(i, 0).toString(),
                            rs.valueAt(i, 1).isNull() ? QStringLiteral("Null") : rs.valueAt(i, 1).toString(),
                            values.join(','), rs.valueAt(i, 6).toString(), rs.valueAt(i, 7).toString());
        }
        return out;
    }

    // Entries as "Title:View:picturefile" by title.
    QStringList entries()
    {
        QStringList out;
        const jet::Recordset rs = m_db->openRecordset(
            "Select Title, View, picturefile from Chorus order by Title", {}, jet::Database::Snapshot);
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.valueAt(i, 0).toString() + ':' + rs.valueAt(i, 1).toString() + ':'
                       + rs.valueAt(i, 2).toString();
        return out;
    }

    // Opens the database as the program does (once) and runs the pass.
    PictureSync::Result sync(std::function<void(int)> progress = {})
    {
        if (!m_db)
            m_db = jet::Workspace::defaultWorkspace().openDatabase(databasePath(), true, false);
        PictureSync pass(m_db, program());
        pass.progress = std::move(progress);
        return pass.run();
    }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(program()).mkpath("Pictures/Favourites"));
        QVERIFY(fixtures::createEntryDatabase(databasePath()));
        screenGeometry().screenW = 12000;
        screenGeometry().screenH = 9000;
        displaySettings().defForeColour = 255;
        appState().formLoading = false;
        appState().databasePath = databasePath();
    }

    void cleanup()
    {
        if (m_db)
            m_db->close();
        m_db.reset();
    }

    void emptyTableGivesTheFirstPictureView1()
    {
        touch("Favourites/Cross.jpeg", "cross");
        appState().formLoading = true;
        QList<int> shown;
        const PictureSync::Result r = sync([&shown](int value) { shown << value; });
        appState().formLoading = false;

        QVERIFY(r.ok);
        QVERIFY(!r.longName);
        QCOMPARE(shown, (QList<int>{81, 84, 86, 88, 90}));
        QCOMPARE(appState().startupStage, 49.0f);
        QCOMPARE(filesIn("Favourites"), QStringList{"Cross.jpg"});
        QCOMPARE(views(), QStringList{"1:Favourites\\Cross.jpg:83,90,5,5:2:255"});
        QCOMPARE(viewRegions().width, (QVector<int>{0, 10800}));
        QCOMPARE(viewRegions().height, (QVector<int>{0, 7470}));
        QCOMPARE(viewRegions().left, (QVector<int>{0, 600}));
        QCOMPARE(viewRegions().top, (QVector<int>{0, 450}));
        QCOMPARE(viewRegions().justify, (QVector<short>{0, 2}));
        QCOMPARE(viewRegions().fontColour, (QVector<int>{0, 255}));

        // The next start finds everything in place and changes nothing.
        QVERIFY(sync().ok);
        QCOMPARE(views(), QStringList{"1:Favourites\\Cross.jpg:83,90,5,5:2:255"});
        QCOMPARE(viewRegions().width, (QVector<int>{0, 10800}));
    }

    // A view number outside 0 to 32767 names no region: its row is left out
    // (and counted for one warning), it never sizes the set, and the
    // pass goes on with the other rows.
    void viewsOutsideTheRangeAreLeftOut_data()
    {
        QTest::addColumn<QList<qint64>>("bad");
        QTest::newRow("largest 32-bit") << QList<qint64>{2147483647};
        QTest::newRow("past 32 bits") << QList<qint64>{4294967296LL};
        QTest::newRow("negative") << QList<qint64>{-3};
        QTest::newRow("just past 16 bits") << QList<qint64>{32768};
    }
    void viewsOutsideTheRangeAreLeftOut()
    {
        QFETCH(QList<qint64>, bad);
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({4, QVariant(), 50, 50, 10, 10});
        // (The fixture reports a negative row id as a failure: the rows
        // are counted by the pass instead.)
        for (const qint64 v : bad)
            fixtures::exec(databasePath(),
                           "Insert into Views (View, Picture, Height, Width, Top, \"Left\", Justify, Font) "
                           "values (?, Null, 10, 10, 10, 10, 2, 0)",
                           {v});
        const PictureSync::Result r = sync();
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.badViews, bad.size());
        QCOMPARE(viewRegions().left.size(), 5);
        QCOMPARE(viewRegions().width[4], 6000);
        QCOMPARE(viewRegions().width[1], 10800);

        MsgBoxRecorder boxes;
        ShowBadViewWarning(r);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, BadViewWarningText(int(bad.size())));
        QCOMPARE(boxes.boxes[0].icon, MsgIcon::Exclamation);
        // No warning for a table without such rows.
        ShowBadViewWarning(PictureSync::Result());
        QCOMPARE(boxes.boxes.size(), 1);
    }

    void newPicturesTakeTheFirstFreeViews()
    {
        touch("Favourites/Two.jpg");
        touch("Favourites/Three.jpg");
        touch("Favourites/Five.jpg");
        touch("Favourites/A new one.jpg");
        touch("Favourites/B new one.gif");
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({2, "Favourites\\Two.jpg", 50, 50, 10, 10, 0, 99});
        addView({3, "Favourites\\Three.jpg", 50, 50, 10, 10});
        addView({5, "Favourites\\Five.jpg", 50, 50, 10, 10});
        QVERIFY(sync().ok);
        const QStringList v = views();
        QCOMPARE(v.size(), 6);
        QCOMPARE(v[3], "4:Favourites\\A new one.jpg:83,90,5,5:2:255");
        QCOMPARE(v[5], "6:Favourites\\B new one.gif:83,90,5,5:2:255");
        QCOMPARE(viewRegions().width.size(), 7);
        QCOMPARE(viewRegions().width[6], 10800);
        QCOMPARE(viewRegions().width[2], 6000);
        QCOMPARE(viewRegions().top[2], 900);
        QCOMPARE(viewRegions().justify[2], short(0));
        QCOMPARE(viewRegions().fontColour[2], 99);
    }

    void regionsAreClamped_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("stored"); // Height,Width,Top,Left
        QTest::addColumn<QString>("after");
        QTest::newRow("view 1 too big") << 1 << "95,95,90,3" << "83,90,5,5";
        QTest::newRow("view 1 left past 80") << 1 << "95,95,2,85" << "83,90,5,5";
        QTest::newRow("view 1 in bounds") << 1 << "83,90,80,80" << "83,90,80,80";
        QTest::newRow("picture view top 85 stays") << 2 << "50,50,85,85" << "50,50,85,85";
        QTest::newRow("picture view top 3") << 2 << "50,50,3,7" << "50,50,5,7";
        QTest::newRow("picture view height 90") << 2 << "90,91,10,4" << "83,90,10,5";
    }
    void regionsAreClamped()
    {
        QFETCH(int, view);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        const QStringList n = stored.split(',');
        touch("Favourites/Sky.jpg");
        addView({view, "Favourites\\Sky.jpg", n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()});
        QVERIFY(sync().ok);
        QCOMPARE(views(), QStringList{QStringLiteral("%1:Favourites\\Sky.jpg:%2:2:0").arg(view).arg(after)});
    }

    void defaultRegionIsClampedOnlyAsTheFirstRow()
    {
        // Stored as view 1 but the table's first row is view 0: left alone.
        addView({0, QVariant(), 50, 50, 10, 10});
        addView({1, QVariant(), 95, 95, 90, 3});
        QVERIFY(sync().ok);
        QCOMPARE(views(), (QStringList{"0:Null:50,50,10,10:2:0", "1:Null:95,95,90,3:2:0"}));
    }

    void goneRowsAreDroppedAndTheirEntriesReset()
    {
        touch("Favourites/Kept.jpg");
        addView({1, "Favourites\\Default.jpg", 83, 90, 5, 5}); // file gone: row stays
        addView({2, "Favourites\\Kept.jpg", 50, 50, 10, 10});
        addView({3, "Favourites\\Gone.jpg", 50, 50, 10, 10});
        addView({4, "Easter\\Gone too.jpg", 50, 50, 10, 10});
        addEntry("Amazing Grace", 3, "Favourites\\Gone.jpg");
        addEntry("Be Thou My Vision", 2, "Favourites\\Kept.jpg");
        addEntry("Come Thou Fount", 1, "Favourites\\Default.jpg");
        addEntry("Doxology", 4, "Easter\\Gone too.jpg");
        QVERIFY(sync().ok);
        QCOMPARE(views(), (QStringList{"1:Favourites\\Default.jpg:83,90,5,5:2:0",
                                       "2:Favourites\\Kept.jpg:50,50,10,10:2:0"}));
        QCOMPARE(entries(), (QStringList{"Amazing Grace:1:", "Be Thou My Vision:2:Favourites\\Kept.jpg",
                                         "Come Thou Fount:1:", "Doxology:1:"}));
        QCOMPARE(viewRegions().width.size(), 5); // allocated from the highest view at the start
        QCOMPARE(viewRegions().width[3], 0);
        QCOMPARE(viewRegions().width[4], 0);
    }

    void keysMatchFilesWithoutRegardToCase()
    {
        touch("Favourites/Cross.jpg");
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({2, "FAVOURITES\\cross.JPG", 50, 50, 10, 10});
        addEntry("Amazing Grace", 2, "FAVOURITES\\cross.JPG");
        QVERIFY(sync().ok);
        QCOMPARE(views(), (QStringList{"1:Null:83,90,5,5:2:0", "2:FAVOURITES\\cross.JPG:50,50,10,10:2:0"}));
        QCOMPARE(entries(), QStringList{"Amazing Grace:2:FAVOURITES\\cross.JPG"});
    }

    void progressIsShownOnlyWhileTheFormLoads()
    {
        QList<int> shown;
        QVERIFY(sync([&shown](int value) { shown << value; }).ok);
        QVERIFY(shown.isEmpty());
        QCOMPARE(appState().startupStage, 49.0f);
    }

    void theFolderNameIsFoundInAnyCase()
    {
        QVERIFY(QDir(program()).rename("Pictures", "pictures"));
        QVERIFY(QFile(program() + "/pictures/Favourites/x").open(QIODevice::WriteOnly));
        QVERIFY(QFile::rename(program() + "/pictures/Favourites/x", program() + "/pictures/Favourites/Dove.gif"));
        QVERIFY(sync().ok);
        QCOMPARE(views(), QStringList{"1:Favourites\\Dove.gif:83,90,5,5:2:255"});
    }

    void namesAreMadeFitForKeys()
    {
        touch("Favourites/It's Easter.jpg");
        touch("Children's Choir/Sunday.bmp");
        touch("Favourites/Lake.JPEG");
        touch("Favourites/Sunset.JPG");
        touch("Favourites/Notes.txt");
        touch("Loose.jpg");                        // directly in Pictures
        touch("Favourites/Deeper/Hidden away.jpg"); // in a sub-folder of a collection
        touch("Favourites/.Secret.jpg");
        QVERIFY(sync().ok);
        QCOMPARE(QDir(pictures()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Children`s Choir", "Favourites"}));
        QCOMPARE(filesIn("Favourites"),
                 (QStringList{".Secret.jpg", "It`s Easter.jpg", "Lake.JPg", "Notes.txt", "Sunset.JPG"}));
        QCOMPARE(views(), (QStringList{"1:Children`s Choir\\Sunday.bmp:83,90,5,5:2:255",
                                       "2:Favourites\\It`s Easter.jpg:83,90,5,5:2:255",
                                       "3:Favourites\\Lake.JPg:83,90,5,5:2:255",
                                       "4:Favourites\\Sunset.JPG:83,90,5,5:2:255"}));
    }

    // A folder or file the pass renames keeps its pictures: the stored
    // keys follow the new name in the entries and in Views (the view and
    // its region stay), no new row is made, and the pass says what it
    // renamed. A second start changes nothing more.
    void renamedNamesKeepTheirPictures_data()
    {
        QTest::addColumn<QString>("onDisk");   // as the file manager left it
        QTest::addColumn<QString>("stored");   // the key the program stored
        QTest::addColumn<QString>("key");      // the key after the pass
        QTest::addColumn<QString>("renamed");
        QTest::newRow("folder with an apostrophe")
            << "O'Brien/photo2.jpg" << "O'Brien\\photo2.jpg" << "O`Brien\\photo2.jpg" << "O'Brien -> O`Brien";
        QTest::newRow("stored in another letter case")
            << "O'Brien/photo2.jpg" << "o'brien\\Photo2.jpg" << "O`Brien\\Photo2.jpg" << "O'Brien -> O`Brien";
        QTest::newRow("file with an apostrophe") << "Favourites/It's Easter.jpg" << "Favourites\\It's Easter.jpg"
                                                 << "Favourites\\It`s Easter.jpg"
                                                 << "Favourites\\It's Easter.jpg -> Favourites\\It`s Easter.jpg";
        QTest::newRow("jpeg") << "Favourites/Cross.jpeg" << "Favourites\\Cross.jpeg" << "Favourites\\Cross.jpg"
                              << "Favourites\\Cross.jpeg -> Favourites\\Cross.jpg";
    }
    void renamedNamesKeepTheirPictures()
    {
        QFETCH(QString, onDisk);
        QFETCH(QString, stored);
        QFETCH(QString, key);
        QFETCH(QString, renamed);
        touch(onDisk);
        touch("Favourites/Dove.gif");
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({2, "Favourites\\Dove.gif", 50, 60, 20, 10});
        addView({3, stored, 40, 30, 25, 15, 4, 65280});
        addEntry("Amazing Grace", 3, stored);
        addEntry("Be Still", 3, stored);
        addEntry("Dove", 2, "Favourites\\Dove.gif");
        const PictureSync::Result r = sync();
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.renamed, QStringList{renamed});
        QVERIFY(r.keysRewritten);
        QCOMPARE(views(), (QStringList{"1:Null:83,90,5,5:2:0", "2:Favourites\\Dove.gif:50,60,20,10:2:0",
                                       "3:" + key + ":40,30,25,15:4:65280"}));
        QCOMPARE(entries(), (QStringList{"Amazing Grace:3:" + key, "Be Still:3:" + key, "Dove:2:Favourites\\Dove.gif"}));
        // The regions are those of the rows.
        QCOMPARE(viewRegions().width.value(3), 3600);
        QCOMPARE(viewRegions().top.value(3), 2250);
        QVERIFY(RenamedNoticeText(r.renamed).endsWith("\r\n" + renamed));

        const PictureSync::Result again = sync();
        QVERIFY(again.ok);
        QVERIFY(again.renamed.isEmpty());
        QVERIFY(!again.keysRewritten);
        QCOMPARE(entries(), (QStringList{"Amazing Grace:3:" + key, "Be Still:3:" + key, "Dove:2:Favourites\\Dove.gif"}));
    }

    void hiddenPictureFilesCountAsGone()
    {
        touch("Favourites/.Secret.jpg");
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({2, "Favourites\\.Secret.jpg", 50, 50, 10, 10});
        QVERIFY(sync().ok);
        QCOMPARE(views(), QStringList{"1:Null:83,90,5,5:2:0"});
    }

    void renameClashSkipsOnlyThatFile()
    {
        touch("Favourites/Cross.jpeg", "new cross");
        touch("Favourites/Cross.jpg", "old cross");
        touch("Favourites/O'Brien.jpg", "new");
        touch("Favourites/O`brien.JPG", "old");
        touch("Favourites/Lake.JPEG", "lake");
        touch("Favourites/lake.jpg", "old lake");
        touch("Folk's/Song.jpg", "folk");
        touch("FOLK`S/Other.jpg", "other");
        appState().databasePath = "/somewhere/VezurEZ3.sdb";
        MsgBoxRecorder recorder;
        const PictureSync::Result r = sync();
        QVERIFY(r.ok);
        QCOMPARE(appState().databasePath, QStringLiteral("/somewhere/VezurEZ3.sdb"));
        QVERIFY(recorder.boxes.isEmpty());
        // Nothing was overwritten and the clashing names were left as they were.
        QCOMPARE(filesIn("Favourites"), (QStringList{"Cross.jpeg", "Cross.jpg", "Lake.JPEG", "O'Brien.jpg",
                                                     "O`brien.JPG", "lake.jpg"}));
        QFile old(pictures() + "/Favourites/Cross.jpg");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old cross"));
        QVERIFY(QFileInfo::exists(pictures() + "/Folk's/Song.jpg"));
        // The other files are synchronised as usual.
        QCOMPARE(views(), (QStringList{"1:FOLK`S\\Other.jpg:83,90,5,5:2:255",
                                       "2:Favourites\\Cross.jpg:83,90,5,5:2:255",
                                       "3:Favourites\\O`brien.JPG:83,90,5,5:2:255",
                                       "4:Favourites\\lake.jpg:83,90,5,5:2:255"}));
    }

    void longKeysAreLeftOutAndNamedInTheWarning()
    {
        // "Favourites\" is 11 characters: a file name of 29 fits, 30 does not.
        const QString fits = QString(25, 'a') + ".jpg";
        const QString tooLong = QString(26, 'b') + ".jpg";
        touch("Favourites/" + fits);
        touch("Favourites/" + tooLong);
        touch("Beach/" + QString(40, 'c') + ".jpg");
        touch("Mountains/" + QString(40, 'd') + ".txt"); // not a picture, still too long
        touch("Mountains/" + QString(30, 'e') + ".jpg"); // 10 + 34 = 44
        const PictureSync::Result r = sync();
        QVERIFY(r.ok);
        QVERIFY(r.longName);
        QCOMPARE(r.longNameFolder, QStringLiteral("Mountains"));
        QCOMPARE(views(), QStringList{"1:Favourites\\" + fits + ":83,90,5,5:2:255"});
        QCOMPARE(filesIn("Favourites"), (QStringList{fits, tooLong}));

        const QString text = LongNameWarningText(r.longNameFolder);
        QCOMPARE(text, QStringLiteral("Some file(s) in the 'Pictures\\Mountains' folder have a name with "
                                      "too many characters,\r\n(30 chars. max (including extension) for "
                                      "'Mountains' folder), and have not been loaded."));
        MsgBoxRecorder recorder;
        ShowLongNameWarning(r);
        ShowLongNameWarning(PictureSync::Result());
        QCOMPARE(recorder.texts(), QStringList{text});
        QCOMPARE(recorder.boxes[0].icon, MsgIcon::Exclamation);
    }

    void regionsAreRoundedHalfToEven()
    {
        screenGeometry().screenW = 15360;
        screenGeometry().screenH = 100;
        touch("Favourites/A.jpg");
        touch("Favourites/B.jpg");
        addView({1, QVariant(), 83, 90, 5, 5});
        addView({2, "Favourites\\A.jpg", 2.5, 90, 5.5, 5});
        addView({3, "Favourites\\B.jpg", 3.5, 45.5, 6.5, 7.25});
        QVERIFY(sync().ok);
        QCOMPARE(viewRegions().width[1], 13824);
        QCOMPARE(viewRegions().left[1], 768);
        QCOMPARE(viewRegions().height[2], 2);  // 2.5 twips
        QCOMPARE(viewRegions().height[3], 4);  // 3.5 twips
        QCOMPARE(viewRegions().top[2], 6);     // 5.5 twips
        QCOMPARE(viewRegions().top[3], 6);     // 6.5 twips
        QCOMPARE(viewRegions().width[3], 6989); // 6988.8
        QCOMPARE(viewRegions().left[3], 1114);  // 1113.6
    }

    void databaseFailuresAreReported()
    {
        touch("Favourites/Sky.jpg");
        addView({1, QVariant(), QVariant(), 90, 5, 5});
        appState().databasePath = "/somewhere/VezurEZ3.sdb";
        PictureSync::Result r = sync();
        QVERIFY(!r.ok);
        QCOMPARE(r.errorNumber, 94);
        QCOMPARE(appState().startupStage, 48.0f);

        m_db->execute("Drop table Views");
        r = sync();
        QVERIFY(!r.ok);
        QCOMPARE(r.errorNumber, int(jet::ErrorNumber::TableNotFound));
        QCOMPARE(appState().startupStage, 35.0f);
        QCOMPARE(appState().databasePath, QStringLiteral("/somewhere/VezurEZ3.sdb"));
    }
};

QTEST_MAIN(TstPictureSync)
#include "tst_picturesync.moc"
