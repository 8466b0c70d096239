// Loading a Bible into the main window's verse tree: the root's display
// name, the loaded state of the Bible tab, the splash progress during
// start-up, a Bible that cannot be loaded, and the Bible version menu.
#include "editor/editorpanel.h"
#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <sqlite3.h>

namespace {

// The Bible tab's "Bible Not Loaded" box, found as the operator sees it.
QLineEdit *bibleLoadedBox(FrmChorus *w)
{
    return w->biblePanel()->findChild<QLineEdit *>(QStringLiteral("txtBibleLoaded"));
}

// The Bible tab's verse tree.
QTreeView *verseTree(FrmChorus *w)
{
    return w->biblePanel()->findChild<QTreeView *>(QStringLiteral("TreeView1"));
}

} // namespace

class TstLoadBible : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir; // the program folder of most tests

    QString programPath(const QString &name) const { return QDir::cleanPath(m_dir.filePath(name)); }

    // The main window on the program folder's entry database.
    FrmChorus *window()
    {
        FrmChorus *w = mainwindow::loadOn(programPath(QStringLiteral("VezurEZ3.sdb")));
        return w->loadSucceeded() ? w : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(fixtures::createEntryDatabase(programPath(QStringLiteral("VezurEZ3.sdb"))));
        for (const char *name : {"AbcUS", "Abcuk", "Abc", "US", "Abc.UK", "KJV"})
            QVERIFY(fixtures::createBible(programPath(QLatin1String(name) + ".bdb")));
        QVERIFY(fixtures::createBible(programPath(QStringLiteral("Psalter.bdb")),
                                      {{1, "Psalms", 19000, 1, 1, "1 - Blessed is the man."},
                                       {2, "Psalms", 19000, 23, 1, "1 - The Lord is my shepherd."}}));
    }

    void init() { SetProgramFolder(m_dir.path()); }

    void cleanup() { mainwindow::tearDown(); }

    void loadBible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("root");
        QTest::newRow("US suffix") << "AbcUS" << "Abc";
        QTest::newRow("uk suffix in lower case") << "Abcuk" << "Abc";
        QTest::newRow("no suffix") << "Abc" << "Abc";
        QTest::newRow("only the suffix") << "US" << "";
        QTest::newRow("dot before the suffix") << "Abc.UK" << "Abc.";
    }

    void loadBible()
    {
        QFETCH(QString, name);
        QFETCH(QString, root);

        MsgBoxRecorder rec;
        FrmChorus *w = window();
        QVERIFY(w);
        QVERIFY(!bibleState().loaded);
        QVERIFY(!bibleLoadedBox(w)->isHidden());
        QCOMPARE(bibleLoadedBox(w)->text(), QStringLiteral("Bible Not Loaded"));

        w->biblePanel()->LoadBible(name);

        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(bibleState().loaded);
        QVERIFY(bibleLoadedBox(w)->isHidden());
        QCOMPARE(w->biblePanel()->bibleName(), name);
        QVERIFY(editorControls(w).cmdAdd->isEnabled());
        QVERIFY(!BusyCursor::isBusy());
        QVERIFY(gBibleDb && gBibleDb->isOpen());
        QCOMPARE(gBibleDb->name(), programPath(name + ".bdb"));
        QVERIFY(gBibleDb->isReadOnly());
        QVERIFY(gBibleDb->isExclusive());
        // Loading alone names no Bible chosen from the menu.
        QCOMPARE(bibleState().name, QString());

        const BibleTree &tree = w->biblePanel()->bibleModel()->tree();
        QCOMPARE(tree.nodeCount(), 1 + 3 + 4 + 6);
        QCOMPARE(tree.text(1), root);
        QCOMPARE(bibleImageKey(tree.image(1)), QStringLiteral("bible"));
        QCOMPARE(tree.kind(2), BibleTree::NodeKind::Book);
        QCOMPARE(tree.text(2), QStringLiteral("Genesis"));
        QCOMPARE(bibleImageKey(tree.image(2)), QStringLiteral("bible"));
        const BibleTreeIndex john = tree.child(1, 2);
        QCOMPARE(tree.text(john), QStringLiteral("John"));
        QCOMPARE(bibleImageKey(tree.image(john)), QStringLiteral("nt"));
        QCOMPARE(tree.firstNewTestamentNode(), john);
        // Node 2 was made visible: the root is open, with its open picture.
        QVERIFY(verseTree(w)->isExpanded(w->biblePanel()->bibleModel()->modelIndex(1)));
        QCOMPARE(bibleImageKey(tree.expandedImage(1)), QStringLiteral("open bible"));
    }

    // A Bible many times the size of its page cache is read whole into the
    // verse tree: the engine keeps no more of its pages than the cache's
    // bound for the rest of the service, and the tree holds every verse's
    // text.
    void largeBibleKeepsFewOfItsPages()
    {
        const QString words = QStringLiteral("In the beginning was the Word, and the Word was with God. ").repeated(250);
        QList<fixtures::BibleVerse> verses;
        for (int i = 0; i < 120; ++i) {
            const int verse = i % 10 + 1;
            verses.append({i + 1, QStringLiteral("John"), 43000, i / 10 + 1, verse,
                           QStringLiteral("%1 - %2%3").arg(verse).arg(words).arg(i)});
        }
        QVERIFY(fixtures::createBible(programPath(QStringLiteral("Large.bdb")), verses));
        const qint64 boundBytes = qint64(kBiblePageCacheKib) * 1024;
        QVERIFY2(QFileInfo(programPath(QStringLiteral("Large.bdb"))).size() > 4 * boundBytes,
                 "the Bible must outgrow the cache");

        FrmChorus *w = window();
        QVERIFY(w);
        w->biblePanel()->LoadBible(QStringLiteral("Large"));
        QVERIFY(bibleState().loaded);
        const BibleTree &tree = w->biblePanel()->bibleModel()->tree();
        QCOMPARE(tree.nodeCount(), 1 + 1 + 12 + 120);
        const BibleTreeIndex last = tree.nodeCount();
        QCOMPARE(tree.tag(last), words + QStringLiteral("119"));

        int used = 0, highwater = 0;
        QCOMPARE(sqlite3_db_status(gBibleDb->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0), SQLITE_OK);
        QVERIFY(used > 0);
        // Each page kept costs a little more than its bytes.
        QVERIFY2(used <= boundBytes * 5 / 4, qPrintable(QStringLiteral("%1 bytes of pages kept").arg(used)));
    }

    // While the program starts, the splash bar follows the books read:
    // 6 + bookref / 1000 for the last one.
    void splashProgressWhileStarting()
    {
        FrmChorus *w = window();
        QVERIFY(w);
        appState().starting = true;
        w->biblePanel()->LoadBible(QStringLiteral("KJV"));
        QVERIFY(bibleState().loaded);
        QVERIFY(frmSplashLoaded());
        QCOMPARE(frmSplash()->Prog->value(), 6 + 43000 / 1000);

        // Outside start-up the splash is left alone.
        unloadFrmSplash();
        appState().starting = false;
        w->biblePanel()->LoadBible(QStringLiteral("Abc"));
        QVERIFY(!frmSplashLoaded());
    }

    void secondBibleReplacesTheTree()
    {
        FrmChorus *w = window();
        QVERIFY(w);
        w->biblePanel()->LoadBible(QStringLiteral("KJV"));
        w->biblePanel()->LoadBible(QStringLiteral("Psalter"));
        const BibleTree &tree = w->biblePanel()->bibleModel()->tree();
        QCOMPARE(tree.nodeCount(), 1 + 1 + 2 + 2);
        QCOMPARE(tree.text(1), QStringLiteral("Psalter"));
        QCOMPARE(tree.text(2), QStringLiteral("Psalms"));
        QCOMPARE(tree.indexOfKey(QStringLiteral("A5")), 0);
        QCOMPARE(tree.firstNewTestamentNode(), BibleTree::kNoNewTestament);
        QCOMPARE(w->biblePanel()->bibleModel()->rowCount(), 1);
        QCOMPARE(w->biblePanel()->bibleModel()->rowCount(w->biblePanel()->bibleModel()->modelIndex(1)), 1);
        QCOMPARE(gBibleDb->name(), programPath(QStringLiteral("Psalter.bdb")));
        QCOMPARE(w->biblePanel()->bibleName(), QStringLiteral("Psalter"));
    }

    void bibleThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why"); // %1: the file
        QTest::newRow("missing file") << "missing" << "Could not find file '%1'.";
        QTest::newRow("not a database") << "corrupt" << "Unrecognized database format '%1'.";
        QTest::newRow("empty file") << "empty" << "Unrecognized database format '%1'.";
        QTest::newRow("no table Bible")
            << "notable"
            << "The database engine cannot find the input table or query 'Bible'. Make sure it exists and that "
               "its name is spelled correctly.";
        QTest::newRow("a folder") << "folder" << "Could not find file '%1'.";
    }

    // After a good Bible, a bad one leaves no tree behind, and no name of
    // the bad one on the Bible tab; a message says why; the next load works.
    void bibleThatCannotBeLoaded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir folder;
        QVERIFY(fixtures::createEntryDatabase(folder.filePath(QStringLiteral("VezurEZ3.sdb"))));
        QVERIFY(fixtures::createBible(folder.filePath(QStringLiteral("Good.bdb"))));
        const QString bad = folder.filePath(QStringLiteral("Bad.bdb"));
        if (kind == "corrupt") {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("no database\n").repeated(100));
        } else if (kind == "notable") {
            QVERIFY(fixtures::createEntryDatabase(bad));
        } else if (kind == "empty") {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Bad.bdb")));
        }
        SetProgramFolder(folder.path());

        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(folder.filePath(QStringLiteral("VezurEZ3.sdb")));
        QVERIFY(w->loadSucceeded());
        w->biblePanel()->LoadBible(QStringLiteral("Good"));
        QVERIFY(bibleState().loaded);

        w->biblePanel()->LoadBible(QStringLiteral("Bad"));

        QCOMPARE(rec.texts(), QStringList{QStringLiteral("The Bible 'Bad' could not be loaded:\r\n")
                                          + (why.contains("%1") ? why.arg(bad) : why)});
        QCOMPARE(rec.boxes.first().icon, MsgIcon::Exclamation);
        if (kind == "empty")
            QCOMPARE(QFileInfo(bad).size(), 0);
        QVERIFY(!bibleState().loaded);
        QCOMPARE(w->biblePanel()->bibleModel()->tree().nodeCount(), 0);
        QCOMPARE(w->biblePanel()->bibleModel()->rowCount(), 0);
        QVERIFY(w->biblePanel()->bibleName() != QStringLiteral("Bad"));
        QCOMPARE(w->biblePanel()->bibleName(), QString());
        QVERIFY(!bibleLoadedBox(w)->isHidden());
        QCOMPARE(bibleLoadedBox(w)->text(), QStringLiteral("Bible Not Loaded"));
        QVERIFY(!BusyCursor::isBusy());

        w->biblePanel()->LoadBible(QStringLiteral("Good"));
        QVERIFY(bibleState().loaded);
        QCOMPARE(w->biblePanel()->bibleModel()->tree().rootText(), QStringLiteral("Good"));
        QVERIFY(bibleLoadedBox(w)->isHidden());
    }

    void bibleMenu_data()
    {
        QTest::addColumn<int>("bibles");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
        QTest::newRow("ten") << 10;
        QTest::newRow("twelve") << 12;
    }

    // The menu lists the .bdb files of the program folder, in name order,
    // at most ten; other files are not Bibles.
    void bibleMenu()
    {
        QFETCH(int, bibles);
        QTemporaryDir folder;
        QVERIFY(fixtures::createEntryDatabase(folder.filePath(QStringLiteral("VezurEZ3.sdb"))));
        QStringList names;
        for (int i = bibles; i >= 1; --i) {
            const QString name = QStringLiteral("Bible%1").arg(i, 2, 10, QLatin1Char('0'));
            QFile f(folder.filePath(name + ".bdb"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            names.prepend(name);
        }
        for (const char *other : {"notes.txt", "Bible.bdb.bak", "Zzz.sdb"}) {
            QFile f(folder.filePath(QLatin1String(other)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        SetProgramFolder(folder.path());

        MsgBoxRecorder rec;
        FrmChorus *w = mainwindow::loadOn(folder.filePath(QStringLiteral("VezurEZ3.sdb")));
        QVERIFY(w->loadSucceeded());
        const QList<QAction *> items = w->mnuBible->actions();
        QCOMPARE(items.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const bool used = i < bibles;
            QCOMPARE(items[i]->isVisible(), used);
            QCOMPARE(items[i]->text(), used ? names.at(i) : QString());
        }
    }

    // Choosing an item shows the Bible tab, loads that Bible, names it as
    // the chosen one and lists the passage entries.
    void menuItemLoadsItsBible()
    {
        MsgBoxRecorder rec;
        FrmChorus *w = window();
        QVERIFY(w);
        int psalter = -1;
        const QList<QAction *> items = w->mnuBible->actions();
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i]->text() == QStringLiteral("Psalter"))
                psalter = i;
        }
        QVERIFY(psalter >= 0);
        QCOMPARE(w->SSTab1->currentIndex(), 0);

        items[psalter]->trigger();

        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(bibleState().loaded);
        QCOMPARE(bibleState().name, QStringLiteral("Psalter"));
        QCOMPARE(w->biblePanel()->bibleName(), QStringLiteral("Psalter"));
        QCOMPARE(w->biblePanel()->bibleModel()->tree().rootText(), QStringLiteral("Psalter"));
        // The list shows the passage entries.
        QVERIFY2(w->entryListPanel()->listCaption().endsWith(QStringLiteral(" - Bible References -")), qPrintable(w->entryListPanel()->listCaption()));
        QVERIFY(editorControls(w).cmdAdd->isEnabled());
        QVERIFY(!BusyCursor::isBusy());
        QCOMPARE(rec.texts(), QStringList());
    }

    // On the Bible tab without a Bible, Add waits; a Bible chosen from the
    // menu offers it.
    void menuLoadOffersAdd()
    {
        MsgBoxRecorder rec;
        FrmChorus *w = window();
        QVERIFY(w);
        QVERIFY(!bibleState().loaded);
        w->SSTab1->setCurrentIndex(1);
        QVERIFY(!editorControls(w).cmdAdd->isEnabled());
        QAction *kjv = nullptr;
        for (QAction *a : w->mnuBible->actions())
            if (a->text() == QStringLiteral("KJV"))
                kjv = a;
        QVERIFY(kjv);

        kjv->trigger();

        QVERIFY(bibleState().loaded);
        QVERIFY(editorControls(w).cmdAdd->isEnabled());
        QCOMPARE(rec.texts(), QStringList());
    }
};

QTEST_MAIN(TstLoadBible)
#include "tst_loadbible.moc"
