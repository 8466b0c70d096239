// The filter: its dialog's pick lists, ticks and options, the rebuild of
// stale key and author lists, and the filtered list they choose, on a
// fixture database of six entries with keys, authors (one empty) and
// categories.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/modaldialog.h"
#include "common/windowcontrols.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/filteredlist.h"
#include "library/filterstore.h"
#include "library/frmfilter.h"
#include "library/librarystate.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

class TstFilter : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    // The values of a pick-list table whose tick is set, by value.
    static QStringList ticked(const QString &table, const QString &column)
    {
        return listprobe::stored(
            QStringLiteral("Select [%1] from [%2] where Exclude = -1 order by [%1]").arg(column, table));
    }
    static QStringList values(const QString &table, const QString &column)
    {
        return listprobe::stored(QStringLiteral("Select [%1] from [%2] order by [%1]").arg(column, table));
    }
    // What a pick list of the dialog shows: its values, a "+" after a
    // ticked one.
    static QStringList shown(FrmFilter &d, PickList::Table t)
    {
        QStringList out;
        QAbstractItemModel *m = d.view(t)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString()
                       + (m->index(r, 1).data(Qt::UserRole).toBool() ? QStringLiteral("+") : QString());
        return out;
    }
    // Opens the dialog with the View Filter button and runs `act` on it
    // while it is shown.
    void withDialog(const std::function<void(FrmFilter &)> &act)
    {
        modaldialog::run<FrmFilter>(fx.m, [this] { controls::click(fx.m, "cmdViewFilter"); }, act);
    }
    // The Filter frame's boxes and the buttons of the main window.
    QCheckBox *box(const char *name) const { return controls::control<QCheckBox>(fx.m, name); }
    QPushButton *button(const char *name) const { return controls::control<QPushButton>(fx.m, name); }
    // The Filter frame's boxes clicked until those of `which` (of k, c, a)
    // are ticked and the others not.
    void tickBoxes(const QString &which)
    {
        const std::pair<const char *, char> boxes[] = {{"chkKey", 'k'}, {"chkCat", 'c'}, {"chkAuthors", 'a'}};
        for (const auto &[name, letter] : boxes)
            if (box(name)->isChecked() != which.contains(QLatin1Char(letter)))
                QTest::mouseClick(box(name), Qt::LeftButton);
    }
    // Sets the ticks of a table to exactly `on`.
    void setTicks(const QString &table, const QString &column, const QStringList &on)
    {
        gDb->execute(QStringLiteral("Update [%1] set Exclude = 0").arg(table));
        for (const QString &v : on)
            gDb->execute(QStringLiteral("Update [%1] set Exclude = -1 where [%2] = ?").arg(table, column), {v});
    }
    void setEntry(const QString &title, const QString &column, const QVariant &value)
    {
        gDb->execute(QStringLiteral("Update Chorus set [%1] = ? where Title = ?").arg(column), {value, title});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        struct E {
            const char *title;
            QVariant key;
            const char *author;
            QStringList cats;
            QVariantMap more;
        };
        const QList<E> entries = {
            {"Alpha", "C", "Smith", {"Hymn"}, {{"Songbook", -1}}},
            {"Bravo", "G", "Jones", {"Praise", "Hymn"}, {}},
            {"Charlie", QVariant(), "Smith", {}, {{"Songbook", -1}}},
            {"Delta", "", "", {"Praise"}, {}},
            {"Echo", "D", "", {}, {{"BibleRef", 5}, {"BibleEndRef", 5}}},
            {"Foxtrot", QVariant(), "", {"Hymn"}, {{"Liturgy", -1}, {"Songbook", -1}}},
            {"Golf", "A", "O'Brien", {"Children`s"}, {}},
        };
        for (const E &e : entries) {
            QVariantMap more = e.more;
            more.insert(QStringLiteral("Key"), e.key);
            if (!e.cats.isEmpty()) {
                more.insert(QStringLiteral("Category"), e.cats.first());
                more.insert(QStringLiteral("Plus"), e.cats.size() > 1 ? -1 : 0);
            }
            more.insert(QStringLiteral("Verse1"), QStringLiteral("words"));
            const qint64 ref = fx.ownDb->addEntry(QString::fromLatin1(e.title), QString::fromLatin1(e.author), more);
            QVERIFY(ref > 0);
            for (const QString &c : e.cats)
                QVERIFY(fixtures::exec(fx.dbPath(), "Insert into CatList (Ref, Cat) values (?, ?)", {ref, c}));
        }
        for (const char *c : {"Hymn", "Praise", "Notice", "Children`s"})
            QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Categories (Category) values (?)", {c}));

        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    // The first opening after installation: start-up read the missing
    // staleness mark as "Yes", so the lists are built from the entries and
    // the mark is cleared; the next opening builds nothing. The "Include
    // Empty" boxes show what the filtered list reads before any Ok: ticked.
    void firstOpeningRebuildsOnce()
    {
        QVERIFY(libraryState().filterNeedsUpdate);
        QVERIFY(values("Keys", "Key").isEmpty());
        withDialog([&](FrmFilter &d) {
            QCOMPARE(shown(d, PickList::Keys), QStringList({"A", "C", "D", "G"}));
            QCOMPARE(shown(d, PickList::Authors), QStringList({"", "Jones", "O'Brien", "Smith"}));
            QCOMPARE(shown(d, PickList::Categories), QStringList({"Hymn", "Praise", "Notice", "Children`s"}));
            QVERIFY(d.chkKey->isChecked());
            QVERIFY(d.chkCat->isChecked());
            QVERIFY(d.chkAuthor->isChecked());
            QVERIFY(!d.chkSongBook->isChecked());
            QVERIFY(d.optOR->isChecked());
            QVERIFY(d.Command1->hasFocus());
            QCOMPARE(d.windowTitle(), QStringLiteral("Define Filter"));
            d.Command1_Click();
        });
        QVERIFY(!libraryState().filterNeedsUpdate);
        QCOMPARE(GetSetting("Filter", "Update", "missing"), QString());
        QCOMPARE(FilterStore::readOptions().emptyKeys, true);

        // Unmarked changes of the entries show in no list until marked.
        setEntry("Golf", "Key", "Bb");
        setEntry("Golf", "Author", "Watts");
        withDialog([&](FrmFilter &d) {
            QCOMPARE(shown(d, PickList::Keys), QStringList({"A", "C", "D", "G"}));
            QVERIFY(!shown(d, PickList::Authors).contains("Watts"));
            d.Command1_Click();
        });
        // Marked stale: rebuilt once. A key no entry uses goes; an author
        // stays until Refresh.
        FilterStore::markStale();
        QCOMPARE(GetSetting("Filter", "Update"), QStringLiteral("Yes"));
        withDialog([&](FrmFilter &d) {
            QCOMPARE(shown(d, PickList::Keys), QStringList({"C", "D", "G", "Bb"}));
            QCOMPARE(shown(d, PickList::Authors), QStringList({"", "Jones", "O'Brien", "Smith", "Watts"}));
            d.Command1_Click();
        });
        QVERIFY(!libraryState().filterNeedsUpdate);
        QCOMPARE(GetSetting("Filter", "Update", "missing"), QString());
        setEntry("Golf", "Key", "A");
        setEntry("Golf", "Author", "O'Brien");
        FilterStore::markStale();
        withDialog([&](FrmFilter &d) { d.Command1_Click(); });
    }

    // A tick changes by a click on the Include cell or by Space, never by
    // the focus or a move of the current cell; ticks outlive the dialog.
    void ticksByClickAndSpaceOnly()
    {
        setTicks("Keys", "Key", {"G"});
        setTicks("Authors", "Author", {});
        withDialog([&](FrmFilter &d) {
            QTableView *keys = d.TDBGrid2;
            auto cell = [&](QTableView *v, int row, int col) {
                return v->visualRect(v->model()->index(row, col)).center();
            };
            // Rows C, D, G, A. Tab from Ok over the buttons into the lists.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), keys);
            d.TDBGrid3->setFocus();
            keys->setFocus();
            QTest::keyClick(keys, Qt::Key_Right);
            QTest::keyClick(keys, Qt::Key_Down);
            QTest::keyClick(keys, Qt::Key_Up);
            QCOMPARE(keys->currentIndex().column(), 1);
            QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, cell(keys, 2, 0));
            QCOMPARE(ticked("Keys", "Key"), QStringList({"G"}));
            // A click on D's Include cell ticks it; Space on the current
            // row D unticks it; Space on G unticks G, and again ticks it.
            QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, cell(keys, 1, 1));
            QCOMPARE(ticked("Keys", "Key"), QStringList({"D", "G"}));
            QTest::keyClick(keys, Qt::Key_Space);
            QCOMPARE(ticked("Keys", "Key"), QStringList({"G"}));
            QTest::keyClick(keys, Qt::Key_Down);
            QTest::keyClick(keys, Qt::Key_Space);
            QCOMPARE(ticked("Keys", "Key"), QStringList());
            QTest::keyClick(keys, Qt::Key_Space);
            QTest::mouseClick(d.TDBGrid3->viewport(), Qt::LeftButton, {}, cell(d.TDBGrid3, 3, 1));
            d.Command1_Click();
        });
        QCOMPARE(ticked("Keys", "Key"), QStringList({"G"}));
        QCOMPARE(ticked("Authors", "Author"), QStringList({"Smith"}));
        withDialog([&](FrmFilter &d) {
            QCOMPARE(shown(d, PickList::Keys), QStringList({"C", "D", "G+", "A"}));
            // An author no entry has any more stays until Refresh.
            QCOMPARE(shown(d, PickList::Authors), QStringList({"", "Jones", "O'Brien", "Smith+", "Watts"}));
            d.TDBGrid2->setFocus();
            d.TDBGrid3->setFocus();
            d.TDBGrid1->setFocus();
            d.Command1_Click();
        });
        QCOMPARE(ticked("Keys", "Key"), QStringList({"G"}));
        QCOMPARE(ticked("Authors", "Author"), QStringList({"Smith"}));
    }

    // Typing a letter in the category or author list makes the next value
    // that begins with it current, from the top again after the last; the
    // keys list takes no typing and nothing typed ticks anything.
    void typeAhead()
    {
        setTicks("Keys", "Key", {});
        withDialog([&](FrmFilter &d) {
            QTableView *authors = d.TDBGrid3;
            authors->setFocus();
            QTest::keyClick(authors, Qt::Key_S);
            QCOMPARE(authors->currentIndex().row(), 3);
            QTest::keyClick(authors, Qt::Key_O);
            QCOMPARE(authors->currentIndex().row(), 2);
            // An apostrophe or a pattern character is a plain character.
            QTest::keyClicks(authors, "'[*");
            QCOMPARE(authors->currentIndex().row(), 2);
            QTest::keyClick(authors, Qt::Key_J);
            QTest::keyClick(authors, Qt::Key_J);
            QCOMPARE(authors->currentIndex().row(), 1);
            QTest::keyClick(d.TDBGrid1, Qt::Key_P);
            QCOMPARE(d.TDBGrid1->currentIndex().row(), 1);
            QTest::keyClick(d.TDBGrid1, Qt::Key_H);
            QCOMPARE(d.TDBGrid1->currentIndex().row(), 0);
            const int before = d.TDBGrid2->currentIndex().row();
            QTest::keyClicks(d.TDBGrid2, "gda");
            QCOMPARE(d.TDBGrid2->currentIndex().row(), before);
            d.Command1_Click();
        });
        QCOMPARE(ticked("Keys", "Key"), QStringList());
        QCOMPARE(ticked("Authors", "Author"), QStringList({"Smith"}));
    }

    // Clear Selection unticks one list; Refresh rebuilds the authors
    // unticked and keeps the ticks of keys still in use.
    void clearAndRefresh()
    {
        setTicks("Keys", "Key", {"C", "D"});
        setTicks("Authors", "Author", {"Smith", "Jones"});
        setTicks("Categories", "Category", {"Hymn"});
        gDb->execute(QStringLiteral("Insert into Authors (Author, Exclude) values ('Nobody', -1)"));
        setEntry("Echo", "Key", "E");
        withDialog([&](FrmFilter &d) {
            d.cmdExCat_Click();
            QCOMPARE(shown(d, PickList::Categories), QStringList({"Hymn", "Praise", "Notice", "Children`s"}));
            QCOMPARE(ticked("Keys", "Key"), QStringList({"C", "D"}));
            d.cmdRefresh_Click();
            QCOMPARE(shown(d, PickList::Authors), QStringList({"", "Jones", "O'Brien", "Smith"}));
            QCOMPARE(shown(d, PickList::Keys), QStringList({"C+", "G", "A", "E"}));
            QVERIFY(!libraryState().filterNeedsUpdate);
            d.Command1_Click();
        });
        QCOMPARE(ticked("Authors", "Author"), QStringList());
        QCOMPARE(ticked("Categories", "Category"), QStringList());
        setEntry("Echo", "Key", "D");
        FilterStore::markStale();
        withDialog([&](FrmFilter &d) { d.Command1_Click(); });
    }

    // Ok writes all four options every time and the logic for the rest of
    // the run; Esc and the window's close do not close the dialog.
    void okStoresOptions()
    {
        withDialog([&](FrmFilter &d) {
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            QVERIFY(!d.close());
            QVERIFY(d.isVisible());
            d.chkKey->setChecked(false);
            d.chkSongBook->setChecked(true);
            d.optAnd->setChecked(true);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        QVERIFY(libraryState().filterAnd);
        QCOMPARE(GetSetting("Key", "None"), QStringLiteral("No"));
        QCOMPARE(GetSetting("Cat", "None"), QStringLiteral("Yes"));
        QCOMPARE(GetSetting("Author", "None"), QStringLiteral("Yes"));
        QCOMPARE(GetSetting("SongBook", "Only"), QStringLiteral("Yes"));
        withDialog([&](FrmFilter &d) {
            QVERIFY(d.optAnd->isChecked());
            QVERIFY(!d.chkKey->isChecked());
            QVERIFY(d.chkSongBook->isChecked());
            d.chkSongBook->setChecked(false);
            d.optOR->setChecked(true);
            d.Command1_Click();
        });
        QVERIFY(!libraryState().filterAnd);
        QCOMPARE(GetSetting("SongBook", "Only"), QStringLiteral("No"));
    }

    // The Filtered button follows the three boxes.
    void filteredButtonFollowsBoxes()
    {
        QVERIFY(!button("cmdFiltered")->isEnabled());
        QTest::mouseClick(box("chkCat"), Qt::LeftButton);
        QVERIFY(button("cmdFiltered")->isEnabled());
        QVERIFY(fx.m->entryListPanel()->grid()->hasFocus());
        QTest::mouseClick(box("chkKey"), Qt::LeftButton);
        QTest::mouseClick(box("chkCat"), Qt::LeftButton);
        QVERIFY(button("cmdFiltered")->isEnabled());
        QTest::mouseClick(box("chkKey"), Qt::LeftButton);
        QVERIFY(!button("cmdFiltered")->isEnabled());
        // The editor's switch leaves it off while no box is ticked.
        fx.m->editorPanel()->SetOtherButtons(false);
        fx.m->editorPanel()->SetOtherButtons(true);
        QVERIFY(!button("cmdFiltered")->isEnabled());
        box("chkAuthors")->setChecked(true);
        fx.m->editorPanel()->SetOtherButtons(false);
        QVERIFY(!button("cmdFiltered")->isEnabled());
        QVERIFY(!controls::control(fx.m, "frameFilter")->isEnabled());
        fx.m->editorPanel()->SetOtherButtons(true);
        QVERIFY(button("cmdFiltered")->isEnabled());
        box("chkAuthors")->setChecked(false);
    }

    void filteredList_data()
    {
        QTest::addColumn<QString>("boxes");     // of k, c, a
        QTest::addColumn<bool>("useAnd");
        QTest::addColumn<QString>("none");      // of k, c, a: that "Include Empty" reads "Yes"; "missing": never written
        QTest::addColumn<bool>("favourites");
        QTest::addColumn<QStringList>("titles");

        // Ticked: key C, category Hymn, author Smith.
        QTest::newRow("AND, empty all") << "kca" << true << "kca" << false << QStringList{"Alpha", "Charlie"};
        QTest::newRow("AND, no empty") << "kca" << true << "" << false << QStringList{"Alpha"};
        QTest::newRow("OR, empty all") << "kca" << false << "kca" << false
                                       << QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
        QTest::newRow("OR, no empty") << "kca" << false << "" << false
                                      << QStringList{"Alpha", "Bravo", "Charlie", "Foxtrot"};
        // An empty key is no key: Delta passes with Charlie and Foxtrot.
        QTest::newRow("keys, empty") << "k" << true << "k" << false
                                     << QStringList{"Alpha", "Charlie", "Delta", "Foxtrot"};
        QTest::newRow("keys, no empty") << "k" << true << "" << false << QStringList{"Alpha"};
        // Before the first Ok the options read "Yes" here as in the dialog.
        QTest::newRow("keys, never stored") << "k" << true << "missing" << false
                                            << QStringList{"Alpha", "Charlie", "Delta", "Foxtrot"};
        // A second category counts; no category looks at the main one.
        QTest::newRow("categories, empty") << "c" << false << "c" << false
                                           << QStringList{"Alpha", "Bravo", "Charlie", "Echo", "Foxtrot"};
        QTest::newRow("categories, no empty") << "c" << false << "" << false
                                              << QStringList{"Alpha", "Bravo", "Foxtrot"};
        // The empty author passes songs, not Bible passages or liturgy.
        QTest::newRow("authors, empty") << "a" << false << "a" << false << QStringList{"Alpha", "Charlie", "Delta"};
        QTest::newRow("categories and authors, AND") << "ca" << true << "c" << false
                                                     << QStringList{"Alpha", "Charlie"};
        QTest::newRow("OR, empty all, favourites") << "kca" << false << "kca" << true
                                                   << QStringList{"Alpha", "Charlie", "Foxtrot"};
        QTest::newRow("AND, no empty, favourites") << "kca" << true << "" << true << QStringList{"Alpha"};
    }

    void filteredList()
    {
        QFETCH(QString, boxes);
        QFETCH(bool, useAnd);
        QFETCH(QString, none);
        QFETCH(bool, favourites);
        QFETCH(QStringList, titles);

        setTicks("Keys", "Key", {"C"});
        setTicks("Categories", "Category", {"Hymn"});
        setTicks("Authors", "Author", {"Smith"});
        if (none == QLatin1String("missing")) {
            for (const char *s : {"Key", "Cat", "Author"})
                DeleteSetting(QString::fromLatin1(s), QStringLiteral("None"));
        } else {
            SaveSetting("Key", "None", none.contains('k') ? "Yes" : "No");
            SaveSetting("Cat", "None", none.contains('c') ? "Yes" : "No");
            SaveSetting("Author", "None", none.contains('a') ? "Yes" : "No");
        }
        SaveSetting("SongBook", "Only", favourites ? "Yes" : "No");
        libraryState().filterAnd = useAnd;
        tickBoxes(boxes);
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("Gra"));
        planState().planMode = true;

        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QCOMPARE(listprobe::titles(fx.m), titles);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 ) - Filtered -").arg(titles.size()));
        QVERIFY(controls::control<QLineEdit>(fx.m, "txtSearch")->text().isEmpty());
        QVERIFY(!planState().planMode);
        QVERIFY(fx.m->entryListPanel()->grid()->hasFocus());
        libraryState().filterAnd = false;
    }

    // A ticked list with nothing ticked in it and no empty entries lists
    // nothing with AND; the empty list says so in its caption.
    void emptyResult()
    {
        setTicks("Keys", "Key", {});
        SaveSetting("Key", "None", "No");
        libraryState().filterAnd = true;
        tickBoxes("kc");
        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QVERIFY(listprobe::titles(fx.m).isEmpty());
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 0 ) - Filtered -"));
        QVERIFY(!button("cmdViewFilter")->isEnabled());
        libraryState().filterAnd = false;
        tickBoxes("");
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    // Values with apostrophes reach the database bound: an author and a
    // category whose names hold one are ticked and found.
    void apostrophesFound()
    {
        setTicks("Authors", "Author", {});
        setTicks("Categories", "Category", {});
        withDialog([&](FrmFilter &d) {
            QTableView *a = d.TDBGrid3;
            QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualRect(a->model()->index(2, 1)).center());
            QTableView *c = d.TDBGrid1;
            QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, c->visualRect(c->model()->index(3, 1)).center());
            d.chkAuthor->setChecked(false);
            d.chkCat->setChecked(false);
            d.chkSongBook->setChecked(false);
            d.Command1_Click();
        });
        QCOMPARE(ticked("Authors", "Author"), QStringList({"O'Brien"}));
        QCOMPARE(ticked("Categories", "Category"), QStringList({"Children`s"}));
        tickBoxes("a");
        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QCOMPARE(listprobe::titles(fx.m), QStringList({"Golf"}));
        tickBoxes("c");
        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QCOMPARE(listprobe::titles(fx.m), QStringList({"Golf"}));
        tickBoxes("");
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    // Show All returns to the entry last current in the filtered list, or
    // to the one remembered before it when the operator did not move.
    void showAllReturns()
    {
        setTicks("Keys", "Key", {"C"});
        SaveSetting("Key", "None", "Yes");
        SaveSetting("SongBook", "Only", "No");
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(listprobe::gridTo(fx.m, "Echo"));
        tickBoxes("k");
        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Alpha"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Echo"));
        QTest::mouseClick(button("cmdFiltered"), Qt::LeftButton);
        QVERIFY(listprobe::gridTo(fx.m, "Delta"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Delta"));
        tickBoxes("");
    }
};

QTEST_MAIN(TstFilter)
#include "tst_filter.moc"
