// Bible passages on the main window and the projection, on a small Bible of
// two books (one with an apostrophe in its name): picking a passage and its
// red mark, the title from its ends, typed references with the digit row
// and the keypad, "...?" for a verse that does not exist, walking a
// three-verse passage forward and back, and the word search's find.
#include "bible/biblestate.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/mainwindowfixture.h"
#include "editor/editorpanel.h"
#include "projection/projectionstate.h"

#include "bible/biblepanel.h"
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "platform/vkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// One of the Bible tab's boxes, found by its name.
QLineEdit *tabBox(FrmChorus *w, const char *name)
{
    return w->biblePanel()->findChild<QLineEdit *>(QLatin1String(name));
}

// The Bible tab's verse tree.
QTreeView *verseTree(FrmChorus *w)
{
    return w->biblePanel()->findChild<QTreeView *>(QStringLiteral("TreeView1"));
}

// Node indexes of the small Bible: 1 root, 2 the book "Moses' Genesis",
// 3 its chapter 1, 4 to 6 its verses 1 to 3, 7 John, 8 John 3, 9 to 11
// John 3 verses 16 to 18, 12 Jude, 13 Jude 1, 14 and 15 its verses 1 and 2.
QList<fixtures::BibleVerse> smallBible()
{
    return {
        {1, "Moses' Genesis", 1000, 1, 1, "1 - In the beginning God created the heaven and the earth."},
        {2, "Moses' Genesis", 1000, 1, 2, "2 - And the earth was without form. And void."},
        {3, "Moses' Genesis", 1000, 1, 3, "3 - And God said, Let there be light."},
        {4, "John", 43000, 3, 16, "16 - For God so loved the world, that he gave his only begotten Son."},
        {5, "John", 43000, 3, 17, "17 - For God sent not his Son into the world to condemn the world."},
        {6, "John", 43000, 3, 18,
         "18 - He that believeth on him is not condemned, but he that believeth not is condemned already, "
         "because he hath not believed in the name"},
        {7, "Jude", 65000, 1, 1, "1 - Jude, the servant of Jesus Christ, and brother of James."},
        {8, "Jude", 65000, 1, 2, "2 - Mercy unto you, and peace, and love, be multiplied."},
    };
}

QStringList redNodes(FrmChorus *m)
{
    const BibleTree &t = m->biblePanel()->bibleModel()->tree();
    QStringList out;
    for (int i = 1; i <= t.nodeCount(); ++i)
        if (t.foreColor(i) == BibleTree::kRed)
            out << t.text(i);
    return out;
}

} // namespace

class TstPassage : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    static void key(int vk)
    {
        MainWindowFixture::key(vk);
    }
    static QString reference()
    {
        return screen2()->olBibleVerse ? screen2()->olBibleVerse->caption() : QString();
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("John 3 verse 16 - 18"),
                        {{"Sequence", "1"}, {"BibleRef", 9}, {"BibleEndRef", 11}});
        };
        QVERIFY(f.bringUp());
        QVERIFY(fixtures::createBible(f.folder.filePath(QStringLiteral("Small.bdb")), smallBible()));
    }

    void init()
    {
        f.beginTest();
        f.m->biblePanel()->LoadBible(QStringLiteral("Small"));
        QVERIFY(bibleState().loaded);
        f.m->biblePanel()->bibleModel()->setForeColor(1, f.m->biblePanel()->bibleModel()->tree().nodeCount(), BibleTree::kBlack);
        f.m->biblePanel()->TreeView1_MouseDown(1, 0);
    }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase() { f.tearDown(); }

    // The passage entry becomes current: its first verse is shown and the
    // passage is red. A left click picks a first verse, a right click the
    // last; an earlier end pick turns the tail black again.
    void pickingAPassage()
    {
        QVERIFY(f.moveTo(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        QCOMPARE(m->SSTab1->currentIndex(), 1);
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 16"));
        QCOMPARE(redNodes(m), (QStringList{"John 3 verse 16", "John 3 verse 17", "John 3 verse 18"}));
        QCOMPARE(editorControls(m).txtScripture->toPlainText(), QStringLiteral("For God so loved the world, that he gave his only begotten Son."));

        // A book or chapter node only moves lPos.
        m->biblePanel()->TreeView1_NodeClick(8);
        QCOMPARE(m->biblePanel()->lastNode(), 8);
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 16"));

        m->biblePanel()->TreeView1_MouseDown(1, 0);
        m->biblePanel()->selectBibleNode(10);
        m->biblePanel()->TreeView1_NodeClick(10);
        QCOMPARE(editorControls(m).txtRef->text(), QStringLiteral("10"));
        QCOMPARE(editorControls(m).txtBibleEndRef->text(), QStringLiteral("10"));
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 17"));
        QCOMPARE(editorControls(m).txtBCV2->text(), QStringLiteral("John 3 verse 17"));
        QCOMPARE(m->biblePanel()->bookSelected(), QStringLiteral("John"));
        QCOMPARE(m->biblePanel()->chapterSelected(), short(3));
        QCOMPARE(redNodes(m), QStringList());
        // A first verse picked by the operator opens the entry for editing.
        QVERIFY(editorControls(m).cmdCancel->isEnabled());
        QVERIFY(!editorControls(m).cmdEdit->isEnabled());

        m->biblePanel()->TreeView1_MouseDown(2, 0);
        m->biblePanel()->selectBibleNode(11);
        m->biblePanel()->TreeView1_NodeClick(11);
        QCOMPARE(editorControls(m).txtBCV2->text(), QStringLiteral("John 3 verse 18"));
        QCOMPARE(editorControls(m).txtBibleEndRef->text(), QStringLiteral("11"));
        QCOMPARE(redNodes(m), (QStringList{"John 3 verse 17", "John 3 verse 18"}));
        m->biblePanel()->TxtDifference();
        QCOMPARE(editorControls(m).txtTitle->text(), QStringLiteral("John 3 verse 17 - 18"));

        // Shift alone also picks the end; an end at or before the first
        // verse takes the first verse's text and keeps the stored end.
        m->biblePanel()->TreeView1_MouseDown(1, 1);
        m->biblePanel()->selectBibleNode(10);
        m->biblePanel()->TreeView1_NodeClick(10);
        QCOMPARE(editorControls(m).txtBCV2->text(), QStringLiteral("John 3 verse 17"));
        QCOMPARE(editorControls(m).txtBibleEndRef->text(), QStringLiteral("11"));
        // The end pick is used up: a click that comes without a press on
        // the tree picks a first verse again.
        m->biblePanel()->selectBibleNode(9);
        m->biblePanel()->TreeView1_NodeClick(9);
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 16"));
        // Nothing of the picks is stored.
        m->datPrimaryRS->updateControls();
    }

    // Titles across chapters and books, and of one verse.
    void titles_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        QTest::newRow("same chapter") << "John 3 verse 16" << "John 3 verse 18" << "John 3 verse 16 - 18";
        QTest::newRow("one verse") << "John 3 verse 16" << "John 3 verse 16" << "John 3 verse 16 - 16";
        QTest::newRow("another chapter") << "John 3 verse 16" << "John 4 verse 2" << "John 3 verse 16 - John 4 verse 2";
    }
    void titles()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, title);
        // Update makes the title, inside an edit.
        f.m->editorPanel()->SetEdit_Add();
        editorControls(f.m).txtBCV->setText(first);
        editorControls(f.m).txtBCV2->setText(last);
        f.m->biblePanel()->TxtDifference();
        QCOMPARE(editorControls(f.m).txtTitle->text(), title);
        f.m->editorPanel()->cmdCancel_Click();
    }

    // A long verse without a sentence end is broken after its commas.
    void longVerseInThePassageBox()
    {
        f.m->biblePanel()->selectBibleNode(11);
        f.m->biblePanel()->TreeView1_NodeClick(11);
        QCOMPARE(editorControls(f.m).txtScripture->toPlainText().split(QLatin1Char('\n')),
                 (QStringList{"He that believeth on him is not condemned, but he that believeth not is condemned already,",
                              "because he hath not believed in the name"}));
        f.m->datPrimaryRS->updateControls();
    }

    // Esc after the projection moved on through the passage puts the
    // main window back on the row's passage: its first verse selected in
    // the tree and in the start reference, the passage red.
    void escPutsThePassageBack()
    {
        QVERIFY(f.display(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        key(Vk::Down);
        key(Vk::Down);
        QVERIFY(MainWindowFixture::page().startsWith(QStringLiteral("He that believeth")));
        QCOMPARE(m->biblePanel()->selectedBibleNode(), 11);
        key(Vk::Escape);
        QVERIFY(!screen2Loaded() || !screen2()->isVisible());
        QCOMPARE(m->SSTab1->currentIndex(), 1);
        QCOMPARE(m->biblePanel()->selectedBibleNode(), 9);
        QCOMPARE(editorControls(m).txtRef->text(), QStringLiteral("9"));
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 16"));
        QCOMPARE(redNodes(m), (QStringList{"John 3 verse 16", "John 3 verse 17", "John 3 verse 18"}));
    }

    // Typed on the projection: F, the book's letters, the chapter, a full
    // stop and the verse, with the echo; one second later the verse shows.
    void typedReference_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("shown"); // "" : not found
        const QList<int> john{70, 74, 79, 72};
        QTest::newRow("digit row") << (john + QList<int>{51, Vk::OemPeriod, 49, 55}) << "John 3 v:17"
                                   << "John 3 verse 17 (Small)";
        QTest::newRow("keypad") << (john + QList<int>{Vk::Numpad0 + 3, Vk::Decimal, Vk::Numpad0 + 1, Vk::Numpad0 + 8})
                                << "John 3 v:18" << "John 3 verse 18 (Small)";
        QTest::newRow("no such verse") << (john + QList<int>{51, Vk::OemPeriod, 57, 57}) << "John 3 v:99" << "";
        QTest::newRow("verse alone, same chapter") << QList<int>{Vk::OemPeriod, 49, 56} << "John 3 v:18"
                                                   << "John 3 verse 18 (Small)";
    }
    void typedReference()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, echo);
        QFETCH(QString, shown);
        QVERIFY(f.display(QStringLiteral("John 3 verse 16 - 18")));
        Screen2 *w = screen2();
        QCOMPARE(reference(), QStringLiteral("John 3 verse 16 (Small)"));
        for (int k : keys)
            key(k);
        QCOMPARE(reference(), echo);
        QCOMPARE(f.m->biblePanel()->referenceText(), echo);
        QVERIFY(w->Timer4->isActive());
        QCOMPARE(w->Timer4->interval(), 1000);
        w->Timer4_Timer();
        if (shown.isEmpty()) {
            QCOMPARE(reference(), echo + QStringLiteral("...?"));
            QCOMPARE(editorControls(f.m).txtRef->text(), QStringLiteral("9"));
            QVERIFY(!editorControls(f.m).cmdUpdate->isEnabled());
        } else {
            QCOMPARE(reference(), shown);
            QCOMPARE(editorControls(f.m).txtRef->text(), QString::number(f.m->biblePanel()->bibleModel()->tree().indexOfKey(
                                                 QStringLiteral("A") + QString::number(shown.contains("17") ? 5 : 6))));
            QCOMPARE(redNodes(f.m), QStringList());
        }
    }

    // Typed into the main window's reference box: the box echoes each
    // step, never inserts a character itself, and one second after the
    // verse's first digit the verse is looked up; lower case works.
    void referenceBox()
    {
        QVERIFY(f.moveTo(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        m->biblePanel()->clearReference();
        QStringList echoes;
        for (const char c : QByteArray("joh3.17")) {
            int k = c;
            m->biblePanel()->txtSetBible_KeyPress(k);
            QCOMPARE(k, 0);
            echoes << m->biblePanel()->referenceText();
        }
        QCOMPARE(echoes, (QStringList{"J", "Jo", "John", "John 3", "John 3 v:", "John 3 v:1", "John 3 v:17"}));
        screen2()->Timer4_Timer();
        QCOMPARE(editorControls(m).txtRef->text(), QStringLiteral("10"));
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 17"));
        QCOMPARE(BibleTreeModel::treeIndex(verseTree(m)->currentIndex()), 10);
        QVERIFY(editorControls(m).cmdUpdate->isEnabled());
        // Backspace starts again.
        int back = 8;
        m->biblePanel()->txtSetBible_KeyPress(back);
        QCOMPARE(m->biblePanel()->referenceText(), QString());
        QCOMPARE(bibleState().bookEntryState, short(0));
        m->datPrimaryRS->updateControls();
    }

    // The lookup binds the book name: an apostrophe in it is found. The
    // reference is typed as the operator starts one, with F: what it puts
    // in the passage boxes is not stored when the list is read again.
    void lookupBindsTheBook()
    {
        QVERIFY(f.display(QStringLiteral("John 3 verse 16 - 18")));
        key(Vk::KeyF);
        screen2()->GetBibleRef(QStringLiteral("Moses' Genesis"), 1, 2);
        QCOMPARE(editorControls(f.m).txtRef->text(), QStringLiteral("5"));
        QCOMPARE(editorControls(f.m).txtBibleEndRef->text(), QStringLiteral("5"));
        QCOMPARE(reference(), QStringLiteral("Moses' Genesis 1 verse 2 (Small)"));
        f.listAll();
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleRef || '-' || BibleEndRef from Chorus where Ref = ?"),
                             {f.refs.value(QStringLiteral("John 3 verse 16 - 18"))})
                     .toString(),
                 QStringLiteral("9-11"));
    }

    // Next and previous walk the passage verse by verse, over the chapter
    // and book nodes, and stop at the first verse of the Bible.
    void walkingThePassage()
    {
        QVERIFY(f.display(QStringLiteral("John 3 verse 16 - 18")));
        QCOMPARE(reference(), QStringLiteral("John 3 verse 16 (Small)"));
        key(Vk::Down);
        QCOMPARE(reference(), QStringLiteral("John 3 verse 17 (Small)"));
        QCOMPARE(f.m->biblePanel()->lastNode(), 10);
        key(Vk::Down);
        QCOMPARE(reference(), QStringLiteral("John 3 verse 18 (Small)"));
        key(Vk::Up);
        key(Vk::Up);
        QCOMPARE(reference(), QStringLiteral("John 3 verse 16 (Small)"));
        key(Vk::Up);
        QCOMPARE(reference(), QStringLiteral("Moses' Genesis 1 verse 3 (Small)"));
        QCOMPARE(f.m->biblePanel()->lastNode(), 6);
        key(Vk::Up);
        key(Vk::Up);
        key(Vk::Up);
        QCOMPARE(reference(), QStringLiteral("Moses' Genesis 1 verse 1 (Small)"));
        QCOMPARE(f.m->biblePanel()->lastNode(), 4);
    }

    // On a tree just loaded, in a book never opened and with no verse
    // text read yet: a reference typed on the projection selects its verse
    // (opening the book), shows its text, and the tree's selection and the
    // passage text follow the projection's verse steps over the book
    // boundary and back, up to the Bible's last verse.
    void freshTreeFollowsTheProjection()
    {
        QVERIFY(f.display(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        const BibleTreeModel *model = m->biblePanel()->bibleModel();
        QCOMPARE(model->tree().text(12), QStringLiteral("Jude"));
        QVERIFY(!verseTree(m)->isExpanded(model->modelIndex(12)));

        const QString jude1 = QStringLiteral("Jude, the servant of Jesus Christ, and brother of James.");
        const QString jude2 = QStringLiteral("Mercy unto you, and peace, and love, be multiplied.");
        const auto shows = [&](BibleTreeIndex node, const QString &ref, const QString &text) {
            QCOMPARE(reference(), ref);
            QCOMPARE(m->biblePanel()->lastNode(), node);
            QCOMPARE(BibleTreeModel::treeIndex(verseTree(m)->currentIndex()), node);
            QCOMPARE(editorControls(m).txtScripture->toPlainText(), text);
        };
        const auto typeJude = [&](int verseKey) {
            for (int k : {70, 74, 85, 68, 69, 49, int(Vk::OemPeriod), verseKey})
                key(k);
            screen2()->Timer4_Timer();
        };

        typeJude(50);
        shows(15, QStringLiteral("Jude 1 verse 2 (Small)"), jude2);
        QVERIFY(verseTree(m)->isExpanded(model->modelIndex(12)));
        QVERIFY(verseTree(m)->isExpanded(model->modelIndex(13)));
        if (QTest::currentTestFailed())
            return;

        key(Vk::Up);
        shows(14, QStringLiteral("Jude 1 verse 1 (Small)"), jude1);
        key(Vk::Up);
        shows(11, QStringLiteral("John 3 verse 18 (Small)"),
              QStringLiteral("He that believeth on him is not condemned, but he that believeth not is condemned "
                             "already,\nbecause he hath not believed in the name"));
        key(Vk::Up);
        shows(10, QStringLiteral("John 3 verse 17 (Small)"),
              QStringLiteral("For God sent not his Son into the world to condemn the world."));

        typeJude(49);
        shows(14, QStringLiteral("Jude 1 verse 1 (Small)"), jude1);
        key(Vk::Down);
        shows(15, QStringLiteral("Jude 1 verse 2 (Small)"), jude2);
        // Past the Bible's last verse there is none: the verse stays.
        key(Vk::Down);
        shows(15, QStringLiteral("Jude 1 verse 2 (Small)"), jude2);
    }

    // Enter in the reference box presses the button the found reference
    // made the default: the new passage is stored and the edit ends.
    void enterSavesTheFoundReference()
    {
        QVERIFY(f.moveTo(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        m->editorPanel()->cmdAdd_Click();
        QVERIFY(m->editorPanel()->adding());
        for (const char c : QByteArray("joh3.17")) {
            int k = c;
            m->biblePanel()->txtSetBible_KeyPress(k);
        }
        screen2()->Timer4_Timer();
        QVERIFY(editorControls(m).cmdUpdate->isDefault());
        QVERIFY(!controls::control<QPushButton>(m, "cmdDisplay")->isDefault());
        QTest::keyClick(tabBox(m, "txtSetBible"), Qt::Key_Return);
        QVERIFY(!m->editorPanel()->adding());
        QVERIFY(!editorControls(m).cmdUpdate->isEnabled());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where BibleRef = 10 and BibleEndRef = 10"))
                     .toInt(),
                 1);
    }

    // Live, a passage added on the Bible tab with its reference typed into
    // the reference box: the audience keeps its page and reference line,
    // the main window keeps the keys, and Enter presses Update when the
    // verse was found.
    void boxTypingLeavesTheLivePage_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("echo");
        QTest::newRow("passage on screen, verse found")
            << "John 3 verse 16 - 18" << QByteArray("joh3.17") << "John 3 verse 17";
        QTest::newRow("song on screen, verse found") << "Hymn" << QByteArray("jude1.2") << "Jude 1 verse 2";
        QTest::newRow("passage on screen, no such verse")
            << "John 3 verse 16 - 18" << QByteArray("joh3.99") << "John 3 v:99...?";
        QTest::newRow("song on screen, no such verse") << "Hymn" << QByteArray("joh3.99") << "John 3 v:99...?";
    }
    void boxTypingLeavesTheLivePage()
    {
        QFETCH(QString, shown);
        QFETCH(QByteArray, typed);
        QFETCH(QString, echo);
        QVERIFY(f.display(shown));
        FrmChorus *m = f.m;
        Screen2 *s = screen2();
        const QString page = f.page();
        const QString line = reference();
        const bool lineShown = s->olBibleVerse && s->olBibleVerse->isVisible();
        const int shownRef = projectionState().shownRef;

        // The operator turns to the main window and adds a passage.
        m->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m));
        m->SSTab1->setCurrentIndex(1);
        m->editorPanel()->cmdAdd_Click();
        QVERIFY(m->editorPanel()->adding());
        editorControls(m).txtTitle->setText(QStringLiteral("Typed while live"));
        tabBox(m, "txtSetBible")->setFocus();
        m->biblePanel()->clearReference();
        QTest::keyClicks(tabBox(m, "txtSetBible"), QString::fromLatin1(typed));
        s->Timer4_Timer();

        QCOMPARE(m->biblePanel()->referenceText(), echo);
        QCOMPARE(f.page(), page);
        QCOMPARE(reference(), line);
        QCOMPARE(s->olBibleVerse && s->olBibleVerse->isVisible(), lineShown);
        QCOMPARE(projectionState().shownRef, shownRef);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m));
        QVERIFY(s->isVisible());

        const bool found = !echo.endsWith(QStringLiteral("...?"));
        QCOMPARE(editorControls(m).cmdUpdate->isEnabled(), found);
        if (!found) {
            m->editorPanel()->cmdCancel_Click();
            QVERIFY(!m->editorPanel()->adding());
            return;
        }
        const int verse = m->biblePanel()->bibleModel()->tree().indexOfKey(echo.startsWith(QStringLiteral("Jude"))
                                                                 ? QStringLiteral("A8")
                                                                 : QStringLiteral("A5"));
        const auto stored = [verse] {
            return gDb->scalar(QStringLiteral("Select count(*) from Chorus where BibleRef = ? and BibleEndRef = ?"),
                               {verse, verse})
                .toInt();
        };
        const int before = stored();
        QTest::keyClick(tabBox(m, "txtSetBible"), Qt::Key_Return);
        QVERIFY(!m->editorPanel()->adding());
        QCOMPARE(stored(), before + 1);
        QCOMPARE(f.page(), page);
        QCOMPARE(projectionState().shownRef, shownRef);
    }

    // Live, with a passage being added on the Bible tab: Pause typed into
    // the tab's search or reference box gives the keys back to the
    // projection, and the box is left as it was.
    void pauseInTheTabsBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("word search") << "txtSearchBible";
        QTest::newRow("reference") << "txtSetBible";
    }
    void pauseInTheTabsBoxes()
    {
        QFETCH(QString, box);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmChorus *m = f.m;
        m->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m));
        m->SSTab1->setCurrentIndex(1);
        m->editorPanel()->cmdAdd_Click();
        QVERIFY(m->editorPanel()->adding());
        QLineEdit *typed = tabBox(m, box.toLatin1().constData());
        QVERIFY(typed && typed->isEnabled());
        typed->setFocus();
        const QString before = typed->text();
        QTest::keyClick(typed, Qt::Key_Pause);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(screen2()));
        QCOMPARE(typed->text(), before);
        m->editorPanel()->cmdCancel_Click();
        QVERIFY(!m->editorPanel()->adding());
    }

    // A passage is stored with both ends only: emptying either end's box
    // while the entry is edited switches Update off.
    void updateNeedsBothEnds_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("first verse") << false;
        QTest::newRow("last verse") << true;
    }
    void updateNeedsBothEnds()
    {
        QFETCH(bool, end);
        QVERIFY(f.moveTo(QStringLiteral("John 3 verse 16 - 18")));
        FrmChorus *m = f.m;
        editorControls(m).cmdEdit->click();
        QVERIFY(m->editorPanel()->editing());
        QVERIFY(editorControls(m).cmdUpdate->isEnabled());
        QLineEdit *box = end ? editorControls(m).txtBCV2 : editorControls(m).txtBCV;
        QVERIFY(!box->text().isEmpty());
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        QVERIFY(!editorControls(m).cmdUpdate->isEnabled());
        m->editorPanel()->cmdCancel_Click();
        QVERIFY(!m->editorPanel()->editing());
    }

    // A word search on the Bible tab, either way from the verse picked,
    // makes the verse found the passage's one verse, with the words found
    // selected in its text; a key typed into the search box takes that
    // selection away.
    void wordSearchShowsTheVerseFound_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::newRow("forwards") << "cmdRight" << 4;
        QTest::newRow("backwards") << "cmdLeft" << 14;
    }
    void wordSearchShowsTheVerseFound()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        FrmChorus *m = f.m;
        m->SSTab1->setCurrentIndex(1);
        editorControls(m).cmdAdd->click();
        QVERIFY(m->editorPanel()->adding());
        m->biblePanel()->selectBibleNode(from);
        m->biblePanel()->TreeView1_NodeClick(from);
        QCOMPARE(editorControls(m).txtRef->text(), QString::number(from));
        QLineEdit *search = tabBox(m, "txtSearchBible");
        QVERIFY(search->isEnabled());
        search->setFocus();
        search->selectAll();
        QTest::keyClicks(search, QStringLiteral("son INTO"));
        controls::click(m->biblePanel(), button.toLatin1().constData());
        QCOMPARE(editorControls(m).txtRef->text(), QStringLiteral("10"));
        QCOMPARE(editorControls(m).txtBibleEndRef->text(), QStringLiteral("10"));
        QCOMPARE(editorControls(m).txtBCV->text(), QStringLiteral("John 3 verse 17"));
        QCOMPARE(editorControls(m).txtBCV2->text(), QStringLiteral("John 3 verse 17"));
        QPlainTextEdit *passage = editorControls(m).txtScripture;
        QCOMPARE(passage->toPlainText(), QStringLiteral("For God sent not his Son into the world to condemn the world."));
        QCOMPARE(passage->textCursor().selectedText(), QStringLiteral("Son into"));
        QCOMPARE(m->biblePanel()->bookSelected(), QStringLiteral("John"));
        QCOMPARE(m->biblePanel()->chapterSelected(), short(3));

        QTest::keyClick(search, Qt::Key_Space);
        QVERIFY(!passage->textCursor().hasSelection());
        QCOMPARE(passage->toPlainText(), QStringLiteral("For God sent not his Son into the world to condemn the world."));
        m->editorPanel()->cmdCancel_Click();
        QVERIFY(!m->editorPanel()->adding());
    }
};

QTEST_MAIN(TstPassage)
#include "tst_passage.moc"
