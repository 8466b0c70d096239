// Stepping verse by verse through the Bible tree, as the projection's
// keys and mouse do for a passage: book and chapter nodes are passed over,
// and neither end of the Bible is left.
#include "common/fixtures.h"
#include "projection/versesteps.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

class TstVerseSteps : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    BibleTree m_tree;
    QList<BibleTreeIndex> m_verses; // every verse node in reading order

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("Small.bdb"));
        QVERIFY(fixtures::createBible(path));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("steps"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(m_tree.load(db, QStringLiteral("Small")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("steps"));
        for (BibleTreeIndex i = 1; i <= m_tree.nodeCount(); ++i) {
            if (!m_tree.tag(i).isEmpty())
                m_verses << i;
        }
        QCOMPARE(m_verses.size(), fixtures::smallBible().size());
        // The first verse is the fourth node: Bible, book, chapter, verse.
        QCOMPARE(m_verses.first(), 4);
    }

    // Forward and back from every verse reach the neighbouring verse, over
    // chapter and book nodes.
    void neighbours()
    {
        for (int i = 0; i < m_verses.size(); ++i) {
            QCOMPARE(VerseSteps::next(m_tree, m_verses[i]), i + 1 < m_verses.size() ? m_verses[i + 1] : 0);
            QCOMPARE(VerseSteps::previous(m_tree, m_verses[i]), i > 0 ? m_verses[i - 1] : 0);
        }
    }

    // Before the first verse lie only the Bible, book and chapter nodes:
    // stepping back from there finds nothing (no walk onto them, no loop);
    // past the last verse likewise.
    void ends_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("root") << 1 << 4 << 0;
        QTest::newRow("first book") << 2 << 4 << 0;
        QTest::newRow("first chapter") << 3 << 4 << 0;
        QTest::newRow("first verse") << 4 << 5 << 0;
        QTest::newRow("nothing selected") << 0 << 4 << 0;
        QTest::newRow("beyond the tree") << 999 << 0 << 14;
    }
    void ends()
    {
        QFETCH(int, from);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(VerseSteps::next(m_tree, from), next);
        QCOMPARE(VerseSteps::previous(m_tree, from), previous == 14 ? m_verses.last() : previous);
    }
};

QTEST_MAIN(TstVerseSteps)
#include "tst_versesteps.moc"
