// Record sets of a table of their own whose order an index gives: sorted
// by the database along a partial index, or walking a whole index for the
// head of the order with the ties sorted (a search for a pattern no index
// narrows). The rows and their order are the ones a plain run of the
// query gives.
#include "common/listrows.h"
#include "library/categorystore.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"
#include "platform/recordset/walkorders.h"

#include <QTest>

#include <sqlite3.h>

using namespace jet;
using namespace listrows;

class TstRecordsetWalks : public QObject, public ListFixture
{
    Q_OBJECT

private slots:
    // The fixture database is made once; every test (and every row of its
    // data) starts from a fresh copy of it.
    void initTestCase() { makeTemplate(); }
    void init() { openCopy(); }
    void cleanup() { closeCopy(); }

    // A list sorted by the database, of a table whose partial index gives
    // its order and holds what its condition names: a row left out of
    // that index (no title) is still listed at its place wherever the
    // query gives it, and a row it lists is listed once for each row its
    // join gives.
    void sortedAlongAPartialIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QVariantList>("untitled");   // Refs whose title is taken away
        const QString head = QStringLiteral("Select C.*, M.PlanNumber from Song C left join Mark M on M.Ref=C.Ref");
        const QString found = QStringLiteral(" where C.Ref in (Select Song from Word where Word=?)");
        const QString order = QStringLiteral(" order by Title asc, Category desc");
        const QString oneTable = QStringLiteral("Select * from Song C");
        const QString verse = QStringLiteral(" and C.Verse like '*o*'");
        // Entries 5, 6 and 9 hold "grace", 7 does not; 5 has a category and
        // an "o" in its verse, 9 neither; 12 stands twice in the plan. So
        // few hold "rare" that the database sorts them: 6, 10 and 11. A
        // word found under a Ref that is no entry's is no row.
        QTest::addRow("every row titled") << head + found + order << "grace" << QVariantList();
        QTest::addRow("a row without title not found") << head + found + order << "grace" << QVariantList{7};
        QTest::addRow("rows without title found") << head + found + order << "grace" << QVariantList{6, 9};
        QTest::addRow("one table") << oneTable + found + order << "grace" << QVariantList();
        QTest::addRow("one table, a row without title found") << oneTable + found + order << "grace" << QVariantList{9};
        QTest::addRow("a column outside the index") << head + found + verse + order << "grace" << QVariantList();
        QTest::addRow("a column outside the index, a row without title found")
            << head + found + verse + order << "grace" << QVariantList{5};
        QTest::addRow("a column of the index") << head + found + QStringLiteral(" and Category is not null") + order
                                               << "grace" << QVariantList{5};
        QTest::addRow("a column of the index, every row titled")
            << head + found + QStringLiteral(" and Category is not null") + order << "grace" << QVariantList();
        QTest::addRow("few found") << head + found + order << "rare" << QVariantList();
        QTest::addRow("few found, a row without title") << head + found + order << "rare" << QVariantList{6};
        QTest::addRow("nothing found") << head + found + order << "none" << QVariantList();
        QTest::addRow("nothing found, a row without title") << head + found + order << "none" << QVariantList{6};
    }
    void sortedAlongAPartialIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QString, word);
        QFETCH(QVariantList, untitled);
        db->execute("Create table Song (Ref integer primary key, Title text collate nocase, Category text collate nocase, "
                    "Verse text)");
        db->execute("Create index SongOrder on Song (Title, Category desc) where Title is not null");
        db->execute("Create table Mark (Ref integer, PlanNumber integer)");
        db->execute("Create table Word (Song integer, Word text)");
        db->execute("Create index WordWord on Word (Word)");
        // One transaction: a commit a row waits for the disk each time.
        db->execute("Begin");
        for (int i = 1; i <= 300; ++i) {
            db->execute("Insert into Song (Title, Category, Verse) values (?, ?, ?)",
                        {QStringLiteral("Song %1").arg(i * 37 % 100), i % 3 == 0 ? QVariant() : QVariant(i % 3 == 1 ? "Advent" : "Praise"),
                         i % 5 == 0 ? "Lord of all" : "Jesus"});
            if (i % 3 == 0 || i % 5 == 0)
                db->execute("Insert into Word (Song, Word) values (?, 'grace')", {i});
            if (i % 4 == 0)
                db->execute("Insert into Mark (Ref, PlanNumber) values (?, ?)", {i, i});
        }
        db->execute("Insert into Mark (Ref, PlanNumber) values (12, 1000)");
        for (int ref : {6, 10, 11, 5000})
            db->execute("Insert into Word (Song, Word) values (?, 'rare')", {ref});
        db->execute("Insert into Word (Song, Word) values (5000, 'grace')");
        db->execute("Commit");
        for (const QVariant &ref : std::as_const(untitled))
            db->execute("Update Song set Title=NULL where Ref=?", {ref});
        const SqlParams params = SqlParams().add(word);
        // The database sorts the list: it is read apart.
        bool sorts = false;
        {
            Statement plan(db->checkedHandle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
            while (plan.step())
                sorts = sorts || plan.value(3).toString().startsWith(QLatin1String("USE TEMP B-TREE FOR ORDER BY"));
        }
        QVERIFY(sorts);

        const QList<Row> plain = plainRows(*db, sql, params);
        QCOMPARE(plain.isEmpty(), word == QLatin1String("none"));
        for (const QVariant &ref : std::as_const(untitled))
            QCOMPARE(positionOfRef(plain, ref.toInt()) >= 0, word != QLatin1String("none") && ref.toInt() != 7);
        QCOMPARE(positionOfRef(plain, 5000), -1);
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // A list that walks a whole index for the head of its order and sorts
    // the ties on it (a search for a pattern no index narrows): the ties
    // on title and category come in the index's order (author, letter
    // case aside, then Ref), nulls included, and an entry stands once for
    // each row its join gives.
    void walksAWholeIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
        const QString head = QStringLiteral("Select C.*, M.PlanNumber from Song C left join Mark M on M.Ref=C.Ref");
        const QString oneTable = QStringLiteral("Select * from Song C");
        const QString search = QStringLiteral(" where (C.Verse like ? or C.Title like ?)");
        for (const char *pattern : {"*o*a*", "*g?ace*", "*", "zzqx"}) {
            QTest::addRow("join, %s", pattern) << head + search + QStringLiteral(" order by Title asc, Category desc") << pattern;
            QTest::addRow("one table, %s", pattern) << oneTable + search + QStringLiteral(" order by Title asc, Category desc")
                                                    << pattern;
            QTest::addRow("join, title descending, %s", pattern)
                << head + search + QStringLiteral(" order by C.Title desc, Category") << pattern;
            QTest::addRow("one table, title descending, %s", pattern)
                << oneTable + search + QStringLiteral(" order by Title desc, Category desc") << pattern;
        }
        // The rest of the order by a collation of its own, by several
        // columns, or by an expression.
        for (const char *pattern : {"*o*a*", "*"}) {
            QTest::addRow("one table, rest binary, %s", pattern)
                << oneTable + search + QStringLiteral(" order by Title, Category collate binary desc, C.Author desc") << pattern;
            QTest::addRow("join, rest an expression, %s", pattern)
                << head + search + QStringLiteral(" order by Title desc, length(Category)") << pattern;
        }
    }
    void walksAWholeIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        makeSongsWithTies();
        const SqlParams params = SqlParams().add(pattern).add(pattern);
        // The database walks the unique index and sorts the ties.
        const QStringList steps = planOf(sql, params);
        QVERIFY2(steps.contains(QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY")), qPrintable(steps.join(", ")));

        const QList<Row> plain = plainRows(*db, sql, params);
        QCOMPARE(plain.isEmpty(), pattern == QLatin1String("zzqx"));
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // The order a walk along an index met the rows in is kept for the
    // next list that walks the same way, until the table changes: a list
    // read again after a title edited (the row moves in the order), an
    // entry added or one deleted, through a list as the program writes
    // them, or a title edit undone after a list read while it was not yet
    // stored, is the plain query's. Both walks: the one for the head of the
    // order (a search no index narrows), the one that orders rows read
    // apart (those of a plan).
    void keptWalkFollowsTheTable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("change");
        const QString walksHead = QStringLiteral("Select * from Song C where (C.Verse like ? or C.Title like ?) order by Title asc, Category desc");
        const QString readApart = QStringLiteral("Select * from Song C where C.Ref in (Select Ref from Mark where PlanNumber <> ? or PlanNumber <> ?) order by Title, Author");
        for (const char *change : {"title edited", "entry added", "entry deleted", "title edited, then undone", "nothing"}) {
            QTest::addRow("walk for the head, %s", change) << walksHead << change;
            QTest::addRow("walk ordering rows read apart, %s", change) << readApart << change;
        }
    }
    // A walk read while its connection closed (a list's read that gave way
    // to the window, where the database was closed) is not kept: another
    // connection may take the closed one's place. Read again, it is.
    void walkReadAcrossACloseIsNotKept()
    {
        makeSongsWithTies();
        sqlite3 *h = db->checkedHandle();
        const QString walk = QStringLiteral("Select Ref, Title from Song order by Title");
        int rows = 0;
        const auto acrossClose = walkOrder(h, true, walk, [&](sqlite3_stmt *) {
            if (++rows == 3)
                forgetWalkOrders(h);
            return false;
        });
        QVERIFY(rows > 3);
        const auto noHead = [](sqlite3_stmt *) { return false; };
        const auto readAgain = walkOrder(h, true, walk, noHead);
        QVERIFY(readAgain != acrossClose);
        QCOMPARE(walkOrder(h, true, walk, noHead), readAgain);
    }

    void keptWalkFollowsTheTable()
    {
        QFETCH(QString, sql);
        QFETCH(QString, change);
        makeSongsWithTies();
        const SqlParams params = SqlParams().add("*o*a*").add("*o*a*");
        const QStringList steps = planOf(sql, params);
        QVERIFY2(steps.contains(QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY"))
                     || steps.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")),
                 qPrintable(steps.join(", ")));
        QCOMPARE(listedRows(db->openRecordset(sql, params)), plainRows(*db, sql, params));

        // Entry 12 is in the plan and its verse holds "o" then "a".
        if (change == QLatin1String("title edited")) {
            Recordset one = db->openRecordset("Select * from Song where Ref=12");
            one.edit();
            one.setValue("Title", "Aaa first");
            one.update();
        } else if (change == QLatin1String("entry added")) {
            Recordset songs = db->openRecordset("Select * from Song where Ref=12");
            songs.addNew();
            songs.setValue("Title", "Aaa new");
            songs.setValue("Verse", "Lord of all");
            songs.update();
        } else if (change == QLatin1String("entry deleted")) {
            Recordset one = db->openRecordset("Select * from Song where Ref=12");
            one.deleteRecord();
        } else if (change == QLatin1String("title edited, then undone")) {
            // Listed while the edit is still undoable (its unit of work
            // not stored), then undone: the title is back where it was.
            Transaction undone(*db);
            Recordset one = db->openRecordset("Select * from Song where Ref=12");
            one.edit();
            one.setValue("Title", "Aaa first");
            one.update();
            QCOMPARE(listedRows(db->openRecordset(sql, params)), plainRows(*db, sql, params));
            undone.rollback();
        }
        const QList<Row> plain = plainRows(*db, sql, params);
        QVERIFY(!plain.isEmpty());
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // A list read by windows is counted at open; opened again with nothing
    // written since (a tab chosen again, Show All), it keeps that count and
    // counts no row. After an entry added, deleted or moved to another
    // kind through a list as the program writes them, or added and then
    // undone after a list was counted while it was not yet stored, its
    // count and rows are those of the plain query.
    void keptCountFollowsTheTable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("change");
        for (const char *change : {"nothing", "entry added", "entry deleted", "kind changed", "entry added, then undone"}) {
            QTest::addRow("songs, %s", change) << int(EntryList::Mode::Songs) << change;
            QTest::addRow("all, %s", change) << int(EntryList::Mode::All) << change;
            QTest::addRow("favourites, %s", change) << int(EntryList::Mode::Favourites) << change;
        }
    }
    void keptCountFollowsTheTable()
    {
        QFETCH(int, mode);
        QFETCH(QString, change);
        planOnce();
        const QString sql = listSql(EntryList::Mode(mode));
        const QList<Row> before = plainRows(*db, sql);
        QCOMPARE(db->openRecordset(sql).recordCount(), before.size());
        // The other lists a tab or a list button opens, and the categories
        // of each entry the list comes to, as the record change reads them.
        for (EntryList::Mode other : {EntryList::Mode::All, EntryList::Mode::Favourites, EntryList::Mode::Songs,
                                      EntryList::Mode::BibleRefs, EntryList::Mode::PowerPoint, EntryList::Mode::Liturgy,
                                      EntryList::Mode::Attention})
            db->openRecordset(listSql(other));
        for (int ref = 1; ref <= 40; ++ref)
            db->openRecordset(CategoryStore::entryCategoriesSql(), {ref});
        {
            // Counted once: opened again, the list counts nothing.
            CountsRun counts(db->checkedHandle());
            QCOMPARE(db->openRecordset(sql).recordCount(), before.size());
            QCOMPARE(counts.run(), 0);
        }
        const auto addEntry = [&] {
            Recordset list = db->openRecordset(sql);
            list.addNew();
            list.setValue("Title", "Aaa new");
            list.setValue("Songbook", -1);
            list.update();
        };
        if (change == QLatin1String("entry added")) {
            addEntry();
        } else if (change == QLatin1String("entry deleted")) {
            Recordset list = db->openRecordset(sql);
            list.moveFirst();
            list.deleteRecord();
        } else if (change == QLatin1String("kind changed")) {
            Recordset list = db->openRecordset(sql);
            list.moveFirst();
            list.edit();
            list.setValue("Liturgy", -1);
            list.setValue("Songbook", 0);
            list.update();
        } else if (change == QLatin1String("entry added, then undone")) {
            Transaction undone(*db);
            addEntry();
            QCOMPARE(db->openRecordset(sql).recordCount(), plainRows(*db, sql).size());
            undone.rollback();
        }
        const QList<Row> plain = plainRows(*db, sql);
        QCOMPARE(plain.size() == before.size(), change == QLatin1String("nothing")
                                                    || change == QLatin1String("entry added, then undone")
                                                    || (change == QLatin1String("kind changed")
                                                        && EntryList::Mode(mode) == EntryList::Mode::All));
        Recordset rs = db->openRecordset(sql);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

private:
    // How many statements counting rows ran on a connection while it
    // watched.
    class CountsRun
    {
    public:
        explicit CountsRun(sqlite3 *h) : m_h(h) { sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &trace, this); }
        ~CountsRun() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
        int run() const { return m_run; }

    private:
        static int trace(unsigned, void *self, void *stmt, void *)
        {
            const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
            if (sql && QByteArray(sql).contains("count(*)"))
                ++static_cast<CountsRun *>(self)->m_run;
            return 0;
        }
        sqlite3 *m_h;
        int m_run = 0;
    };

    QStringList planOf(const QString &sql, const SqlParams &params) const
    {
        QStringList steps;
        Statement plan(db->checkedHandle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        while (plan.step())
            steps << plan.value(3).toString();
        return steps;
    }

    // The table of walksAWholeIndex: titles that tie, letter case aside,
    // with their authors and categories; some entries in the plan.
    void makeSongsWithTies()
    {
        db->execute("Create table Song (Ref integer primary key, Title text collate nocase, Author text collate nocase, "
                    "Category text collate nocase, Verse text, unique (Title, Author))");
        db->execute("Create table Mark (Ref integer, PlanNumber integer)");
        db->execute("Create index MarkRef on Mark (Ref)");
        const QStringList authors = {"carol", "Alice", QString(), "dave", "Bob", "alice b", QString(), "Eve"};
        db->execute("Begin");
        for (int i = 1; i <= 400; ++i) {
            const int title = i * 37 % 60;
            db->execute("Insert into Song (Title, Author, Category, Verse) values (?, ?, ?, ?)",
                        {title == 7 ? QVariant() : QVariant(QString::fromLatin1(i % 2 ? "Song %1" : "song %1").arg(title)),
                         authors.at(i % authors.size()).isNull() ? QVariant() : QVariant(authors.at(i % authors.size()) + QString::number(i / 60)),
                         i % 4 == 0 ? QVariant() : QVariant(i % 4 == 1 ? "Advent" : i % 8 == 2 ? "Praise" : "praise"),
                         i % 5 == 0 ? "Amazing grace" : "Lord of all"});
            if (i % 6 == 0)
                db->execute("Insert into Mark (Ref, PlanNumber) values (?, ?)", {i, i});
        }
        db->execute("Insert into Mark (Ref, PlanNumber) values (12, 1000)");
        db->execute("Insert into Mark (Ref, PlanNumber) values (12, 999)");
        db->execute("Commit");
    }
};

QTEST_GUILESS_MAIN(TstRecordsetWalks)
#include "tst_recordsetwalks.moc"
