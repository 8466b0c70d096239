// The verse count and the word search over the full KJV.bdb of the program
// folder: known counts by testament, the words "verse" and "verses", a
// pattern the matcher refuses, and the search's finds, wrap and
// "Not Found".
#include "bible/bibletreemodel.h"
#include "bible/versecount.h"
#include "bible/wordsearch.h"
#include "common/testenv.h"
#include "platform/dbworkspace.h"

#include <QTest>

#include <malloc.h>

using VerseCount::Scope;

class TstBibleSearch : public QObject
{
    Q_OBJECT

    std::shared_ptr<jet::Database> m_db;
    BibleTreeModel m_model;

    BibleTreeIndex verseAt(const QString &book, int chapter, int verse) const
    {
        const QVariant ref = m_db->scalar(QStringLiteral("select Ref from Bible where Book=? and chapter=? and verse=?"),
                                          {book, chapter, verse});
        return m_model.tree().indexOfRef(ref.toInt());
    }

    QStringList redNodes() const
    {
        QStringList out;
        const BibleTree &t = m_model.tree();
        for (int i = 1; i <= t.nodeCount(); ++i)
            if (t.foreColor(i) == BibleTree::kRed)
                out << t.text(i);
        return out;
    }

private slots:
    void initTestCase()
    {
        const QString kjv = testenv::programDir() + QStringLiteral("/KJV.bdb");
        m_db = jet::Workspace::defaultWorkspace().openDatabase(kjv, false, true);
        QVERIFY(m_db && m_db->isOpen());
        QVERIFY(m_model.load(m_db->connection(), QStringLiteral("KJV")));
        QCOMPARE(m_model.tree().text(verseAt("John", 11, 35)), QStringLiteral("John 11 verse 35"));
    }

    void cleanupTestCase()
    {
        m_db.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    // Counted with sqlite3 over the same file (Text like '%word%').
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("message");
        QTest::newRow("one verse") << "Jesus wept" << int(Scope::All) << "\"Jesus wept\" occurs in 1 verse.";
        QTest::newRow("New Testament") << "Jesus" << int(Scope::NewTestament)
                                       << "\"Jesus\" occurs in 943 verses in the New Testament";
        QTest::newRow("Old Testament") << "selah" << int(Scope::OldTestament)
                                       << "\"selah\" occurs in 81 verses in the Old Testament";
        QTest::newRow("none in the New Testament") << "selah" << int(Scope::NewTestament)
                                                   << "\"selah\" occurs in 0 verses in the New Testament";
        QTest::newRow("letter case ignored") << "MELCHIZEDEK" << int(Scope::All)
                                             << "\"MELCHIZEDEK\" occurs in 2 verses.";
        // Pattern characters keep their meaning: "Jesus w?pt" is "Jesus wept".
        QTest::newRow("question mark") << "Jesus w?pt" << int(Scope::All) << "\"Jesus w?pt\" occurs in 1 verse.";
        QTest::newRow("empty text counts every verse") << "" << int(Scope::All) << "\"\" occurs in 31102 verses.";
        // Bound, not written into the statement: an apostrophe is a plain
        // character (this Bible writes its own as a typographic one).
        QTest::newRow("apostrophe") << "Lord's" << int(Scope::All) << "\"Lord's\" occurs in 0 verses.";
        QTest::newRow("typographic apostrophe") << QString::fromUtf8("Abram\u2019s wife") << int(Scope::All)
                                                << QString::fromUtf8("\"Abram\u2019s wife\" occurs in 5 verses.");
    }
    void count()
    {
        QFETCH(QString, text);
        QFETCH(int, scope);
        QFETCH(QString, message);
        const std::optional<int> n = VerseCount::count(*m_db, text, Scope(scope));
        QVERIFY(n.has_value());
        QCOMPARE(VerseCount::message(text, *n, Scope(scope)), message);
    }

    // A pattern the matcher cannot read is refused, not counted as 0.
    void refusedPattern()
    {
        QVERIFY(!VerseCount::count(*m_db, QStringLiteral("[abc"), Scope::All).has_value());
        QVERIFY(VerseCount::refusedMessage(QStringLiteral("[abc")).startsWith(QStringLiteral("\"[abc\" cannot be counted")));
    }

    // Forward from Genesis 1:1 to the one verse that holds the phrase; from
    // there the search wraps round and finds it again; backward likewise.
    void searchFindsAndWraps_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("forward") << int(WordSearch::Direction::Forward);
        QTest::newRow("backward") << int(WordSearch::Direction::Backward);
    }
    void searchFindsAndWraps()
    {
        QFETCH(int, direction);
        const auto dir = WordSearch::Direction(direction);
        const BibleTreeIndex genesis = verseAt("Genesis", 1, 1);
        const BibleTreeIndex john = verseAt("John", 11, 35);
        m_model.setForeColor(genesis, genesis, BibleTree::kRed);
        WordSearch::Request r{genesis, genesis, WordSearch::Scope::All, dir, QStringLiteral("jesus WEPT")};
        WordSearch::Outcome o = WordSearch::run(m_model, r);
        QCOMPARE(o.kind, WordSearch::Outcome::Found);
        QCOMPARE(o.match, john);
        QCOMPARE(o.lastPosition, dir == WordSearch::Direction::Forward ? john + 1 : john - 1);
        QCOMPARE(redNodes(), QStringList{"John 11 verse 35"});

        // Only the verse searched from holds it: found again, red again.
        r.from = john;
        r.lastPosition = o.lastPosition;
        o = WordSearch::run(m_model, r);
        QCOMPARE(o.kind, WordSearch::Outcome::Found);
        QCOMPARE(o.match, john);
        QCOMPARE(redNodes(), QStringList{"John 11 verse 35"});
        m_model.setForeColor(john, john, BibleTree::kBlack);
    }

    // The scope: the Old Testament only, from a New Testament verse.
    void searchInOneTestament()
    {
        const BibleTreeIndex john = verseAt("John", 3, 16);
        WordSearch::Request r{john, john, WordSearch::Scope::OldTestament, WordSearch::Direction::Forward,
                              QStringLiteral("Melchizedek")};
        const WordSearch::Outcome o = WordSearch::run(m_model, r);
        QCOMPARE(o.kind, WordSearch::Outcome::Found);
        QCOMPARE(m_model.tree().text(o.match), QStringLiteral("Genesis 14 verse 18"));
        m_model.setForeColor(o.match, o.match, BibleTree::kBlack);

        // Not in the New Testament at all.
        r.scope = WordSearch::Scope::NewTestament;
        r.text = QStringLiteral("selah");
        QCOMPARE(WordSearch::run(m_model, r).kind, WordSearch::Outcome::NotFound);
    }

    // Nowhere: "Not Found", and the passage's red mark is gone.
    void notFoundClearsTheMark()
    {
        const BibleTreeIndex from = verseAt("Psalms", 23, 1);
        m_model.setForeColor(from, from + 2, BibleTree::kRed);
        WordSearch::Request r{from, from, WordSearch::Scope::All, WordSearch::Direction::Forward,
                              QStringLiteral("no such words anywhere")};
        QCOMPARE(WordSearch::run(m_model, r).kind, WordSearch::Outcome::NotFound);
        QCOMPARE(redNodes(), QStringList());
    }

    // A search found nowhere reads every verse's text; the tree keeps none
    // of them decoded afterwards (the Bible's text a second time, 8.6 MB
    // for this one, for the rest of the service), and finds the same
    // verses again.
    void searchKeepsNoTextsDecoded()
    {
        BibleTreeModel model;
        QVERIFY(model.load(m_db->connection(), QStringLiteral("KJV")));
        const BibleTreeIndex genesis = model.tree().indexOfRef(
            m_db->scalar(QStringLiteral("select Ref from Bible where bookref=1000 and chapter=1 and verse=1")).toInt());
        QCOMPARE(model.tree().text(genesis), QStringLiteral("Genesis 1 verse 1"));
        const auto heldBytes = [] {
            const struct mallinfo2 m = mallinfo2();
            return qint64(m.uordblks + m.hblkhd);
        };
        const qint64 before = heldBytes();
        WordSearch::Request r{genesis, genesis, WordSearch::Scope::All, WordSearch::Direction::Forward,
                              QStringLiteral("no such words anywhere")};
        QCOMPARE(WordSearch::run(model, r).kind, WordSearch::Outcome::NotFound);
        const qint64 grown = heldBytes() - before;
        QVERIFY2(grown < 512 * 1024, qPrintable(QStringLiteral("%1 bytes more held after the search").arg(grown)));

        r.text = QStringLiteral("jesus WEPT");
        const WordSearch::Outcome o = WordSearch::run(model, r);
        QCOMPARE(o.kind, WordSearch::Outcome::Found);
        QCOMPARE(model.tree().text(o.match), QStringLiteral("John 11 verse 35"));
        QCOMPARE(model.tree().tag(o.match), QStringLiteral("Jesus wept."));
    }
};

QTEST_MAIN(TstBibleSearch)
#include "tst_biblesearch.moc"
