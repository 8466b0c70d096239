// The entry list's modes on a fixture database (rows, order, caption and
// the messages of empty lists), the entries Show All and Favourites return
// to, and what making a row current does to the main window.
#include "bible/biblestate.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "editor/editorstate.h"
#include "library/librarystate.h"
#include "live/livestate.h"
#include "plan/planstate.h"
#include "common/mainwindow.h"
#include "editor/editorpanel.h"
#include "common/mainwindowfixture.h"
#include "common/listprobe.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/searchpanel.h"
#include "library/entrylistmodel.h"
#include "library/projectionlink.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

class TstEntryList : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QHash<QString, int> m_ref;

    QStringList titles() const { return listprobe::titles(fx.m); }
    QString currentTitle() const { return listprobe::currentTitle(fx.m); }
    // A move made in the grid, as the operator makes it.
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(fx.m, title), qPrintable(title)); }
    // Show All, resting on `title`: Show All comes back to it until a move
    // is made outside the favourites.
    void showAllOn(const QString &title)
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo(title);
    }
    // Whether the list is taken for the favourites: a move in it is then
    // the one Favourites comes back to, and Show All still comes back to
    // `allEntry` (where showAllOn() left it); otherwise Show All comes back
    // to the row moved to. Ends on the list of all entries.
    bool favouritesListed(const QString &allEntry)
    {
        // From the list's end: the tests after one that asks start from
        // the list's top.
        QString other;
        const QStringList rows = titles();
        for (auto t = rows.crbegin(); t != rows.crend(); ++t)
            if (*t != allEntry && *t != currentTitle()) {
                other = *t;
                break;
            }
        if (other.isEmpty() || !listprobe::gridTo(fx.m, other)) {
            qWarning("no other row to move to");
            return false;
        }
        fx.m->entryListPanel()->cmdShowAll_Click();
        return currentTitle() == allEntry;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        QFile pic(fx.folder.filePath(QStringLiteral("Pictures/Favourites/Cross.jpg")));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write("jpeg");
        pic.close();

        auto add = [&](const QString &title, const QVariantMap &more) {
            const qint64 ref = fx.ownDb->addEntry(title, QString(), more);
            QVERIFY(ref > 0);
            m_ref[title] = int(ref);
        };
        add("Amazing Grace", {{"Songbook", -1}, {"Chorus", "How sweet the sound"}});
        add("Be Thou My Vision", {{"TitleX", "Vision Be Thou"}, {"Songbook", -1}});
        add("#Hidden Fav", {{"TitleX", "Hidden Fav"}, {"Songbook", -1}});
        add("Crown Him", {{"Songbook", -1}, {"Mod", -1}, {"picturefile", "Favourites\\Missing.jpg"}});
        add("Psalm 23", {{"BibleRef", 5}, {"BibleEndRef", 6}});
        add("Easter Slides", {{"Songbook", -1}, {"PowerPointFile", "Easter.ppt"}});
        add("Blank File", {{"PowerPointFile", ""}, {"picturefile", "Favourites\\Cross.jpg"}});
        add("Creed", {{"Liturgy", -1}, {"Mod", -1}});
        add("Mixed", {{"Liturgy", -1}, {"BibleRef", 7}, {"BibleEndRef", 7}});
        add("Border Song", {{"Bridge", "A bridge"}});
        QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Uses (Ref, Uses) values (?, 3)", {m_ref["Amazing Grace"]}));
        // Planned twice: two rows in every list that holds it.
        QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Plan (Ref, PlanNumber) values (?, 1)", {m_ref["Amazing Grace"]}));
        QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Plan (Ref, PlanNumber) values (?, 2)", {m_ref["Amazing Grace"]}));

        QVERIFY(fx.bringUp());
    }

    void init()
    {
        fx.boxes->boxes.clear();
        planState().planMode = planState().planListed = false;
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void listModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("caption");
        QTest::newRow("All") << "All"
                             << QStringList{"Amazing Grace", "Amazing Grace", "Blank File", "Border Song", "Creed",
                                            "Crown Him", "Easter Slides", "#Hidden Fav", "Mixed", "Psalm 23",
                                            "Be Thou My Vision"}
                             << "Title: ( 11 ) - All -";
        QTest::newRow("Favourites") << "Favourites"
                                    << QStringList{"Amazing Grace", "Amazing Grace", "Crown Him", "Easter Slides",
                                                   "#Hidden Fav", "Be Thou My Vision"}
                                    << "Title: ( 6 ) - Favourites -";
        QTest::newRow("Songs tab") << "0"
                                   << QStringList{"Amazing Grace", "Amazing Grace", "Border Song", "Crown Him",
                                                  "#Hidden Fav", "Be Thou My Vision"}
                                   << "Title: ( 6 ) - Songs -";
        // Mixed (liturgy with a passage) is in no kind list.
        QTest::newRow("Bible tab") << "1" << QStringList{"Psalm 23"} << "Title: ( 1 ) - Bible References -";
        // An empty file name that is not Null counts as a presentation.
        QTest::newRow("PowerPoint tab") << "2" << QStringList{"Blank File", "Easter Slides"}
                                        << "Title: ( 2 ) - PowerPoint References -";
        QTest::newRow("Liturgy tab") << "3" << QStringList{"Creed"} << "Title: ( 1 ) - Liturgical Entries -";
        QTest::newRow("Attention") << "Attention" << QStringList{"Creed", "Crown Him"}
                                   << "Title: ( 2 ) - Attention -";
        // Used, or titled "#": left out; ordered by Title, not TitleX.
        QTest::newRow("Not used") << "NotUsed" << QStringList{"Be Thou My Vision", "Crown Him", "Easter Slides"}
                                  << "Title: ( 3 ) - Not Used -";
    }
    void listModes()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QFETCH(QString, caption);
        showAllOn(QStringLiteral("Creed"));
        planState().planMode = planState().planListed = true;
        listprobe::showList(fx.m, mode);
        QCOMPARE(titles(), expected);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        QCOMPARE(fx.m->entryListPanel()->grid()->model()->rowCount(), expected.size());
        QVERIFY(fx.boxes->boxes.isEmpty());
        // Needing attention leaves the plan mode as it was; the others end it.
        QCOMPARE(planState().planMode, mode == "Attention");
        QCOMPARE(planState().planListed, mode == "Attention");
        planState().planMode = planState().planListed = false;
        QCOMPARE(favouritesListed(QStringLiteral("Creed")), mode == "Favourites");
    }

    void notUsedDoesNotStickTheBusyPointer()
    {
        fx.m->entryListPanel()->mnuNotSung_Click();
        QVERIFY(!BusyCursor::isBusy());
    }

    void noticeTabChangesNothing()
    {
        showAllOn(QStringLiteral("Creed"));
        fx.m->entryListPanel()->cmdSongBook_Click();
        const QString before = fx.m->entryListPanel()->listCaption();
        fx.m->SSTab1->setCurrentIndex(4);
        fx.m->entryListPanel()->SelectedTab();
        QCOMPARE(fx.m->help.HelpContextID, 1040);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), before);
        QVERIFY(favouritesListed(QStringLiteral("Creed")));
    }

    void editingKeepsTheRowsOfTheList()
    {
        fx.m->entryListPanel()->cmdSongBook_Click();
        const QStringList before = titles();
        fx.m->editorPanel()->cmdEdit_Click();
        QVERIFY(fx.m->editorPanel()->editing());
        // Edit has switched the other tabs off; the Liturgy tab shown all the
        // same.
        fx.m->SSTab1->setTabEnabled(3, true);
        fx.m->SSTab1->setCurrentIndex(3);
        fx.m->entryListPanel()->SelectedTab();
        QCOMPARE(titles(), before);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 6 ) - Liturgical Entries -"));
        fx.m->editorPanel()->cmdCancel_Click();
        QVERIFY(!favouritesListed(QStringLiteral("Creed")));

        // With tab 3 disabled by the editor nothing happens.
        fx.m->entryListPanel()->cmdShowAll_Click();
        fx.m->SSTab1->setTabEnabled(3, false);
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->SelectedTab();
        fx.m->SSTab1->setTabEnabled(3, true);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 11 ) - All -"));
    }

    void emptyListsFallBackToAll_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("message");
        QTest::newRow("no favourites") << "Favourites" << "Update Chorus set Songbook=0"
                                       << "Nothing in Favourites!\r\n\r\nTo add to Favourites:\r\n"
                                          "Right Click on an item then select \"Add to Favourites.\"";
        QTest::newRow("nothing flagged") << "Attention" << "Update Chorus set [Mod]=0"
                                         << "No items are flagged as needing attention.";
        QTest::newRow("every favourite used")
            << "NotUsed" << "Insert into Uses (Ref) Select Ref from Chorus where Ref not in (Select Ref from Uses)"
            << "None!";
    }
    void emptyListsFallBackToAll()
    {
        QFETCH(QString, mode);
        QFETCH(QString, clear);
        QFETCH(QString, message);
        gDb->execute(QStringLiteral("SAVEPOINT emptylist"));
        gDb->execute(clear);
        listprobe::showList(fx.m, mode);
        gDb->execute(QStringLiteral("ROLLBACK TO emptylist"));
        gDb->execute(QStringLiteral("RELEASE emptylist"));
        QCOMPARE(fx.boxes->texts(), QStringList{message});
        QCOMPARE(fx.boxes->boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(fx.boxes->boxes[0].buttons, MsgButtons::OK);
        QCOMPARE(fx.boxes->boxes[0].title, QStringLiteral("Cantiva"));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 11 ) - All -"));
        QCOMPARE(titles().size(), 11);
        QVERIFY(!favouritesListed(QStringLiteral("Creed")));
    }

    void showAllAndFavouritesReturnToTheirEntries()
    {
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->SelectedTab();
        gridTo("Border Song");
        fx.m->entryListPanel()->cmdSongBook_Click();
        gridTo("Easter Slides");
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Border Song"));
        fx.m->entryListPanel()->mnuAttention_Click();
        gridTo("Crown Him");
        fx.m->entryListPanel()->cmdSongBook_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Easter Slides"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Crown Him"));
    }

    // Show All comes back to its entry through the list's first and last
    // rows: the boxes show that entry, and a change made to it that the
    // leaving validation dropped (a colour chosen, then a Bible verse
    // asked for) is written into none of those rows.
    void showAllStoresADroppedChangeInNoRow()
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo("Border Song");
        const auto colours = [] {
            return gDb->scalar(QStringLiteral("Select group_concat(Ref || ':' || BackColor) from Chorus")).toString();
        };
        const QString before = colours();
        const auto choose = EditorPanel::chooseColour;
        EditorPanel::chooseColour = [](int) { return std::optional<int>(255); };
        displaySettings().applyToAll = false;
        fx.m->editorPanel()->cmdBack_Click();
        EditorPanel::chooseColour = choose;
        QVERIFY(fx.m->datPrimaryRS->dataChanged(editorControls(fx.m).lblBackColor));
        // As a Bible verse request leaves it: the next leave drops the change.
        editorState().cancelSave = true;
        int changes = 0;
        const QMetaObject::Connection counted =
            connect(fx.m->datPrimaryRS, &DataControl::recordChange, this, [&] { ++changes; });
        fx.m->entryListPanel()->cmdShowAll_Click();
        disconnect(counted);
        QCOMPARE(currentTitle(), QStringLiteral("Border Song"));
        QCOMPARE(changes, 1);
        QCOMPARE(editorControls(fx.m).txtTitle->text(), QStringLiteral("Border Song"));
        QCOMPARE(editorControls(fx.m).lblBackColor->text(),
                 gDb->scalar(QStringLiteral("Select BackColor from Chorus where Ref=?"), {m_ref["Border Song"]}).toString());
        QVERIFY(!fx.m->datPrimaryRS->anyDataChanged());
        QCOMPARE(colours(), before);
    }

    void typingInTheSearchBoxEmptiedByShowAll()
    {
        fx.m->entryListPanel()->cmdSongBook_Click();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("abc"));
        controls::control<QTimer>(fx.m, "Timer1")->start();
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(controls::control<QLineEdit>(fx.m, "txtSearch")->text().isEmpty());
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QVERIFY(!fx.m->searchPanel()->searchMarked());
        QVERIFY(!favouritesListed(QStringLiteral("Creed")));
    }

    void rowChangeShowsTheTabOfTheKind_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<bool>("scrollEnabled");
        QTest::newRow("song with a chorus") << "Amazing Grace" << 0 << 0 << true;
        QTest::newRow("song with a bridge") << "Border Song" << 0 << 0 << true;
        QTest::newRow("song of verses only") << "Be Thou My Vision" << 0 << 57 << true;
        QTest::newRow("passage") << "Psalm 23" << 1 << -1 << true;
        QTest::newRow("presentation") << "Easter Slides" << 2 << -1 << true;
        QTest::newRow("empty file name is a song") << "Blank File" << 0 << 57 << true;
        QTest::newRow("liturgy") << "Creed" << 3 << 76 << false;
        QTest::newRow("liturgy with a passage") << "Mixed" << 1 << 76 << false;
    }
    void rowChangeShowsTheTabOfTheKind()
    {
        QFETCH(QString, title);
        QFETCH(int, tab);
        QFETCH(int, scroll);
        QFETCH(bool, scrollEnabled);
        editorControls(fx.m).VScroll1->setValue(19);
        gridTo(title);
        QCOMPARE(fx.m->SSTab1->currentIndex(), tab);
        if (scroll >= 0)
            QCOMPARE(editorControls(fx.m).VScroll1->value(), scroll);
        QCOMPARE(editorControls(fx.m).VScroll1->isEnabled(), scrollEnabled);
        QCOMPARE(editorControls(fx.m).txtTitle->text(), title);
        QVERIFY(!libraryState().inRecordChange);
        QVERIFY(controls::control<QPushButton>(fx.m, "cmdDisplay")->isDefault());
    }

    void rowChangeFillsTheEntryAndItsCategories()
    {
        gDb->execute(QStringLiteral("Insert into CatList (Ref, Cat) values (?, 'Easter')"), {m_ref["Easter Slides"]});
        gDb->execute(QStringLiteral("Insert into CatList (Ref, Cat) values (?, 'Praise')"), {m_ref["Easter Slides"]});
        gridTo("Easter Slides");
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtFile")->text(), QStringLiteral("Easter"));
        QCOMPARE(controls::control<QListView>(fx.m, "DBList1")->model()->rowCount(), 2);
        QCOMPARE(controls::control<QListView>(fx.m, "DBList1")->model()->index(0, 0).data().toString(), QStringLiteral("Easter"));
        QVERIFY(fx.m->Data2->recordSource().contains(QLatin1Char('?')));
        QVERIFY(editorControls(fx.m).Timer3->isActive());
        gridTo("Creed");
        QCOMPARE(controls::control<QListView>(fx.m, "DBList1")->model()->rowCount(), 0);
        QVERIFY(editorControls(fx.m).cmdEdit->isEnabled());
        QVERIFY(controls::control<QPushButton>(fx.m, "cmdViewCats")->isEnabled());
        QVERIFY(controls::control<QListView>(fx.m, "DBList1")->toolTip().isEmpty());
        gDb->execute(QStringLiteral("Delete from CatList"));
    }

    // A passage stops the projection stepping on by itself. (The entry
    // shown marking its part when the list comes back to it:
    // tst_paging.)
    void passageStopsTheProjectionSteppingOn()
    {
        gridTo("Border Song");
        screen2()->bAllowNextPage = true;
        gridTo("Psalm 23");
        QVERIFY(!screen2()->bAllowNextPage);
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void kindModeWhileProjecting()
    {
        // The projection seen as shown; its link is put back after.
        const auto wired = ProjectionLink::hooks().visible;
        ProjectionLink::hooks().visible = [] { return true; };
        liveState().displayShown = true;
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->SelectedTab();
        QVERIFY(liveState().displayShown);
        ProjectionLink::hooks().visible = wired;
        fx.m->entryListPanel()->SelectedTab();
        QVERIFY(!liveState().displayShown);
    }

    void pictureOfTheEntry()
    {
        // A picture that exists is kept and loaded by the preview timer.
        gridTo("Blank File");
        QCOMPARE(editorControls(fx.m).lblPictureFile->text(), QStringLiteral("Favourites\\Cross.jpg"));
        QVERIFY(fx.m->entryListPanel()->previewPending());
        QVERIFY(editorControls(fx.m).Timer3->isActive());
        QCOMPARE(editorControls(fx.m).Timer3->interval(), 300);

        // A missing one is cleared, and the row forgets it when left.
        gridTo("Crown Him");
        QVERIFY(editorControls(fx.m).lblPictureFile->text().isEmpty());
        QVERIFY(!fx.m->entryListPanel()->previewPending());
        gridTo("Creed");
        QCOMPARE(gDb->scalar(QStringLiteral("Select picturefile from Chorus where Ref=?"), {m_ref["Crown Him"]})
                     .toString(),
                 QString());
        gDb->execute(QStringLiteral("Update Chorus set picturefile='Favourites\\Missing.jpg' where Ref=?"),
                     {m_ref["Crown Him"]});
    }

    void validation_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("endRef");
        QTest::addColumn<int>("lastBibleRef");
        QTest::addColumn<QString>("refAfter");
        QTest::addColumn<QString>("endAfter");
        QTest::newRow("end before the start") << "10" << "9" << 0 << "10" << "10";
        QTest::newRow("end after the start") << "10" << "12" << 0 << "10" << "12";
        QTest::newRow("start restored") << "10" << "30" << 20 << "20" << "30";
        QTest::newRow("restored start past the end") << "10" << "12" << 20 << "20" << "20";
        QTest::newRow("song keeps 0") << "0" << "0" << 20 << "0" << "0";
    }
    void validation()
    {
        QFETCH(QString, ref);
        QFETCH(QString, endRef);
        QFETCH(int, lastBibleRef);
        QFETCH(QString, refAfter);
        QFETCH(QString, endAfter);
        gridTo("Amazing Grace");
        editorControls(fx.m).txtRef->setText(ref);
        editorControls(fx.m).txtBibleEndRef->setText(endRef);
        bibleState().lastRef = lastBibleRef;
        editorControls(fx.m).cmdUpdate->setEnabled(true);
        int action = DataControl::ActionMove;
        bool save = true;
        fx.m->entryListPanel()->datPrimaryRS_OnRecordValidate(action, save);
        QCOMPARE(editorControls(fx.m).txtRef->text(), refAfter);
        QCOMPARE(editorControls(fx.m).txtBibleEndRef->text(), endAfter);
        QVERIFY(save);
        QVERIFY(!editorControls(fx.m).cmdUpdate->isEnabled());
        fx.m->datPrimaryRS->updateControls();
        bibleState().lastRef = 0;
    }

    void validationAfterABibleVerseRequestOnlyDiscards()
    {
        gridTo("Amazing Grace");
        editorControls(fx.m).txtRef->setText(QStringLiteral("10"));
        editorControls(fx.m).txtBibleEndRef->setText(QStringLiteral("9"));
        editorControls(fx.m).cmdUpdate->setEnabled(true);
        editorState().cancelSave = true;
        int action = DataControl::ActionMove;
        bool save = true;
        fx.m->entryListPanel()->datPrimaryRS_OnRecordValidate(action, save);
        QVERIFY(!save);
        QVERIFY(!editorState().cancelSave);
        QVERIFY(editorControls(fx.m).cmdUpdate->isEnabled());
        QCOMPARE(editorControls(fx.m).txtBibleEndRef->text(), QStringLiteral("9"));
        // The move validates the row the same way: the typed values are dropped.
        editorState().cancelSave = true;
        gridTo("Creed");
        QVERIFY(!editorState().cancelSave);
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleRef from Chorus where Ref=?"), {m_ref["Amazing Grace"]})
                     .toInt(),
                 0);
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleEndRef from Chorus where Ref=?"), {m_ref["Amazing Grace"]})
                     .toInt(),
                 0);
        editorControls(fx.m).cmdUpdate->setEnabled(false);
    }
};

QTEST_MAIN(TstEntryList)
#include "tst_entrylist.moc"
