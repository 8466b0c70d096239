// Adding entries to the favourites and removing them, one or the whole
// list, and clearing the attention flag, on a fixture database of five
// entries.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/listprobe.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylistmodel.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TstFavourites : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QStringList titles() const { return listprobe::titles(fx.m); }
    QString currentTitle() const { return listprobe::currentTitle(fx.m); }
    // A move made in the grid, as the operator makes it.
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(fx.m, title), qPrintable(title)); }
    // The stored titles whose column holds -1, by title.
    static QStringList flagged(const QString &column)
    {
        return listprobe::stored(QStringLiteral("Select Title from Chorus where [%1] = -1 order by Title").arg(column));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        for (const char *title : {"Alpha", "Beta", "Gamma", "Delta"})
            QVERIFY(fx.ownDb->addEntry(QString::fromLatin1(title), QString(), {{"Verse1", "words"}}) > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Epsilon"), QString(), {{"Verse1", "words"}, {"Liturgy", -1}}) > 0);

        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        gDb->execute(QStringLiteral("Update Chorus set Songbook=0, [Mod]=0"));
        displaySettings().applyToAll = true;
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void menuItems()
    {
        QCOMPARE(controls::control<QAction>(fx.m, "mnuAddToSongBook")->text(), QStringLiteral("Add to Favourites"));
        QCOMPARE(controls::control<QAction>(fx.m, "mnuAddToSongBook")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(controls::control<QAction>(fx.m, "mnuRemoveFromSongBook")->text(), QStringLiteral("Remove from Favourites"));
        QCOMPARE(controls::control<QAction>(fx.m, "mnuRemoveFromSongBook")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        // The editor switches them with the other list commands.
        fx.m->editorPanel()->SetOtherButtons(false);
        QVERIFY(!controls::control<QAction>(fx.m, "mnuAddToSongBook")->isEnabled());
        QVERIFY(!controls::control<QAction>(fx.m, "mnuRemoveFromSongBook")->isEnabled());
        fx.m->editorPanel()->SetOtherButtons(true);
        QVERIFY(controls::control<QAction>(fx.m, "mnuAddToSongBook")->isEnabled());
        QVERIFY(controls::control<QAction>(fx.m, "mnuRemoveFromSongBook")->isEnabled());
    }

    // Ctrl+A in the search box adds the current entry to the favourites;
    // the box's text is not selected.
    void ctrlAInTheSearchBox()
    {
        displaySettings().applyToAll = false;
        gridTo(QStringLiteral("Beta"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        QTRY_VERIFY(controls::control<QLineEdit>(fx.m, "txtSearch")->hasFocus());
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("be"));
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{QStringLiteral("Beta")});
        QVERIFY(controls::control<QLineEdit>(fx.m, "txtSearch")->selectedText().isEmpty());
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
        QCOMPARE(fx.boxes->texts(), QStringList());
    }

    void applyToAll_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("list");      // "All" (5 rows) or "3" (the liturgy tab, 1 row)
        QTest::addColumn<bool>("applyToAll");   // displaySettings().applyToAll
        QTest::addColumn<int>("answer");        // MsgResult
        QTest::addColumn<QString>("question");  // "" : none asked
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QString>("current");

        const QString others = QStringLiteral("Do you wish to apply this to all other (%1) items in the list?");
        const QString all = QStringLiteral("Do you wish to apply this to all (%1) items in the list?");
        const QStringList five{"Alpha", "Beta", "Delta", "Epsilon", "Gamma"};
        const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
        QTest::newRow("add, 5 rows, yes") << true << "All" << true << yes << others.arg(4) << five << "Gamma";
        QTest::newRow("add, 5 rows, no") << true << "All" << true << no << others.arg(4) << QStringList{"Gamma"}
                                         << "Gamma";
        QTest::newRow("remove, 5 rows, yes") << false << "All" << true << yes << all.arg(5) << QStringList{}
                                             << "Gamma";
        QTest::newRow("remove, 5 rows, no") << false << "All" << true << no << all.arg(5)
                                            << QStringList{"Alpha", "Beta", "Delta", "Epsilon"} << "Gamma";
        QTest::newRow("add, 1 row") << true << "3" << true << yes << "" << QStringList{"Epsilon"} << "Epsilon";
        QTest::newRow("remove, 1 row, yes") << false << "3" << true << yes << all.arg(1)
                                            << QStringList{"Alpha", "Beta", "Delta", "Gamma"} << "Epsilon";
        QTest::newRow("add, apply-to-all off") << true << "All" << false << yes << "" << QStringList{"Gamma"}
                                               << "Gamma";
        QTest::newRow("remove, apply-to-all off") << false << "All" << false << yes << ""
                                                  << QStringList{"Alpha", "Beta", "Delta", "Epsilon"} << "Gamma";
    }
    void applyToAll()
    {
        QFETCH(bool, add);
        QFETCH(QString, list);
        QFETCH(bool, applyToAll);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, favourites);
        QFETCH(QString, current);

        if (!add)
            gDb->execute(QStringLiteral("Update Chorus set Songbook=-1"));
        displaySettings().applyToAll = applyToAll;
        listprobe::showList(fx.m, list);
        if (list == "All")
            gridTo("Gamma");
        const QString caption = fx.m->entryListPanel()->listCaption();
        const QStringList rows = titles();
        fx.boxes->queueAnswer(MsgResult(answer));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        editorControls(fx.m).cmdAdd->setDefault(true);

        if (add)
            controls::trigger(fx.m, "mnuAddToSongBook");
        else
            controls::trigger(fx.m, "mnuRemoveFromSongBook");

        if (question.isEmpty()) {
            QCOMPARE(fx.boxes->texts(), QStringList());
        } else {
            QCOMPARE(fx.boxes->texts(), QStringList{question});
            const MsgBoxRecord &box = fx.boxes->boxes.first();
            QCOMPARE(box.buttons, MsgButtons::YesNo);
            QCOMPARE(box.icon, MsgIcon::Question);
            QCOMPARE(box.defaultButton, 2);
            QCOMPARE(box.title, QStringLiteral("Cantiva"));
        }
        QCOMPARE(flagged(QStringLiteral("Songbook")), favourites);
        QCOMPARE(currentTitle(), current);
        // The list and its caption stay; the grid shows the stored flags.
        QCOMPARE(titles(), rows);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        const int row = titles().indexOf(current);
        const QVariant colour = fx.m->entryListPanel()->model()->index(row, 0).data(Qt::ForegroundRole);
        QCOMPARE(colour.isValid() && colour.value<QBrush>().color() == QColor(0, 0, 255),
                 favourites.contains(current));
        QCOMPARE(QApplication::focusWidget(), fx.m->entryListPanel()->grid());
        QVERIFY(controls::control<QPushButton>(fx.m, "cmdDisplay")->isDefault());
    }

    void answerNoByDefault()
    {
        gridTo("Beta");
        controls::trigger(fx.m, "mnuAddToSongBook");
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{"Beta"});
    }

    // Removed in the favourites list, the entry stays listed until the list
    // is shown again.
    void removedFavouriteStaysListed()
    {
        displaySettings().applyToAll = false;
        gDb->execute(QStringLiteral("Update Chorus set Songbook=-1 where Title in ('Beta', 'Delta')"));
        fx.m->entryListPanel()->cmdSongBook_Click();
        gridTo("Delta");
        controls::trigger(fx.m, "mnuRemoveFromSongBook");
        QCOMPARE(titles(), (QStringList{"Beta", "Delta"}));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) - Favourites -"));
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{"Beta"});
        fx.m->entryListPanel()->cmdSongBook_Click();
        QCOMPARE(titles(), QStringList{"Beta"});
    }

    // The pop-up menu's items run the same commands.
    void popUpItems()
    {
        displaySettings().applyToAll = false;
        gridTo("Alpha");
        fx.m->findChild<QAction *>(QStringLiteral("popAddToSongBook"))->trigger();
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{"Alpha"});
        fx.m->findChild<QAction *>(QStringLiteral("popRemoveFromSongbook"))->trigger();
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{});
        fx.m->findChild<QAction *>(QStringLiteral("popCancel"))->trigger();
        QCOMPARE(fx.boxes->texts(), QStringList());
    }

    // ---- Clear Attention --------------------------------------------------

    void clearAttention_data()
    {
        QTest::addColumn<QStringList>("flaggedBefore");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("flaggedAfter");
        QTest::addColumn<QString>("caption");

        const QString noneLeft = QStringLiteral("No items are flagged as needing attention.");
        QTest::newRow("three flagged, attention list")
            << QStringList{"Alpha", "Beta", "Gamma"} << "Attention" << "Beta"
            << QStringList{"Attention cleared for 'Beta'"} << QStringList{"Alpha", "Gamma"}
            << "Title: ( 2 ) - Attention -";
        QTest::newRow("one flagged, attention list")
            << QStringList{"Delta"} << "Attention" << "Delta" << QStringList{"Attention cleared for 'Delta'"}
            << QStringList{} << "Title: ( 5 ) - All -";
        QTest::newRow("last flagged, full list")
            << QStringList{"Gamma"} << "All" << "Gamma" << QStringList{"Attention cleared for 'Gamma'", noneLeft}
            << QStringList{} << "Title: ( 5 ) - All -";
        QTest::newRow("two flagged, full list")
            << QStringList{"Alpha", "Gamma"} << "All" << "Gamma" << QStringList{"Attention cleared for 'Gamma'"}
            << QStringList{"Alpha"} << "Title: ( 1 ) - Attention -";
    }
    void clearAttention()
    {
        QFETCH(QStringList, flaggedBefore);
        QFETCH(QString, list);
        QFETCH(QString, current);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, flaggedAfter);
        QFETCH(QString, caption);

        for (const QString &t : flaggedBefore)
            gDb->execute(QStringLiteral("Update Chorus set [Mod]=-1 where Title=?"), {t});
        listprobe::showList(fx.m, list);
        gridTo(current);
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();

        fx.m->MnuClearAttention->trigger();

        QCOMPARE(fx.boxes->texts(), messages);
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Information);
        QCOMPARE(fx.boxes->boxes.first().title, QStringLiteral("Cantiva"));
        QCOMPARE(flagged(QStringLiteral("Mod")), flaggedAfter);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        QVERIFY(fx.m->MnuClearAttention->isEnabled());
        QCOMPARE(QApplication::focusWidget(), fx.m->entryListPanel()->grid());
    }

    void nothingToClear()
    {
        gDb->execute(QStringLiteral("Update Chorus set [Mod]=-1 where Title='Alpha'"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo("Beta");
        const QString caption = fx.m->entryListPanel()->listCaption();
        fx.m->MnuClearAttention->trigger();
        QCOMPARE(fx.boxes->texts(), QStringList{"Nothing to clear"});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QVERIFY(!fx.m->MnuClearAttention->isEnabled());
        QCOMPARE(flagged(QStringLiteral("Mod")), QStringList{"Alpha"});
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        // A later row change turns the item on again.
        gridTo("Gamma");
        QVERIFY(fx.m->MnuClearAttention->isEnabled());
    }

    // ---- Writes the database refuses ----------------------------------------

    // With the database refusing writes (as on a full disk or a read-only
    // folder) every command says so through the message box, and neither
    // the stored flags nor the list pretend otherwise.
    void refusedWrites_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("add to favourites") << "add";
        QTest::newRow("remove from favourites") << "remove";
        QTest::newRow("clear attention") << "clear";
    }
    void refusedWrites()
    {
        QFETCH(QString, command);
        displaySettings().applyToAll = true;
        gDb->execute(QStringLiteral("Update Chorus set Songbook=-1, [Mod]=-1 where Title='Beta'"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo("Gamma");
        if (command == "remove" || command == "clear")
            gridTo("Beta");
        gDb->execute(QStringLiteral("PRAGMA query_only=1"));

        if (command == "add")
            controls::trigger(fx.m, "mnuAddToSongBook");
        else if (command == "remove")
            controls::trigger(fx.m, "mnuRemoveFromSongBook");
        else
            fx.m->MnuClearAttention->trigger();
        gDb->execute(QStringLiteral("PRAGMA query_only=0"));

        // The refusal, and no question about the other rows after it.
        QCOMPARE(fx.boxes->texts(), QStringList{QStringLiteral("Cannot update. Database or object is read-only.")});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{"Beta"});
        QCOMPARE(flagged(QStringLiteral("Mod")), QStringList{"Beta"});
        QVERIFY(fx.m->MnuClearAttention->isEnabled());
        // The grid shows the flags as stored.
        for (const QString &title : titles()) {
            const QVariant colour = fx.m->entryListPanel()->model()->index(titles().indexOf(title), 0).data(Qt::ForegroundRole);
            QCOMPARE(colour.isValid() && colour.value<QBrush>().color() == QColor(0, 0, 255), title == "Beta");
        }
        QCOMPARE(QApplication::focusWidget(), fx.m->entryListPanel()->grid());
    }

    // Apply to all stores every row or none: a refusal at one row leaves
    // the others as they were, and is told.
    void applyToAllIsAllOrNothing()
    {
        displaySettings().applyToAll = true;
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo("Gamma");
        gDb->execute(QStringLiteral("Create temp trigger refuseDelta before update of Songbook on Chorus "
                                    "when old.Title = 'Delta' begin select raise(abort, 'Delta refused'); end"));
        fx.boxes->queueAnswer(MsgResult::Yes);
        controls::trigger(fx.m, "mnuAddToSongBook");
        gDb->execute(QStringLiteral("Drop trigger temp.refuseDelta"));

        QCOMPARE(fx.boxes->texts(), (QStringList{QStringLiteral("Do you wish to apply this to all other (4) items in "
                                                             "the list?"),
                                              QStringLiteral("Delta refused")}));
        // The current entry was stored before the question; the rest not.
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{"Gamma"});
        QCOMPARE(titles().size(), 5);
    }

    void nothingToClearWithoutAnEntry()
    {
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("zzzz"));
        controls::tick(fx.m, "Timer1");
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), 0);
        fx.m->MnuClearAttention->trigger();
        QCOMPARE(fx.boxes->texts(), QStringList{"Nothing to clear"});
        QVERIFY(!fx.m->MnuClearAttention->isEnabled());
        // Nor does an empty list take a favourite.
        controls::trigger(fx.m, "mnuAddToSongBook");
        controls::trigger(fx.m, "mnuRemoveFromSongBook");
        QCOMPARE(fx.boxes->texts(), QStringList{"Nothing to clear"});
        QCOMPARE(flagged(QStringLiteral("Songbook")), QStringList{});
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }
};

QTEST_MAIN(TstFavourites)
#include "tst_favourites.moc"
