// The verse tree: node order and indexes, keys, texts, tags, pictures,
// navigation, look-ups and the item model, on small Bibles built here and
// on the KJV.bdb of the program folder.
#include "bible/bibletree.h"
#include "bible/bibletreemodel.h"
#include "common/testenv.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

struct Row
{
    int ref;
    QString book;
    int bookref;
    int chapter;
    int verse;
    QString text;
};

// Two Old Testament books and one New Testament book. Rows are stored out
// of reading order, and Ref does not follow it either: the tree must come
// from bookref, chapter and verse alone.
const QList<Row> kSmallBible = {
    {5, "John", 43000, 3, 16, "16 - For God so loved the world."},
    {12, "Genesis", 1000, 1, 2, "2 - And the earth was without form."},
    {30, "Exodus", 2000, 1, 10, "10 ~ Ten, with another separator."},
    {10, "Genesis", 1000, 1, 1, "1 - In the beginning."},
    {14, "Genesis", 1000, 2, 1, "1 - Thus the heavens were finished."},
    {6, "John", 43000, 3, 17, "17 - For God sent not his Son."},
    {13, "Genesis", 1000, 1, 3, "3 - Let there be light."},
    {29, "Exodus", 2000, 1, 9, "9 - Nine."},
    {15, "Genesis", 1000, 2, 2, "2 - And on the seventh day."},
};

QString readSchema()
{
    QFile f(testenv::sourceDir() + "/data/bible-schema.sql");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes a .bdb from the Bible schema (or another one) and the given rows.
bool writeBible(const QString &path, const QList<Row> &rows, const QString &schema = readSchema())
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, schema.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *insert = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "INSERT INTO Bible (Ref, Book, bookref, chapter, verse, Text) VALUES (?,?,?,?,?,?)",
                              -1, &insert, nullptr) == SQLITE_OK;
    for (const Row &r : rows) {
        if (!ok)
            break;
        const QByteArray book = r.book.toUtf8();
        const QByteArray text = r.text.toUtf8();
        sqlite3_bind_int(insert, 1, r.ref);
        sqlite3_bind_text(insert, 2, book.constData(), int(book.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, r.bookref);
        sqlite3_bind_int(insert, 4, r.chapter);
        sqlite3_bind_int(insert, 5, r.verse);
        sqlite3_bind_text(insert, 6, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A read-only connection, as the program opens Bible files.
class BibleFile
{
public:
    explicit BibleFile(const QString &path) : m_name(QStringLiteral("bible-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.open();
    }
    ~BibleFile() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

private:
    static inline int s_count = 0;
    QString m_name;
};

using Kind = BibleTree::NodeKind;

} // namespace

Q_DECLARE_METATYPE(BibleTree::NodeKind)

class TstBibleTree : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_small;

    BibleTree loadSmall()
    {
        BibleFile file(m_small);
        BibleTree tree;
        tree.load(file.db(), "Small");
        return tree;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(!readSchema().isEmpty());
        m_small = m_dir.filePath("Small.bdb");
        QVERIFY(writeBible(m_small, kSmallBible));
    }

    void nodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("children");

        QTest::newRow("root") << 1 << Kind::Root << "Small" << "" << "" << "bible" << 0 << 3;
        QTest::newRow("first book") << 2 << Kind::Book << "Genesis" << "" << "" << "bible" << 1 << 2;
        QTest::newRow("first chapter") << 3 << Kind::Chapter << "Genesis 1" << "" << "" << "book" << 2 << 3;
        QTest::newRow("first verse") << 4 << Kind::Verse << "Genesis 1 verse 1" << "A10"
                                     << "In the beginning." << "note" << 3 << 0;
        QTest::newRow("third verse") << 6 << Kind::Verse << "Genesis 1 verse 3" << "A13"
                                     << "Let there be light." << "note" << 3 << 0;
        QTest::newRow("second chapter") << 7 << Kind::Chapter << "Genesis 2" << "" << "" << "book" << 2 << 2;
        QTest::newRow("second chapter's verse") << 9 << Kind::Verse << "Genesis 2 verse 2" << "A15"
                                                << "And on the seventh day." << "note" << 7 << 0;
        QTest::newRow("second book") << 10 << Kind::Book << "Exodus" << "" << "" << "bible" << 1 << 1;
        // The tag starts after the verse number and three characters:
        // character 5 for verse 9, character 6 for verse 10.
        QTest::newRow("verse 9") << 12 << Kind::Verse << "Exodus 1 verse 9" << "A29" << "Nine."
                                 << "note" << 11 << 0;
        QTest::newRow("verse 10") << 13 << Kind::Verse << "Exodus 1 verse 10" << "A30"
                                  << "Ten, with another separator." << "note" << 11 << 0;
        QTest::newRow("New Testament book") << 14 << Kind::Book << "John" << "" << "" << "nt" << 1 << 1;
        QTest::newRow("New Testament chapter") << 15 << Kind::Chapter << "John 3" << "" << "" << "book" << 14 << 2;
        QTest::newRow("last verse") << 17 << Kind::Verse << "John 3 verse 17" << "A6"
                                    << "For God sent not his Son." << "note" << 15 << 0;
    }

    void nodes()
    {
        QFETCH(int, index);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, tag);
        QFETCH(QString, image);
        QFETCH(int, parent);
        QFETCH(int, children);

        const BibleTree tree = loadSmall();
        QCOMPARE(tree.nodeCount(), 17);
        QCOMPARE(tree.kind(index), kind);
        QCOMPARE(tree.text(index), text);
        QCOMPARE(tree.key(index), key);
        QCOMPARE(tree.tag(index), tag);
        QCOMPARE(bibleImageKey(tree.image(index)), image);
        QCOMPARE(tree.parent(index), parent);
        QCOMPARE(tree.childCount(index), children);
        if (!key.isEmpty()) {
            QCOMPARE(tree.indexOfKey(key), index);
            QCOMPARE(tree.indexOfRef(tree.ref(index)), index);
        }
    }

    // The verse of row r (in reading order) sits at 1 + books + chapters + r.
    void verseIndexFormula()
    {
        const BibleTree tree = loadSmall();
        int books = 0, chapters = 0, rows = 0;
        for (int i = 1; i <= tree.nodeCount(); ++i) {
            switch (tree.kind(i)) {
            case Kind::Book: ++books; break;
            case Kind::Chapter: ++chapters; break;
            case Kind::Verse:
                QCOMPARE(i, 1 + books + chapters + ++rows);
                break;
            case Kind::Root: QCOMPARE(i, 1); break;
            }
        }
        QCOMPARE(rows, kSmallBible.size());
    }

    void navigation()
    {
        const BibleTree tree = loadSmall();
        QCOMPARE(tree.root(), 1);
        QCOMPARE(tree.child(1, 0), 2);
        QCOMPARE(tree.child(1, 1), 10);
        QCOMPARE(tree.child(1, 2), 14);
        QCOMPARE(tree.child(1, 3), 0);
        QCOMPARE(tree.child(2, 1), 7);
        QCOMPARE(tree.child(15, 1), 17);
        QCOMPARE(tree.row(7), 1);
        QCOMPARE(tree.row(10), 1);

        // A verse knows its chapter and book nodes, names and numbers.
        QCOMPARE(tree.chapterNode(16), 15);
        QCOMPARE(tree.bookNode(16), 14);
        QCOMPARE(tree.bookNode(15), 14);
        QCOMPARE(tree.bookNode(14), 14);
        QCOMPARE(tree.bookNode(1), 0);
        QCOMPARE(tree.bookName(16), QString("John"));
        QCOMPARE(tree.bookref(16), 43000);
        QCOMPARE(tree.chapter(16), 3);
        QCOMPARE(tree.verse(16), 16);

        // The first sibling: the root is its own; its text tells the root
        // from every other node.
        QCOMPARE(tree.firstSibling(1), 1);
        QCOMPARE(tree.firstSibling(14), 2);
        QCOMPARE(tree.firstSibling(9), 8);
        QCOMPARE(tree.text(tree.firstSibling(1)), tree.rootText());

        QCOMPARE(tree.firstNewTestamentNode(), 14);

        // Outside the tree: empty values, no crash.
        for (int bad : {0, -1, 18, 40000}) {
            QVERIFY(!tree.contains(bad));
            QCOMPARE(tree.text(bad), QString());
            QCOMPARE(tree.tag(bad), QString());
            QCOMPARE(tree.parent(bad), 0);
            QCOMPARE(tree.childCount(bad), 0);
        }
    }

    void keyLookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("verse") << "A5" << 16;
        QTest::newRow("lower case a") << "a5" << 0;
        QTest::newRow("leading zero") << "A05" << 0;
        QTest::newRow("no number") << "A" << 0;
        QTest::newRow("another letter") << "B5" << 0;
        QTest::newRow("sign") << "A+5" << 0;
        QTest::newRow("blank") << "A5 " << 0;
        QTest::newRow("no such Ref") << "A7" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void keyLookup()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        QCOMPARE(loadSmall().indexOfKey(key), index);
    }

    void rootText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("US") << "/opt/Cantiva/AbcUS.bdb" << "Abc";
        QTest::newRow("uk") << "/opt/Cantiva/Abcuk.bdb" << "Abc";
        QTest::newRow("plain") << "/opt/Cantiva/Abc.bdb" << "Abc";
        QTest::newRow("only US") << "/opt/Cantiva/US.bdb" << "";
        QTest::newRow("KJV") << "/home/x/build/Cantiva/KJV.bdb" << "KJV";
        QTest::newRow("Us mixed case") << "NIVUs.bdb" << "NIV";
        QTest::newRow("backslash folder") << "C:\\Bibles\\NIVUK.bdb" << "NIV";
        QTest::newRow("US inside") << "/b/USA.bdb" << "USA";
    }

    void rootText()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(BibleTree::displayNameForFile(path), name);
    }

    void rowCallback()
    {
        BibleFile file(m_small);
        BibleTree tree;
        QList<int> bookrefs;
        QVERIFY(tree.load(file.db(), "Small", [&](int bookref) { bookrefs << bookref; }));
        QCOMPARE(bookrefs, (QList<int>{1000, 1000, 1000, 1000, 1000, 2000, 2000, 43000, 43000}));
    }

    // Without a New Testament book, no "nt" picture and no NT boundary.
    void oldTestamentOnly()
    {
        const QString path = m_dir.filePath("OT.bdb");
        QList<Row> rows;
        for (const Row &r : kSmallBible) {
            if (r.bookref < 40000)
                rows << r;
        }
        QVERIFY(writeBible(path, rows));
        BibleFile file(path);
        BibleTree tree;
        QVERIFY(tree.load(file.db(), "OT"));
        QCOMPARE(tree.nodeCount(), 13);
        QCOMPARE(tree.firstNewTestamentNode(), BibleTree::kNoNewTestament);
        for (int i = 1; i <= tree.nodeCount(); ++i)
            QVERIFY(tree.image(i) != BibleImage::NewTestament);
    }

    // A second load replaces every node; indexes start again at 1.
    void reloadReplacesTree()
    {
        const QString path = m_dir.filePath("Other.bdb");
        QVERIFY(writeBible(path, {{1, "Matthew", 40000, 1, 1, "1 - The book of the generation."}}));
        BibleTree tree = loadSmall();
        BibleFile file(path);
        QVERIFY(tree.load(file.db(), "Other"));
        QCOMPARE(tree.nodeCount(), 4);
        QCOMPARE(tree.text(1), QString("Other"));
        QCOMPARE(tree.text(2), QString("Matthew"));
        QCOMPARE(tree.firstNewTestamentNode(), 2);
        QCOMPARE(tree.indexOfKey("A1"), 4);
        QCOMPARE(tree.indexOfKey("A10"), 0);
    }

    // Ref is the verse key: a second verse with a Ref already used (in a
    // file whose Ref is not a primary key) is not added.
    void duplicateRef()
    {
        const QString path = m_dir.filePath("Dup.bdb");
        QVERIFY(writeBible(path,
                           {{1, "Ruth", 8000, 1, 1, "1 - One."},
                            {1, "Ruth", 8000, 1, 2, "2 - Two."},
                            {3, "Ruth", 8000, 1, 3, "3 - Three."}},
                           "create table Bible (Ref integer, Book text, bookref integer, "
                           "chapter integer, verse integer, Text text)"));
        BibleFile file(path);
        BibleTree tree;
        QVERIFY(tree.load(file.db(), "Dup"));
        QCOMPARE(tree.nodeCount(), 5);
        QCOMPARE(tree.tag(tree.indexOfKey("A1")), QString("One."));
        QCOMPARE(tree.text(5), QString("Ruth 1 verse 3"));
    }

    // Book names and verse texts beyond ASCII: the verse number and three
    // characters come off the text whatever they are (a dash, a character
    // outside the Basic Multilingual Plane counted as two), and a text
    // shorter than that leaves an empty tag.
    void textBeyondAscii()
    {
        const QString path = m_dir.filePath("Accents.bdb");
        const QString astral = QString::fromUcs4(U"\U0001D504");
        QVERIFY(writeBible(path,
                           {{1, QString::fromUtf8("Génesis"), 1000, 1, 1, QString::fromUtf8("1 \u2013 En el principio.")},
                            {2, QString::fromUtf8("Génesis"), 1000, 1, 2, QString::fromUtf8("2 - Y la tierra\u2026 ¶")},
                            {3, QString::fromUtf8("Éxodo"), 2000, 1, 1, "1 - " + astral + " astral"},
                            {4, QString::fromUtf8("Éxodo"), 2000, 1, 2, "2 " + astral + " x"},
                            {5, QString::fromUtf8("Éxodo"), 2000, 1, 5, "5"}}));
        BibleFile file(path);
        BibleTree tree;
        QVERIFY(tree.load(file.db(), "Accents"));
        QCOMPARE(tree.nodeCount(), 10);
        QCOMPARE(tree.text(2), QString::fromUtf8("Génesis"));
        QCOMPARE(tree.text(4), QString::fromUtf8("Génesis 1 verse 1"));
        QCOMPARE(tree.tag(4), QString::fromUtf8("En el principio."));
        QCOMPARE(tree.tag(5), QString::fromUtf8("Y la tierra\u2026 ¶"));
        QCOMPARE(tree.text(6), QString::fromUtf8("Éxodo"));
        QCOMPARE(tree.tag(tree.indexOfRef(3)), astral + " astral");
        QCOMPARE(tree.tag(tree.indexOfRef(4)), QString(" x"));
        QCOMPARE(tree.tag(tree.indexOfRef(5)), QString());
    }

    void unreadableBible()
    {
        const QString path = m_dir.filePath("NoTable.bdb");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "notable");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table Other (x integer)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("notable");
        BibleFile file(path);
        BibleTreeModel model;
        QVERIFY(model.load(BibleFile(m_small).db(), "Small"));
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(!model.load(file.db(), "NoTable"));
        QVERIFY(!model.lastError().isEmpty());
        QVERIFY(model.tree().isEmpty());
        QCOMPARE(model.rowCount(), 0);
    }

    // Node indexes are 16-bit: 32767 nodes load, one more is refused.
    void nodeLimit_data()
    {
        QTest::addColumn<int>("verses");
        QTest::addColumn<bool>("loads");
        // One book and one chapter: verses + 3 nodes.
        QTest::newRow("32767 nodes") << 32764 << true;
        QTest::newRow("32768 nodes") << 32765 << false;
    }

    void nodeLimit()
    {
        QFETCH(int, verses);
        QFETCH(bool, loads);
        const QString path = m_dir.filePath(QString("Big%1.bdb").arg(verses));
        QList<Row> rows;
        rows.reserve(verses);
        for (int v = 1; v <= verses; ++v)
            rows << Row{v, "Psalms", 19000, 119, v, QString::number(v) + " - x"};
        QVERIFY(writeBible(path, rows));
        BibleFile file(path);
        BibleTree tree;
        QCOMPARE(tree.load(file.db(), "Big"), loads);
        QCOMPARE(tree.nodeCount(), loads ? BibleTree::kMaxNodes : 0);
    }

    void bibleFiles()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        for (const char *name : {"b.bdb", "A.BDB", "notes.txt", ".hidden.bdb", "c.bdbx"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(dir.mkdir("Folder.bdb"));
        QCOMPARE(BibleTree::bibleNames(folder.path()), (QStringList{"A", "b"}));

        for (int i = 0; i < 10; ++i) {
            QFile f(dir.filePath(QString("V%1.bdb").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(BibleTree::bibleNames(folder.path()).size(), 12);
        QCOMPARE(BibleTree::bibleMenuNames(folder.path()),
                 (QStringList{"A", "b", "V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7"}));
    }

    void modelStructure()
    {
        BibleTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.load(BibleFile(m_small).db(), "Small"));
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex root = model.index(0, 0);
        QCOMPARE(root.data().toString(), QString("Small"));
        QCOMPARE(model.rowCount(root), 3);
        const QModelIndex john = model.index(2, 0, root);
        QCOMPARE(john.data().toString(), QString("John"));
        QCOMPARE(john.data(BibleTreeModel::ImageKeyRole).toString(), QString("nt"));
        QVERIFY(!john.data(Qt::DecorationRole).value<QIcon>().isNull());
        const QModelIndex verse = model.index(0, 0, model.index(0, 0, john));
        QCOMPARE(verse.data(BibleTreeModel::TreeIndexRole).toInt(), 16);
        QCOMPARE(verse.data(BibleTreeModel::KeyRole).toString(), QString("A5"));
        QCOMPARE(verse.data(BibleTreeModel::TagRole).toString(), QString("For God so loved the world."));
        QCOMPARE(verse.data().toString(), QString("John 3 verse 16"));
        QCOMPARE(model.parent(model.parent(verse)), john);
        for (int i = 1; i <= model.tree().nodeCount(); ++i)
            QCOMPARE(BibleTreeModel::treeIndex(model.modelIndex(i)), i);
        QVERIFY(!model.modelIndex(0).isValid());
        QVERIFY(!model.modelIndex(18).isValid());
    }

    // Colouring runs over tree indexes, book and chapter nodes between the
    // verses included.
    void modelForeColor()
    {
        BibleTreeModel model;
        QVERIFY(model.load(BibleFile(m_small).db(), "Small"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setForeColor(8, 13, BibleTree::kRed);
        for (int i = 1; i <= 17; ++i) {
            const bool red = i >= 8 && i <= 13;
            QCOMPARE(model.tree().foreColor(i), red ? BibleTree::kRed : BibleTree::kBlack);
            QCOMPARE(model.modelIndex(i).data(Qt::ForegroundRole).value<QBrush>().color(),
                     red ? QColor(Qt::red) : QColor(Qt::black));
        }
        // Every node coloured was reported.
        QSet<int> reported;
        for (const QList<QVariant> &args : changed) {
            const QModelIndex from = args.at(0).toModelIndex();
            const QModelIndex to = args.at(1).toModelIndex();
            QCOMPARE(from.parent(), to.parent());
            for (int row = from.row(); row <= to.row(); ++row)
                reported << BibleTreeModel::treeIndex(model.index(row, 0, from.parent()));
        }
        QCOMPARE(reported, (QSet<int>{8, 9, 10, 11, 12, 13}));

        // Clamped to the tree; a range that ends before it starts is nothing.
        model.setForeColor(16, 40, BibleTree::kRed);
        QCOMPARE(model.tree().foreColor(17), BibleTree::kRed);
        changed.clear();
        model.setForeColor(13, 8, BibleTree::kBlack);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model.tree().foreColor(10), BibleTree::kRed);
    }

    void modelExpandedImage()
    {
        BibleTreeModel model;
        QVERIFY(model.load(BibleFile(m_small).db(), "Small"));
        const QModelIndex root = model.modelIndex(1);
        model.setExpandedImage(1, BibleImage::OpenBible);
        QCOMPARE(root.data(BibleTreeModel::ImageKeyRole).toString(), QString("bible"));
        model.setExpanded(1, true);
        QCOMPARE(root.data(BibleTreeModel::ImageKeyRole).toString(), QString("open bible"));
        // Expanded without an expanded picture: the node's own picture.
        model.setExpanded(3, true);
        QCOMPARE(model.modelIndex(3).data(BibleTreeModel::ImageKeyRole).toString(), QString("book"));
        model.setExpanded(1, false);
        QCOMPARE(root.data(BibleTreeModel::ImageKeyRole).toString(), QString("bible"));
    }

    void kjv()
    {
        BibleFile file(testenv::programDir() + "/KJV.bdb");
        QVERIFY(file.db().isOpen());
        BibleTreeModel model;
        QVERIFY2(model.load(file.db(), BibleTree::displayNameForFile(testenv::programDir() + "/KJV.bdb")),
                 qPrintable(model.lastError()));
        const BibleTree &tree = model.tree();
        QCOMPARE(tree.nodeCount(), 32358);
        QCOMPARE(tree.text(1), QString("KJV"));
        QCOMPARE(tree.childCount(1), 66);
        QCOMPARE(tree.text(2), QString("Genesis"));
        QCOMPARE(tree.text(32358), QString("Revelation 22 verse 21"));
        QCOMPARE(tree.tag(32358), QString("The grace of our Lord Jesus Christ be with you all. Amen."));
        QCOMPARE(tree.text(tree.firstNewTestamentNode()), QString("Matthew"));
        // 39 books, 929 chapters and 23145 verses come before Matthew.
        QCOMPARE(tree.firstNewTestamentNode(), 1 + 39 + 929 + 23145 + 1);

        const BibleTreeIndex john316 = tree.indexOfKey("A26137");
        QCOMPARE(tree.text(john316), QString("John 3 verse 16"));
        QCOMPARE(tree.key(john316), QString("A26137"));
        QCOMPARE(tree.tag(john316),
                 QString("For God so loved the world, that he gave his only begotten Son, that whosoever "
                         "believeth in him should not perish, but have everlasting life."));
        QCOMPARE(tree.text(tree.chapterNode(john316)), QString("John 3"));
        QCOMPARE(model.rowCount(model.modelIndex(tree.bookNode(john316))), 21);
    }
};

QTEST_MAIN(TstBibleTree)
#include "tst_bibletree.moc"
