// An entry held for Update or Cancel (a change typed while browsing, an
// Add, an Edit) stays held whatever the operator clicks or presses on the
// way: other tabs and back, Show All, Favourites, Ctrl+A, a row of the
// list, the plan's Order cell, Add and Edit again. Nothing reaches the
// database before Update; Update stores what was typed, Cancel nothing.
// What is stored is read with a query of the test's own on the open
// database (the program holds it exclusively), apart from the list's rows
// and the boxes.
#include "bible/biblestate.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "bible/biblepanel.h"
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// John 3 verse 16 in fixtures::smallBible().
constexpr int kJohn316 = 13;

const QString kSong = QStringLiteral("Holy, Holy, Holy");
const QString kOther = QStringLiteral("Abide With Me");
const QString kLiturgy = QStringLiteral("Call to Worship");

bool ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// A left click where the window system puts it: a disabled control gets
// nothing.
void clickAt(QWidget *w, QPoint at)
{
    QWindow *window = w->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(w->window(), at));
    QCoreApplication::processEvents();
}

void click(QWidget *w)
{
    clickAt(w, w->rect().center());
}

} // namespace

class TstEntryHold : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    QString passage; // the passage entry's title, as Update made it

    // Every stored entry, read apart from the program: title, then the
    // columns a detour could change.
    QMap<QString, QString> stored() const
    {
        QMap<QString, QString> rows;
        jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select Title, Music, Sequence, Comments, [Key], Verse1, BibleRef, BibleEndRef, Songbook, "
                           "Author from Chorus"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int i = 1; i < 10; ++i) {
                const QVariant v = rs.valueAt(r, i);
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows.insert(rs.valueAt(r, 0).toString(), values.join(QLatin1Char('|')));
        }
        return rows;
    }

    bool held() const
    {
        return ownEnabled(editorControls(fx.m).cmdUpdate) && ownEnabled(editorControls(fx.m).cmdCancel) && !ownEnabled(editorControls(fx.m).cmdAdd)
               && !ownEnabled(editorControls(fx.m).cmdEdit) && !fx.m->entryListPanel()->grid()->isEnabled();
    }

    void clickTab(int tab)
    {
        QTabBar *bar = fx.m->SSTab1->tabBar();
        clickAt(bar, bar->tabRect(tab).center());
    }

    // The operator's double click on a row's Order cell, then 1 typed and
    // Enter, as the plan is renumbered.
    void typeOrder(const QString &title)
    {
        const int row = listprobe::titles(fx.m).indexOf(title);
        QVERIFY(row >= 0);
        const QModelIndex cell = fx.m->entryListPanel()->model()->index(row, EntryList::ColOrder);
        QWidget *viewport = fx.m->entryListPanel()->grid()->viewport();
        const QPoint at = viewport->mapTo(fx.m, fx.m->entryListPanel()->grid()->visualRect(cell).center());
        QTest::mouseDClick(fx.m->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        if (auto *editor = viewport->findChild<QLineEdit *>(); editor && editor->isVisible()) {
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("1"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        if (planpanel::timer2(fx.m)->isActive())
            fx.m->planPanel()->Timer2_Timer();
    }

    void detour(const QString &step)
    {
        if (step.startsWith(QLatin1String("tab"))) {
            clickTab(step.mid(3).toInt());
        } else if (step == QLatin1String("showall")) {
            click(fx.m->findChild<QPushButton *>(QStringLiteral("cmdShowAll")));
        } else if (step == QLatin1String("favourites")) {
            click(fx.m->findChild<QPushButton *>(QStringLiteral("cmdSongBook")));
        } else if (step == QLatin1String("ctrlA")) {
            QTest::keyClick(fx.m->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QCoreApplication::processEvents();
        } else if (step == QLatin1String("menuFavourite")) {
            controls::control<QAction>(fx.m, "mnuAddToSongBook")->trigger();
        } else if (step == QLatin1String("loadBible")) {
            fx.m->biblePanel()->FillBibleMenu();
            QAction *small = nullptr;
            for (QAction *a : fx.m->mnuBible->actions())
                if (a->text() == QLatin1String("Small"))
                    small = a;
            QVERIFY(small);
            const int tab = fx.m->SSTab1->currentIndex();
            small->trigger();
            // The held entry stays on its own tab.
            QCOMPARE(fx.m->SSTab1->currentIndex(), tab);
        } else if (step == QLatin1String("menuDelete")) {
            fx.m->mnuDeleteSong->trigger();
        } else if (step == QLatin1String("click")) {
            QVERIFY(listprobe::clickRow(fx.m, kOther));
        } else if (step == QLatin1String("order")) {
            typeOrder(passage);
        } else if (step == QLatin1String("add")) {
            click(editorControls(fx.m).cmdAdd);
            editorControls(fx.m).mnuAdd->trigger();
        } else if (step == QLatin1String("edit")) {
            click(editorControls(fx.m).cmdEdit);
            editorControls(fx.m).mnuEditSong->trigger();
        } else {
            QFAIL(qPrintable(step));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        QVERIFY(fx.bringUp());
        QVERIFY(fixtures::createBible(fx.folder.filePath(QStringLiteral("Small.bdb"))));
        fx.m->biblePanel()->LoadBible(QStringLiteral("Small"));
        QVERIFY(bibleState().loaded);
        QVERIFY(fx.makeSong(kSong, QStringLiteral("Holy, holy, holy")));
        QVERIFY(fx.makeSong(kOther, QStringLiteral("Abide with me")));
        // A one-verse passage, picked in the tree after Add.
        fx.m->SSTab1->setCurrentIndex(1);
        fx.m->editorPanel()->cmdAdd_Click();
        fx.m->biblePanel()->TreeView1_MouseDown(1, 0);
        fx.m->biblePanel()->selectBibleNode(kJohn316);
        fx.m->biblePanel()->TreeView1_NodeClick(kJohn316);
        QVERIFY(ownEnabled(editorControls(fx.m).cmdUpdate));
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(!fx.m->editorPanel()->adding());
        passage = editorControls(fx.m).txtTitle->text();
        QCOMPARE(stored().value(passage).section(QLatin1Char('|'), 5, 5), QString::number(kJohn316));
        fx.m->SSTab1->setCurrentIndex(3);
        fx.m->editorPanel()->cmdAdd_Click();
        editorControls(fx.m).txtTitle->setText(kLiturgy);
        editorControls(fx.m).txtLiturgy->setFocus();
        editorControls(fx.m).txtLiturgy->setPlainText(QStringLiteral("Lift up your hearts"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(!fx.m->editorPanel()->adding());
        QVERIFY(fx.planByAdding({kSong, passage, kOther, kLiturgy}));
    }

    void cleanup()
    {
        if (fx.m->editorPanel()->entryHeld() || ownEnabled(editorControls(fx.m).cmdCancel)) {
            for (int t = 0; t <= 3 && fx.m->SSTab1->currentIndex() == 4; ++t)
                if (fx.m->SSTab1->isTabEnabled(t))
                    clickTab(t);
            fx.m->editorPanel()->cmdCancel_Click();
        }
        fx.boxes->boxes.clear();
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void detours_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QString>("entry"); // the entry held: song, passage or liturgy
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("update");
        auto row = [](const char *name, const char *hold, const char *steps, bool update,
                      const char *entry = "song") {
            QTest::newRow(name) << QString::fromLatin1(hold) << QString::fromLatin1(entry)
                                << QString::fromLatin1(steps).split(QLatin1Char(',')) << update;
        };
        row("browse: notices and back", "music", "tab4,tab0", true);
        row("browse: notices and back, cancel", "music", "tab4,tab0", false);
        row("browse: notices, back, Add", "music", "tab4,tab0,add", false);
        row("browse: notices, back, Edit", "music", "tab4,tab0,edit", true);
        row("browse: notices, back, Add, row click", "music", "tab4,tab0,add,click", false);
        row("browse: notices, back, Add, row click, Order cell", "music", "tab4,tab0,add,click,order", false);
        row("browse: every tab", "music", "tab1,tab2,tab3,tab4,tab3,tab2,tab1,tab0", true);
        row("browse: own tab again", "music", "tab0,tab0", false);
        row("browse: notices, Show All, Favourites", "music", "tab4,showall,favourites,tab0", false);
        row("browse: Ctrl+A", "sequence", "ctrlA", true);
        row("browse: Ctrl+A after notices", "sequence", "tab4,tab0,ctrlA", false);
        row("browse: Add to Favourites menu", "sequence", "menuFavourite", false);
        row("browse: row click", "music", "click", false);
        row("browse: Delete menu", "music", "tab4,tab0,menuDelete", true);
        row("browse: Load Bible", "music", "loadBible", true);
        row("edit: Load Bible", "edit", "loadBible", true);
        row("add: Load Bible", "add", "loadBible", true);
        row("liturgy edit: Load Bible", "edit", "loadBible", true, "liturgy");
        row("browse: notices, back, row click", "music", "tab4,tab0,click", true);
        row("browse: notices, back, Order cell", "music", "tab4,tab0,order", false);
        row("add: notices and back", "add", "tab4,tab0", true);
        row("add: notices, back, row click", "add", "tab4,tab0,click", false);
        row("add: notices, back, Order cell", "add", "tab4,tab0,order", false);
        row("add: notices, back, Add again", "add", "tab4,tab0,add", true);
        row("add: Ctrl+A", "add", "ctrlA,tab4,tab0", false);
        row("add: notices, Show All", "add", "tab4,showall,favourites,tab0", false);
        row("edit: notices and back", "edit", "tab4,tab0", true);
        row("edit: notices, back, Add", "edit", "tab4,tab0,add", false);
        row("edit: notices, back, row click", "edit", "tab4,tab0,click", true);
        row("edit: notices, back, Order cell", "edit", "tab4,tab0,order,ctrlA", false);
        row("passage notes: notices and back", "notes", "tab4,tab1", true, "passage");
        row("passage notes: own tab, Add, row click", "notes", "tab1,add,click,order", false, "passage");
        row("liturgy notes: own tab again", "notes", "tab3", true, "liturgy");
        row("liturgy notes: notices, back, Add", "notes", "tab4,tab3,add,ctrlA", false, "liturgy");
        row("liturgy edit: notices, back, row click", "edit", "tab4,tab3,click", false, "liturgy");
    }
    void detours()
    {
        QFETCH(QString, hold);
        QFETCH(QString, entry);
        QFETCH(QStringList, steps);
        const QString title = entry == QLatin1String("passage") ? passage
                              : entry == QLatin1String("liturgy") ? kLiturgy
                                                                  : kSong;
        const int tab = entry == QLatin1String("passage") ? 1 : entry == QLatin1String("liturgy") ? 3 : 0;
        QFETCH(bool, update);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString typed = QStringLiteral("X%1").arg(qHash(tag) % 1000);
        const QString newTitle = QStringLiteral("Stray ") + typed;

        // The plan is listed, as the operator left it.
        fx.m->planPanel()->cmdPlan_Click();
        QVERIFY(planState().planMode);
        QVERIFY(listprobe::clickRow(fx.m, title));
        QCOMPARE(listprobe::currentTitle(fx.m), title);
        QCOMPARE(fx.m->SSTab1->currentIndex(), tab);
        QVERIFY(mainwindow::activate(fx.m));
        const QMap<QString, QString> before = stored();
        QVERIFY(before.contains(title) && before.contains(passage));

        QWidget *box = nullptr;
        if (hold == QLatin1String("music") || hold == QLatin1String("sequence") || hold == QLatin1String("notes")) {
            QLineEdit *line = hold == QLatin1String("music") ? editorControls(fx.m).txtMusic
                              : hold == QLatin1String("notes") ? editorControls(fx.m).txtComments
                                                               : editorControls(fx.m).txtSequence;
            line->setFocus();
            line->end(false);
            QTest::keyClicks(line, hold == QLatin1String("sequence") ? QStringLiteral("1") : typed);
            box = line;
        } else if (hold == QLatin1String("add")) {
            click(editorControls(fx.m).cmdAdd);
            QVERIFY(fx.m->editorPanel()->adding());
            editorControls(fx.m).txtTitle->setFocus();
            editorControls(fx.m).txtTitle->selectAll();
            QTest::keyClicks(editorControls(fx.m).txtTitle, newTitle);
            box = editorControls(fx.m).txtTitle;
        } else {
            click(editorControls(fx.m).cmdEdit);
            QVERIFY(fx.m->editorPanel()->editing());
            QPlainTextEdit *verse = tab == 3 ? editorControls(fx.m).txtLiturgy : editorControls(fx.m).txtVerse[1];
            QTextCursor c = verse->textCursor();
            c.movePosition(QTextCursor::End);
            verse->setTextCursor(c);
            verse->setFocus();
            QTest::keyClicks(verse, typed);
            box = verse;
        }
        const auto text = [box] {
            if (auto *line = qobject_cast<QLineEdit *>(box))
                return line->text();
            return static_cast<QPlainTextEdit *>(box)->toPlainText();
        };
        const QString held = text();
        QVERIFY(this->held());

        for (const QString &step : steps)
            detour(step);
        // Back on the entry's own tab.
        if (fx.m->SSTab1->currentIndex() != tab)
            clickTab(tab);

        QCOMPARE(stored(), before);
        QVERIFY(this->held());
        QCOMPARE(fx.m->SSTab1->currentIndex(), tab);
        QCOMPARE(text(), held);
        if (hold != QLatin1String("add"))
            QCOMPARE(listprobe::currentTitle(fx.m), title);

        click(update ? editorControls(fx.m).cmdUpdate : editorControls(fx.m).cmdCancel);
        QVERIFY(!fx.m->editorPanel()->entryHeld());
        QVERIFY(fx.m->entryListPanel()->grid()->isEnabled());
        QMap<QString, QString> after = stored();
        if (update) {
            // What was typed is stored on its entry, and nothing else.
            const QString changed = hold == QLatin1String("add") ? newTitle : title;
            QVERIFY2(after.contains(changed), qPrintable(changed));
            const QStringList values = after.take(changed).split(QLatin1Char('|'));
            if (hold == QLatin1String("music"))
                QCOMPARE(values.at(0), held);
            else if (hold == QLatin1String("sequence"))
                QCOMPARE(values.at(1), held);
            else if (hold == QLatin1String("notes"))
                QCOMPARE(values.at(2), held);
            else if (hold == QLatin1String("edit"))
                QCOMPARE(values.at(4), held);
            // A passage keeps its verses.
            if (changed == passage)
                QCOMPARE(values.mid(5, 2), before.value(passage).split(QLatin1Char('|')).mid(5, 2));
            QMap<QString, QString> others = before;
            if (hold != QLatin1String("add"))
                others.remove(title);
            QCOMPARE(after, others);
        } else {
            QCOMPARE(after, before);
        }
        QVERIFY2(fx.boxes->boxes.isEmpty(), qPrintable(fx.boxes->texts().join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TstEntryHold)
#include "tst_entryhold.moc"
