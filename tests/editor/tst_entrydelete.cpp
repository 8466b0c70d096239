// Deleting entries on the main window: one entry, the whole list after
// the second question, in plan mode, a refusal that must leave every row,
// and the guard on the slide-picture folder removed with a presentation.
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/listprobe.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "plan/planstate.h"
#include "presentation/slidefiles.h"
#include "editor/entrydelete.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "settings/displaysettings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

class TstEntryDelete : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fx;

    QMap<QString, qint64> m_refs;

    QString path(const QString &relative) const { return fx->folder.filePath(relative); }

    // Five entries: three of them planned, two with categories, one a
    // presentation with its slide folder. `extraSql` runs on the file
    // before the window opens it.
    void openFixture(const QStringList &extraSql = {})
    {
        QVERIFY(fx->ready());
        const QString db = fx->dbPath();
        QDir(fx->folder.path()).mkpath(QStringLiteral("PowerPoint"));
        // Delta's presentation with its picture already made.
        QDir(fx->folder.path()).mkpath(QStringLiteral("Slides/Delta.ppt"));
        QVERIFY(touch(path(QStringLiteral("Slides/Delta.ppt/slide1.jpg"))));
        QVERIFY(touch(path(QStringLiteral("PowerPoint/Delta.ppt"))));
        QVERIFY(touch(path(QStringLiteral("KJV.bdb"))));
        m_refs.clear();
        for (const char *title : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}) {
            QVariantMap row{{"Title", title}, {"TitleX", title}, {"Author", ""}, {"Verse1", "Text"},
                            {"Sequence", "1"}, {"BibleRef", 0}};
            if (QLatin1String(title) == QLatin1String("Delta")) {
                row.insert(QStringLiteral("PowerPointFile"), QStringLiteral("Delta.ppt"));
                row.insert(QStringLiteral("PPdate"), SlideFiles::fileDate(path(QStringLiteral("PowerPoint/Delta.ppt"))));
            }
            m_refs[QString::fromLatin1(title)] = fixtures::insertRow(db, QStringLiteral("Chorus"), row);
            QVERIFY(m_refs[QString::fromLatin1(title)] > 0);
        }
        int n = 0;
        for (const char *title : {"Alpha", "Bravo", "Echo"})
            QVERIFY(fixtures::insertRow(db, QStringLiteral("Plan"),
                                        {{"Ref", m_refs[QString::fromLatin1(title)]}, {"PlanNumber", ++n},
                                         {"PlanName", "Sunday"}})
                    > 0);
        for (const auto &[title, cat] : {std::pair{"Alpha", "Praise"}, {"Bravo", "Praise"}, {"Bravo", "Easter"}})
            QVERIFY(fixtures::insertRow(db, QStringLiteral("CatList"),
                                        {{"Ref", m_refs[QString::fromLatin1(title)]}, {"Cat", cat}})
                    > 0);
        for (const QString &sql : extraSql)
            QVERIFY2(fixtures::exec(db, sql), qPrintable(sql));
        QVERIFY(fx->bringUp());
        fx->m->SSTab1->setCurrentIndex(0);
        fx->m->entryListPanel()->cmdShowAll_Click();
    }

    static QStringList column(const QString &sql) { return listprobe::stored(sql); }
    QStringList titles() const { return column(QStringLiteral("Select Title from Chorus order by Title")); }
    QStringList plan() const
    {
        return column(QStringLiteral("Select C.Title || '=' || cast(P.PlanNumber as integer) from Plan P join Chorus C on "
                                     "C.Ref = P.Ref order by P.PlanNumber"));
    }
    QStringList catRefs() const
    {
        return column(QStringLiteral("Select Ref || ':' || Cat from CatList order by CatOrder"));
    }
    QString ref(const char *title) const { return QString::number(m_refs.value(QString::fromLatin1(title))); }

private slots:
    void init()
    {
        // A settings store, program folder and entry database of the case's own.
        fx = std::make_unique<MainWindowFixture>(MainWindowFixture::Entries::Own);
    }
    void cleanup()
    {
        fx->tearDown();
        displaySettings().applyToAll = false;
    }

    // One entry, with and without the second question; No deletes nothing
    // but still marks the filter lists stale.
    void deleteOne_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("applyToAll");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes") << true << false;
        QTest::newRow("yes, then no to the rest") << true << true;
    }
    void deleteOne()
    {
        QFETCH(bool, yes);
        QFETCH(bool, applyToAll);
        openFixture();
        displaySettings().applyToAll = applyToAll;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Bravo")));
        fx->boxes->queueAnswer(yes ? MsgResult::Yes : MsgResult::No);
        fx->boxes->queueAnswer(MsgResult::No);
        fx->m->editorPanel()->mnuDeleteSong_Click();
        QCOMPARE(fx->boxes->boxes.value(0).text, QStringLiteral("Are you sure you want to delete this song?"));
        QCOMPARE(fx->boxes->boxes.value(0).defaultButton, 2);
        QCOMPARE(GetSetting(QStringLiteral("Filter"), QStringLiteral("Update"), QString()), QStringLiteral("Yes"));
        if (!yes) {
            QCOMPARE(fx->boxes->boxes.size(), 1);
            QCOMPARE(titles().size(), 5);
            QCOMPARE(plan().size(), 3);
            QVERIFY(!planpanel::timer2(fx->m)->isActive());
            return;
        }
        if (applyToAll) {
            QCOMPARE(fx->boxes->boxes.size(), 2);
            QCOMPARE(fx->boxes->boxes.at(1).text,
                     QStringLiteral("Now, do you wish to DELETE all other (4) entries in the list?"));
            QCOMPARE(fx->boxes->boxes.at(1).defaultButton, 2);
        }
        QCOMPARE(titles(), QStringList({"Alpha", "Charlie", "Delta", "Echo"}));
        QCOMPARE(catRefs(), QStringList({ref("Alpha") + QStringLiteral(":Praise")}));
        // The planned entry went: the plan is listed and renumbered.
        QVERIFY(planpanel::timer2(fx->m)->isActive());
        fx->m->planPanel()->Timer2_Timer();
        QCOMPARE(plan(), QStringList({"Alpha=1", "Echo=2"}));
        QVERIFY(planState().planListed);
        QVERIFY(!planpanel::timer2(fx->m)->isActive());
    }

    // An entry that is not planned leaves the plan alone, and its
    // renumbering flag too.
    void deleteUnplanned()
    {
        openFixture();
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Charlie")));
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->mnuDeleteSong_Click();
        QCOMPARE(titles(), QStringList({"Alpha", "Bravo", "Delta", "Echo"}));
        QVERIFY(!planpanel::timer2(fx->m)->isActive());
        QCOMPARE(plan(), QStringList({"Alpha=1", "Bravo=2", "Echo=3"}));
        // The row that took its place is current.
        QCOMPARE(listprobe::currentTitle(fx->m), QStringLiteral("Delta"));
        // The preview names it too.
        QCOMPARE(editorControls(fx->m).lblTest2->text(), QStringLiteral("Delta"));
    }

    void deleteInPlanMode()
    {
        openFixture();
        fx->m->planPanel()->cmdPlan_Click();
        QVERIFY(planState().planMode);
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->mnuDeleteSong_Click();
        QVERIFY(planpanel::timer2(fx->m)->isActive());
        fx->m->planPanel()->Timer2_Timer();
        QCOMPARE(plan(), QStringList({"Bravo=1", "Echo=2"}));
    }

    // Yes twice: the list ends empty, every row of every table goes, the
    // presentation's slide folder too, and nothing else of the folder.
    void deleteAll()
    {
        openFixture();
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->mnuDeleteSong_Click();
        // The plan lost its entries: Show Plan finds none left.
        QVERIFY(fx->boxes->texts().value(2).startsWith(QStringLiteral("No Planned Service!")));
        QVERIFY(titles().isEmpty());
        QVERIFY(column(QStringLiteral("Select Ref from Plan")).isEmpty());
        QVERIFY(catRefs().isEmpty());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Slides/Delta.ppt"))));
        for (const char *kept : {"test.sdb", "KJV.bdb", "Pictures/Favourites", "PowerPoint"})
            QVERIFY2(QFileInfo::exists(path(QString::fromLatin1(kept))), kept);
        QVERIFY(!fx->m->datPrimaryRS->recordset().hasCurrent());
    }

    // A refusal part way through the whole list's delete leaves every row.
    void refusedDeleteKeepsEveryRow()
    {
        openFixture({QStringLiteral("Create trigger NoDelete before delete on CatList when old.Cat = 'Easter' "
                                    "begin select raise(abort, 'refused'); end")});
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->mnuDeleteSong_Click();
        QCOMPARE(fx->boxes->boxes.size(), 3);
        QCOMPARE(fx->boxes->boxes.at(2).icon, MsgIcon::Exclamation);
        QCOMPARE(titles(), QStringList({"Bravo", "Charlie", "Delta", "Echo"}));
        QCOMPARE(plan(), QStringList({"Bravo=2", "Echo=3"}));
        QCOMPARE(catRefs().size(), 2);
        QVERIFY(QFileInfo::exists(path(QStringLiteral("Slides/Delta.ppt/slide1.jpg"))));
    }

    // Cancel of a presentation add takes the stored entry away again, with
    // its slide folder.
    void cancelledPresentationAdd()
    {
        openFixture();
        QDir(fx->folder.path()).mkpath(QStringLiteral("Slides/Foxtrot.ppt"));
        QVERIFY(touch(path(QStringLiteral("Slides/Foxtrot.ppt/slide1.jpg"))));
        QVERIFY(touch(path(QStringLiteral("PowerPoint/Foxtrot.ppt"))));
        fx->m->editorPanel()->loadPowerPointHook = [this] {
            jet::Recordset &rs = fx->m->datPrimaryRS->recordset();
            rs.addNew();
            rs.setValue(QStringLiteral("Title"), QStringLiteral("Foxtrot"));
            rs.setValue(QStringLiteral("Author"), QString());
            rs.setValue(QStringLiteral("PowerPointFile"), QStringLiteral("Foxtrot.ppt"));
            rs.update();
            rs.setBookmark(rs.lastModified());
        };
        fx->m->SSTab1->setCurrentIndex(2);
        fx->m->editorPanel()->cmdAdd_Click();
        QVERIFY(titles().contains(QStringLiteral("Foxtrot")));
        fx->m->editorPanel()->cmdCancel_Click();
        QVERIFY(fx->boxes->boxes.isEmpty());
        QCOMPARE(titles(), QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Slides/Foxtrot.ppt"))));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("Slides/Delta.ppt/slide1.jpg"))));
    }

    // The slide folder is the entry's own folder inside the program
    // folder, or nothing is removed.
    void slideFolderGuard_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("removed");
        QTest::newRow("own folder") << "Delta.ppt" << "Delta.ppt";
        QTest::newRow("stored with a path") << "C:\\Shows\\Delta.ppt" << "Delta.ppt";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << "  " << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("after a backslash, dot dot") << "C:\\.." << "";
        QTest::newRow("three characters") << "ppt" << "";
        QTest::newRow("four characters") << ".ppt" << "";
        QTest::newRow("four, a letter") << "a.pp" << "";
        QTest::newRow("dot dot ppt") << "..ppt" << "";
        QTest::newRow("three dots ppt") << "...ppt" << "";
        QTest::newRow("separator") << "../x.ppt" << "";
        QTest::newRow("separator to the program folder") << "../Delta.ppt" << "";
        QTest::newRow("pictures") << "Pictures.ppt" << "";
        QTest::newRow("link outside") << "Link.ppt" << "";
        QTest::newRow("missing") << "Gone.ppt" << "";
    }
    void slideFolderGuard()
    {
        QFETCH(QString, file);
        QFETCH(QString, removed);
        QTemporaryDir outside;
        QTemporaryDir top;
        const QString program = top.filePath(QStringLiteral("Cantiva"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/Slides/Delta.ppt")));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/Delta.ppt")));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/Pictures/Favourites")));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/x")));
        const QStringList kept{"VezurEZ3.sdb", "KJV.bdb", "Pictures/a.jpg", "Pictures/Favourites/b.jpg", "x/c",
                               "Delta.ppt/slide1.jpg", "Slides/a.jpg"};
        for (const QString &f : kept)
            QVERIFY(touch(program + QLatin1Char('/') + f));
        QVERIFY(touch(top.filePath(QStringLiteral("sibling.txt"))));
        QVERIFY(touch(program + QStringLiteral("/Slides/Delta.ppt/slide1.jpg")));
        QVERIFY(touch(outside.filePath(QStringLiteral("slide1.jpg"))));
        QVERIFY(QFile::link(outside.path(), program + QStringLiteral("/Slides/Link.ppt")));

        QCOMPARE(EntryDelete::removeSlideFolder(program, file), !removed.isEmpty());
        for (const QString &f : kept)
            QVERIFY2(QFileInfo::exists(program + QLatin1Char('/') + f), qPrintable(f));
        QVERIFY(QFileInfo::exists(top.filePath(QStringLiteral("sibling.txt"))));
        QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("slide1.jpg"))));
        QCOMPARE(QFileInfo::exists(program + QStringLiteral("/Slides/Delta.ppt")), removed.isEmpty());
        QVERIFY(QFileInfo::exists(program + QStringLiteral("/Slides")));
    }
};

QTEST_MAIN(TstEntryDelete)
#include "tst_entrydelete.moc"
