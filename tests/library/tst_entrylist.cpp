// The entry list's modes on a fixture database (rows, order, caption and
// the messages of empty lists), the entries Show All and Favourites return
// to, and what making a row current does to the main window.
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "common/mainwindowtest.h"
#include "common/listprobe.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "library/entrylistmodel.h"
#include "library/projectionlink.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"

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

class TstEntryList : public QObject, protected MainWindowTest
{
    Q_OBJECT

    QHash<QString, int> m_ref;

    QStringList titles() const { return listprobe::titles(w); }
    QString currentTitle() const { return listprobe::currentTitle(w); }
    // A move made in the grid, as the operator makes it.
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(w, title), qPrintable(title)); }

private slots:
    void initTestCase()
    {
        QVERIFY(fixtureReady());
        QFile pic(m_folder.filePath(QStringLiteral("Pictures/Favourites/Cross.jpg")));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write("jpeg");
        pic.close();

        auto add = [&](const QString &title, const QVariantMap &more) {
            const qint64 ref = m_db.addEntry(title, QString(), more);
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
        QVERIFY(fixtures::exec(m_db.path(), "Insert into Uses (Ref, Uses) values (?, 3)", {m_ref["Amazing Grace"]}));
        // Planned twice: two rows in every list that holds it.
        QVERIFY(fixtures::exec(m_db.path(), "Insert into Plan (Ref, PlanNumber) values (?, 1)", {m_ref["Amazing Grace"]}));
        QVERIFY(fixtures::exec(m_db.path(), "Insert into Plan (Ref, PlanNumber) values (?, 2)", {m_ref["Amazing Grace"]}));

        QVERIFY(openWindow());
    }

    void init()
    {
        m_rec->boxes.clear();
        gPlanMode = gPlanListed = false;
        w->cmdShowAll_Click();
    }

    void cleanupTestCase()
    {
        closeWindow();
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
        gPlanMode = gPlanListed = true;
        listprobe::showList(w, mode);
        QCOMPARE(titles(), expected);
        QCOMPARE(w->listCaption(), caption);
        QCOMPARE(w->TDBGrid1->model()->rowCount(), expected.size());
        QVERIFY(m_rec->boxes.isEmpty());
        // Needing attention leaves the plan mode as it was; the others end it.
        QCOMPARE(gPlanMode, mode == "Attention");
        QCOMPARE(gPlanListed, mode == "Attention");
        QCOMPARE(w->entryList.bFavouritesListed, mode == "Favourites");
    }

    void notUsedDoesNotStickTheBusyPointer()
    {
        w->mnuNotSung_Click();
        QVERIFY(!BusyCursor::isBusy());
    }

    void noticeTabChangesNothing()
    {
        w->cmdSongBook_Click();
        const QString before = w->listCaption();
        w->SSTab1->setCurrentIndex(4);
        w->SelectedTab();
        QCOMPARE(w->help.HelpContextID, 1040);
        QCOMPARE(w->listCaption(), before);
        QVERIFY(w->entryList.bFavouritesListed);
    }

    void editingKeepsTheRowsOfTheList()
    {
        w->cmdSongBook_Click();
        const QStringList before = titles();
        w->editor.bAdding = true;
        w->SSTab1->setCurrentIndex(3);
        w->SelectedTab();
        w->editor.bAdding = false;
        QCOMPARE(titles(), before);
        QCOMPARE(w->listCaption(), QStringLiteral("Title: ( 6 ) - Liturgical Entries -"));
        QVERIFY(!w->entryList.bFavouritesListed);

        // With tab 3 disabled by the editor nothing happens.
        w->cmdShowAll_Click();
        w->SSTab1->setTabEnabled(3, false);
        w->SSTab1->setCurrentIndex(0);
        w->SelectedTab();
        w->SSTab1->setTabEnabled(3, true);
        QCOMPARE(w->listCaption(), QStringLiteral("Title: ( 11 ) - All -"));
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
        listprobe::showList(w, mode);
        gDb->execute(QStringLiteral("ROLLBACK TO emptylist"));
        gDb->execute(QStringLiteral("RELEASE emptylist"));
        QCOMPARE(m_rec->texts(), QStringList{message});
        QCOMPARE(m_rec->boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(m_rec->boxes[0].buttons, MsgButtons::OK);
        QCOMPARE(m_rec->boxes[0].title, QStringLiteral("Cantiva"));
        QCOMPARE(w->listCaption(), QStringLiteral("Title: ( 11 ) - All -"));
        QCOMPARE(titles().size(), 11);
        QVERIFY(!w->entryList.bFavouritesListed);
    }

    void showAllAndFavouritesReturnToTheirEntries()
    {
        w->SSTab1->setCurrentIndex(0);
        w->SelectedTab();
        gridTo("Border Song");
        w->cmdSongBook_Click();
        gridTo("Easter Slides");
        QCOMPARE(w->entryList.lLastFavouriteRef, m_ref["Easter Slides"]);
        w->cmdShowAll_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Border Song"));
        w->mnuAttention_Click();
        gridTo("Crown Him");
        QCOMPARE(w->entryList.lLastRef, m_ref["Crown Him"]);
        w->cmdSongBook_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Easter Slides"));
        w->cmdShowAll_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Crown Him"));
    }

    void typingInTheSearchBoxEmptiedByShowAll()
    {
        w->cmdSongBook_Click();
        w->txtSearch->setText(QStringLiteral("abc"));
        w->Timer1->start();
        w->entryList.bSearchHighlight = true;
        w->cmdShowAll_Click();
        QVERIFY(w->txtSearch->text().isEmpty());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->entryList.bSearchHighlight);
        QVERIFY(!w->entryList.bFavouritesListed);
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
        w->VScroll1->setValue(19);
        gridTo(title);
        QCOMPARE(w->SSTab1->currentIndex(), tab);
        if (scroll >= 0)
            QCOMPARE(w->VScroll1->value(), scroll);
        QCOMPARE(w->VScroll1->isEnabled(), scrollEnabled);
        QCOMPARE(w->txtTitle->text(), title);
        QVERIFY(!gInRecordChange);
        QVERIFY(w->cmdDisplay->isDefault());
    }

    void rowChangeFillsTheEntryAndItsCategories()
    {
        gDb->execute(QStringLiteral("Insert into CatList (Ref, Cat) values (?, 'Easter')"), {m_ref["Easter Slides"]});
        gDb->execute(QStringLiteral("Insert into CatList (Ref, Cat) values (?, 'Praise')"), {m_ref["Easter Slides"]});
        gridTo("Easter Slides");
        QCOMPARE(w->txtFile->text(), QStringLiteral("Easter"));
        QCOMPARE(w->DBList1->model()->rowCount(), 2);
        QCOMPARE(w->DBList1->model()->index(0, 0).data().toString(), QStringLiteral("Easter"));
        QVERIFY(w->Data2->recordSource().contains(QLatin1Char('?')));
        QVERIFY(w->Timer3->isActive());
        gridTo("Creed");
        QCOMPARE(w->DBList1->model()->rowCount(), 0);
        QVERIFY(w->cmdEdit->isEnabled());
        QVERIFY(w->cmdViewCats->isEnabled());
        QVERIFY(w->DBList1->toolTip().isEmpty());
        gDb->execute(QStringLiteral("Delete from CatList"));
    }

    void projectedEntryScrollsToItsPart()
    {
        int adjusted = 0;
        QList<bool> allowNext;
        ProjectionLink::hooks().adjustScrollPosition = [&] { ++adjusted; };
        ProjectionLink::hooks().setAllowNextPage = [&](bool allow) { allowNext << allow; };
        gShownRef = m_ref["Amazing Grace"];
        gridTo("Border Song");
        QCOMPARE(adjusted, 0);
        gridTo("Amazing Grace");
        QCOMPARE(adjusted, 1);
        QVERIFY(allowNext.isEmpty());
        // A passage stops the projection stepping on by itself.
        gridTo("Psalm 23");
        QCOMPARE(allowNext, QList<bool>{false});
        QCOMPARE(adjusted, 1);
        gShownRef = 0;
        ProjectionLink::hooks() = {};
    }

    void kindModeWhileProjecting()
    {
        ProjectionLink::hooks().visible = [] { return true; };
        gDisplayShown = true;
        w->SSTab1->setCurrentIndex(0);
        w->SelectedTab();
        QVERIFY(gDisplayShown);
        ProjectionLink::hooks() = {};
        w->SelectedTab();
        QVERIFY(!gDisplayShown);
    }

    void pictureOfTheEntry()
    {
        // A picture that exists is kept and loaded by the preview timer.
        gridTo("Blank File");
        QCOMPARE(w->lblPictureFile->text(), QStringLiteral("Favourites\\Cross.jpg"));
        QVERIFY(w->entryList.bPreviewPending);
        QVERIFY(w->Timer3->isActive());
        QCOMPARE(w->Timer3->interval(), 300);

        // A missing one is cleared, and the row forgets it when left.
        gridTo("Crown Him");
        QVERIFY(w->lblPictureFile->text().isEmpty());
        QVERIFY(!w->entryList.bPreviewPending);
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
        w->txtRef->setText(ref);
        w->txtBibleEndRef->setText(endRef);
        gLastBibleRef = lastBibleRef;
        w->cmdUpdate->setEnabled(true);
        int action = DataControl::ActionMove;
        bool save = true;
        w->datPrimaryRS_OnRecordValidate(action, save);
        QCOMPARE(w->txtRef->text(), refAfter);
        QCOMPARE(w->txtBibleEndRef->text(), endAfter);
        QVERIFY(save);
        QVERIFY(!w->cmdUpdate->isEnabled());
        w->datPrimaryRS->updateControls();
        gLastBibleRef = 0;
    }

    void validationAfterABibleVerseRequestOnlyDiscards()
    {
        gridTo("Amazing Grace");
        w->txtRef->setText(QStringLiteral("10"));
        w->txtBibleEndRef->setText(QStringLiteral("9"));
        w->cmdUpdate->setEnabled(true);
        gCancelSave = true;
        int action = DataControl::ActionMove;
        bool save = true;
        w->datPrimaryRS_OnRecordValidate(action, save);
        QVERIFY(!save);
        QVERIFY(!gCancelSave);
        QVERIFY(w->cmdUpdate->isEnabled());
        QCOMPARE(w->txtBibleEndRef->text(), QStringLiteral("9"));
        // The move validates the row the same way: the typed values are dropped.
        gCancelSave = true;
        gridTo("Creed");
        QVERIFY(!gCancelSave);
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleRef from Chorus where Ref=?"), {m_ref["Amazing Grace"]})
                     .toInt(),
                 0);
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleEndRef from Chorus where Ref=?"), {m_ref["Amazing Grace"]})
                     .toInt(),
                 0);
        w->cmdUpdate->setEnabled(false);
    }
};

QTEST_MAIN(TstEntryList)
#include "tst_entrylist.moc"
