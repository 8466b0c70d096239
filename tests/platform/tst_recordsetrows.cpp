// Record sets over long lists: the rows, their order and positions are the
// ones a plain run of the query gives, across pages of rows read as they
// are needed, after sorts, finds, and rows added, deleted or changed while
// the list is open.
#include "common/fixtures.h"
#include "library/entrylist.h"
#include "library/searchquery.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace jet;

namespace {

constexpr int kEntries = 2000;

// Every row of a plain run of the query: Ref, Title and PlanNumber.
struct Row {
    QVariant ref, title, plan;
    bool operator==(const Row &o) const { return ref == o.ref && title == o.title && plan == o.plan; }
};

// A plain run of the query. Where the database sorts the rows of a list
// it reads by key (rather than reading them in the order of an index), ties
// go by the entry's Ref; a list read whole (some DISTINCT ones) has them as
// the query gives them.
QList<Row> plainRows(Database &db, const QString &query, const SqlParams &params = {}, bool keyed = true)
{
    QList<Row> out;
    QString sql = query;
    if (keyed) {
        Statement plan(db.checkedHandle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        while (plan.step())
            if (plan.value(3).toString().startsWith(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
                sql += QStringLiteral(", C.Ref");
    }
    Statement st(db.checkedHandle(), sql, params);
    int ref = -1, title = -1, plan = -1;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st.handle(), c)).toLower();
        if (name == QLatin1String("ref") && ref < 0)
            ref = c;
        else if (name == QLatin1String("title"))
            title = c;
        else if (name == QLatin1String("plannumber"))
            plan = c;
    }
    while (st.step())
        out.append({st.value(ref), st.value(title), plan >= 0 ? st.value(plan) : QVariant()});
    return out;
}

QList<Row> listedRows(const Recordset &rs)
{
    QList<Row> out;
    const int ref = rs.fieldIndex("Ref"), title = rs.fieldIndex("Title"), plan = rs.fieldIndex("PlanNumber");
    for (int i = 0; i < rs.recordCount(); ++i)
        out.append({rs.valueAt(i, ref), rs.valueAt(i, title), plan >= 0 ? rs.valueAt(i, plan) : QVariant()});
    return out;
}

int positionOfRef(const QList<Row> &rows, int ref)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).ref.toInt() == ref)
            return i;
    return -1;
}

// The most rows any one statement gave while it watched: a list read as
// windows reads a window (or a page) at a time, never every row id.
class MostRowsRead
{
public:
    explicit MostRowsRead(sqlite3 *h) : m_h(h) { sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &trace, this); }
    ~MostRowsRead() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    int most() const { return m_most; }
    QString mostSql() const { return m_sql; }

private:
    static int trace(unsigned event, void *self, void *stmt, void *)
    {
        auto *me = static_cast<MostRowsRead *>(self);
        // Statements of SQL only (not the database's own, as for a blob).
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
        if (!sql)
            return 0;
        if (event == SQLITE_TRACE_STMT)
            me->m_rows[stmt] = 0;
        else if (++me->m_rows[stmt] > me->m_most) {
            me->m_most = me->m_rows[stmt];
            me->m_sql = QString::fromUtf8(sql);
        }
        return 0;
    }
    sqlite3 *m_h;
    QHash<void *, int> m_rows;
    int m_most = 0;
    QString m_sql;
};

} // namespace

class TstRecordsetRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDatabase> m_template;
    std::unique_ptr<QTemporaryDir> fx;
    std::shared_ptr<Database> db;

    QString listSql(EntryList::Mode mode) const { return EntryList::recordSource(mode); }
    // Entry 40 once in the plan: every entry stands once in the lists.
    void planOnce() { db->execute("Delete from Plan where Ref=40 and PlanNumber=1"); }
    // Entries that tie in the search's order (the same title, letter case
    // aside, and the same category), added in an order other than their
    // authors': ties go by Ref where the database sorts.
    void addSearchTies()
    {
        for (const char *author : {"Carol", "Alice", "Dave", "Bob"})
            db->execute("Insert into Chorus (Title, TitleX, Author, Verse1, Category, Songbook) values (?, ?, ?, ?, ?, -1)",
                        {QString::fromLatin1(author) == QLatin1String("Dave") ? "grace tie" : "Grace Tie", "Grace Tie",
                         QString::fromLatin1(author), "Tied grace here", "Praise"});
    }
    static void addPlanColumn()
    {
        QTest::addColumn<bool>("planTwice");
        QTest::addRow("plan twice") << true;
        QTest::addRow("plan once") << false;
    }

    // The entries of a list, in order.
    static QList<int> refsOf(const QList<Row> &rows)
    {
        QList<int> out;
        for (const Row &r : rows)
            out << r.ref.toInt();
        return out;
    }
    static QList<int> refsOf(const QList<QVariant> &refs)
    {
        QList<int> out;
        for (const QVariant &r : refs)
            out << r.toInt();
        return out;
    }
    QSet<int> plusRefs() const
    {
        QSet<int> plus;
        Statement st(db->checkedHandle(), "Select Ref from Chorus where Plus=-1", {});
        while (st.step())
            plus.insert(st.value(0).toInt());
        return plus;
    }
    // Finds of the entries marked Plus, both ways from each place, land on
    // the next and the previous such entry of the list (its entries in
    // order).
    static void comparePlusFinds(const Recordset &rs, const QString &criterion, const QList<int> &refs,
                                 const QSet<int> &plus, const QList<int> &froms)
    {
        for (int from : froms) {
            int next = -1, previous = -1;
            for (int i = from; i < refs.size() && next < 0; ++i)
                if (plus.contains(refs.at(i)))
                    next = i;
            for (int i = from; i >= 0 && previous < 0; --i)
                if (plus.contains(refs.at(i)))
                    previous = i;
            QCOMPARE(rs.findPosition(criterion, {}, from, +1), next);
            QCOMPARE(rs.findPosition(criterion, {}, from, -1), previous);
        }
    }

private slots:
    // The fixture database is made once; every test (and every row of its
    // data) starts from a fresh copy of it.
    void initTestCase()
    {
        m_template = std::make_unique<fixtures::TempDatabase>();
        QVERIFY(m_template->isValid());
        // Titles come twice (ties for every ordering), kinds, favourites,
        // keys and categories vary; some verses hold "grace".
        QVERIFY(fixtures::exec(m_template->path(), QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Chorus (Title, TitleX, Author, Verse1, Songbook, Liturgy, BibleRef, BibleEndRef, "
            "PowerPointFile, \"Key\", Category, Plus, \"Mod\") "
            "SELECT 'Song ' || (i * 7919 % 1000) || CASE WHEN i % 11 = 0 THEN '!' ELSE '' END, "
            "'Song ' || (i * 7919 % 1000), 'Author ' || i, "
            "CASE WHEN i % 13 = 0 THEN 'Amazing GRACE, how sweet' ELSE 'The Lord is my shepherd' END, "
            "CASE WHEN i % 5 = 0 THEN -1 ELSE 0 END, CASE WHEN i % 17 = 0 THEN -1 ELSE 0 END, "
            "CASE WHEN i % 19 = 0 THEN 1000 + i ELSE 0 END, CASE WHEN i % 19 = 0 THEN 1001 + i ELSE 0 END, "
            "CASE WHEN i % 23 = 0 AND i % 17 <> 0 AND i % 19 <> 0 THEN 'deck' || i || '.ppt' END, "
            "CASE i % 4 WHEN 0 THEN 'C' WHEN 1 THEN 'G' WHEN 2 THEN NULL ELSE 'D' END, "
            "CASE i % 3 WHEN 0 THEN 'Praise' WHEN 1 THEN 'Advent' ELSE NULL END, "
            "CASE WHEN i % 7 = 0 THEN -1 ELSE 0 END, CASE WHEN i % 29 = 0 THEN -1 ELSE 0 END FROM n")
                                                    .arg(kEntries)));
        // Entry 40 stands twice in the plan.
        for (const auto &[ref, number] : QList<QPair<int, int>>{{40, 1}, {1500, 2}, {40, 3}, {7, 4}})
            QVERIFY(fixtures::insertRow(m_template->path(), "Plan", {{"Ref", ref}, {"PlanNumber", number}}) > 0);
        QVERIFY(fixtures::exec(m_template->path(),
                               "INSERT INTO Uses (Ref, Uses) SELECT Ref, 1 FROM Chorus WHERE Ref % 10 = 0"));
    }
    void init()
    {
        fx = std::make_unique<QTemporaryDir>();
        QVERIFY(fx->isValid());
        const QString path = fx->filePath(QStringLiteral("test.sdb"));
        QVERIFY(QFile::copy(m_template->path(), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        db = Workspace::defaultWorkspace().openDatabase(path, true, false);
    }
    void cleanup()
    {
        db.reset();
        Workspace::defaultWorkspace().close();
        fx.reset();
    }

    // Every list mode and every heading sort lists what the query gives.
    // Each list with entry 40 twice in the plan (two rows of the list) and
    // with every entry at most once.
    void listsAsThePlainQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("planTwice");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("orderIndex");
        using EntryList::Mode;
        for (bool twice : {true, false}) {
            const char *plan = twice ? "" : ", plan once";
            for (Mode m : {Mode::All, Mode::Favourites, Mode::Songs, Mode::BibleRefs, Mode::PowerPoint, Mode::Liturgy,
                           Mode::Attention, Mode::NotUsed})
                QTest::addRow("mode %d%s", int(m), plan) << EntryList::recordSource(m) << twice << QString() << true;
            const jet::SqlParts all = jet::SqlParts::split(EntryList::recordSource(Mode::All));
            const jet::SqlParts favourites = jet::SqlParts::split(EntryList::recordSource(Mode::Favourites));
            for (const QString &field : EntryList::columnFields().mid(0, 6)) {
                for (bool descending : {false, true}) {
                    jet::SqlParts p = all;
                    p.order = EntryList::sortClause(field, descending);
                    QTest::addRow("all by %s%s%s", qPrintable(field), descending ? " desc" : "", plan)
                        << p.join() << twice << QString() << true;
                    p = favourites;
                    p.order = EntryList::sortClause(field, descending);
                    QTest::addRow("favourites by %s%s%s", qPrintable(field), descending ? " desc" : "", plan)
                        << p.join() << twice << QString() << true;
                }
            }
            QTest::addRow("plan%s", plan) << QStringLiteral(
                "SELECT C.*, P.PlanNumber FROM chorus AS C LEFT JOIN Plan AS P ON P.Ref = C.ref "
                "WHERE C.ref in (SELECT C.Ref AS Ref FROM Chorus AS C INNER JOIN Plan AS P ON C.Ref = P.Ref) "
                "or C.ref in (Select C.Ref AS Ref FROM Chorus AS C INNER JOIN Plan AS P ON P.Ref = C.BibleRef) "
                "order by P.PlanNumber") << twice << QString() << true;
            QTest::addRow("start-up%s", plan) << QStringLiteral("Select * from chorus Order by title asc") << twice
                                              << QString() << true;
            QTest::addRow("by key and title%s", plan)
                << QStringLiteral("Select * from chorus C where C.Plus=0 Order by C.[Key] desc, C.TitleX") << twice
                << QString() << true;
            // The full search: through the text index, its many hits put in
            // order along the search's own index, a few hits sorted, or
            // (without that index) all of them sorted; without the text
            // index, read in title order.
            for (bool favourites : {false, true}) {
                for (const char *text : {"grace", "tied grace", "zzqx", "[gm]race", "ra#e", "gr*ce", "[st]ied*"}) {
                    const QString search = QString::fromLatin1(text);
                    const bool indexed = !SearchQuery::textIndexQuery(search).isEmpty();
                    const QString sql = SearchQuery::fullSearchSource(favourites, indexed);
                    for (bool orderIndex : {true, false})
                        QTest::addRow("search %s%s%s%s", text, favourites ? " in favourites" : "",
                                      orderIndex ? "" : " without its order index", plan)
                            << sql << twice << search << orderIndex;
                }
                // By the text index alone: along the search's order index,
                // whose entries hold all the list needs (a favourites'
                // search also tests a column outside it).
                for (const char *text : {"grace", "tied grace", "zzqx"}) {
                    const QString search = QString::fromLatin1(text);
                    const QString sql = SearchQuery::fullSearchSource(favourites, SearchQuery::lookupFor(search, true));
                    for (bool orderIndex : {true, false})
                        QTest::addRow("search %s by the text index alone%s%s%s", text, favourites ? " in favourites" : "",
                                      orderIndex ? "" : " without its order index", plan)
                            << sql << twice << search << orderIndex;
                }
            }
        }
    }
    void listsAsThePlainQuery()
    {
        QFETCH(QString, sql);
        QFETCH(bool, planTwice);
        QFETCH(QString, search);
        QFETCH(bool, orderIndex);
        if (!planTwice)
            planOnce();
        const SqlParams params = search.isEmpty() ? SqlParams() : SearchQuery::fullSearchParams(search);
        if (!search.isEmpty())
            addSearchTies();
        if (!orderIndex)
            db->execute("Drop index ChorusSearchOrder");
        const QList<Row> plain = plainRows(*db, sql, params);
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);

        // Walking from either end meets the same rows at the same places.
        if (plain.isEmpty())
            return;
        const int ref = rs.fieldIndex("Ref");
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), plain.size() - 1);
        QCOMPARE(rs.value(ref), plain.last().ref);
        for (int i = plain.size() - 1; i >= 0; i -= 37) {
            rs.setAbsolutePosition(i);
            QCOMPARE(rs.value(ref), plain.at(i).ref);
        }
        rs.moveFirst();
        int seen = 0;
        while (!rs.eof()) {
            QCOMPARE(rs.value(ref), plain.at(seen).ref);
            ++seen;
            rs.moveNext();
        }
        QCOMPARE(seen, plain.size());

        // Finds land where the plain query has the row, from the top and
        // from the middle either way.
        const bool aliased = sql.contains(QRegularExpression(QStringLiteral("\\bC\\.")));
        const QString byRef = aliased ? QStringLiteral("C.Ref=?") : QStringLiteral("Ref=?");
        const QString byPlus = aliased ? QStringLiteral("C.Plus=-1") : QStringLiteral("Plus=-1");
        Recordset other = db->openRecordset(sql, params);
        for (int i = plain.size() - 1; i >= 0; i -= search.isEmpty() ? 41 : 1) {
            const int want = positionOfRef(plain, plain.at(i).ref.toInt());
            other.findFirst(byRef, {plain.at(i).ref});
            QVERIFY(!other.noMatch());
            QCOMPARE(other.absolutePosition(), want);
            QCOMPARE(other.findPosition(byRef, {plain.at(i).ref}, 0, +1), want);
        }
        comparePlusFinds(other, byPlus, refsOf(plain), plusRefs(), {0, int(plain.size()) / 3, int(plain.size()) - 1});
        if (QTest::currentTestFailed())
            return;
    }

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
        db->execute("Create table Song (Ref integer primary key, Title text collate nocase, Author text collate nocase, "
                    "Category text collate nocase, Verse text, unique (Title, Author))");
        db->execute("Create table Mark (Ref integer, PlanNumber integer)");
        db->execute("Create index MarkRef on Mark (Ref)");
        const QStringList authors = {"carol", "Alice", QString(), "dave", "Bob", "alice b", QString(), "Eve"};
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
        const SqlParams params = SqlParams().add(pattern).add(pattern);
        // The database walks the unique index and sorts the ties.
        QStringList steps;
        {
            Statement plan(db->checkedHandle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
            while (plan.step())
                steps << plan.value(3).toString();
        }
        QVERIFY2(steps.contains(QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY")), qPrintable(steps.join(", ")));

        const QList<Row> plain = plainRows(*db, sql, params);
        QCOMPARE(plain.isEmpty(), pattern == QLatin1String("zzqx"));
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
    }

    // DISTINCT lists whose rows are told apart by the entry's Ref and the
    // plan's listed values are read by key: the same query without
    // DISTINCT, less an entry's repeats with the same plan values. Others
    // are read whole. Entry 15 (one of the Not Used list) stands in the
    // plan as each row gives, entry 25 once; with no entry twice in the
    // plan, DISTINCT changes nothing and the Not Used list is read as
    // windows.
    void distinctListsAsThePlainQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("numbers");
        QTest::addColumn<int>("read");   // 0 by key, 1 whole, 2 whole when an entry is twice in the plan
        QTest::addColumn<int>("listed"); // rows of entry 15
        const QString notUsed = EntryList::recordSource(EntryList::Mode::NotUsed);
        const QString join = QStringLiteral(" FROM chorus C LEFT JOIN Plan P ON P.Ref=C.Ref WHERE C.Songbook=-1 AND C.Liturgy=0 ");
        const QList<std::pair<const char *, std::pair<QString, int>>> shapes{
            {"Not Used", {notUsed, 0}},
            {"Not Used by plan order", {QString(notUsed).replace(QLatin1String("ORDER BY Title"),
                                                                  QLatin1String("Order by PlanNumber Desc")), 0}},
            {"one table", {QStringLiteral("SELECT DISTINCT * FROM Chorus C WHERE Songbook=-1 ORDER BY Title"), 0}},
            {"every plan column", {QStringLiteral("SELECT DISTINCT C.*, P.*") + join + QStringLiteral("ORDER BY C.TitleX"), 0}},
            {"no Ref", {QStringLiteral("SELECT DISTINCT C.Songbook AS Ref, C.Title, P.PlanNumber") + join
                            + QStringLiteral("ORDER BY C.Title"), 1}},
            {"an expression", {QStringLiteral("SELECT DISTINCT C.*, P.PlanNumber * 2 AS Twice") + join
                                   + QStringLiteral("ORDER BY C.Title"), 1}},
            {"by a plan column not listed", {QStringLiteral("SELECT DISTINCT C.*, P.PlanNumber") + join
                                                 + QStringLiteral("ORDER BY P.PlanName, C.Title"), 2}},
        };
        const QList<std::tuple<const char *, QVariantList, int, int>> plans{
            {"no entry twice", {}, 0, 1},
            {"different numbers", {5, 6}, 2, 2},
            {"the same number", {5, 5}, 2, 1},
            {"both Null", {QVariant(), QVariant()}, 2, 1},
            {"Null and numbers", {6, QVariant(), 6, QVariant(), 5}, 2, 3},
        };
        for (const auto &[shape, query] : shapes) {
            for (const auto &[plan, numbers, read, rows] : plans) {
                const int whole = query.second == 1 || (query.second == 2 && read == 2) ? 1 : 0;
                const QString name = QString::fromLatin1(shape);
                const int rowsOf15 = name == QLatin1String("every plan column") ? std::max(1, int(numbers.size()))
                    : name == QLatin1String("one table")                          ? 1
                                                                                  : rows;
                QTest::addRow("%s, %s", shape, plan) << query.first << numbers << whole << rowsOf15;
            }
        }
    }
    void distinctListsAsThePlainQuery()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, numbers);
        QFETCH(int, read);
        QFETCH(int, listed);
        planOnce();
        for (const QVariant &n : std::as_const(numbers))
            db->execute("Insert into Plan (Ref, PlanNumber) values (15, ?)", {n});
        db->execute("Insert into Plan (Ref, PlanNumber) values (25, 7)");
        const bool keyed = read == 0;
        const QList<Row> plain = plainRows(*db, sql, {}, keyed);
        QVERIFY(positionOfRef(plain, 15) >= 0 || sql.contains(QLatin1String("AS Ref")));
        auto reads = std::make_unique<MostRowsRead>(db->checkedHandle());
        Recordset rs = db->openRecordset(sql);
        QCOMPARE(reads->mostSql() == sql, !keyed);
        if (numbers.isEmpty() && sql == EntryList::recordSource(EntryList::Mode::NotUsed))
            QVERIFY2(reads->most() <= 128, qPrintable(reads->mostSql()));
        reads.reset();
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(listedRows(rs), plain);
        if (!keyed)
            return;
        int rowsOf15 = 0, last15 = -1;
        for (int i = 0; i < plain.size(); ++i) {
            if (plain.at(i).ref.toInt() == 15) {
                ++rowsOf15;
                last15 = i;
            }
        }
        QCOMPARE(rowsOf15, listed);

        // Finds both ways land on the rows' places.
        const int ref = rs.fieldIndex("Ref"), title = rs.fieldIndex("Title");
        const int first15 = positionOfRef(plain, 15);
        QCOMPARE(rs.findPosition("C.Ref=?", {15}, 0, +1), first15);
        QCOMPARE(rs.findPosition("C.Ref=?", {15}, int(plain.size()) - 1, -1), last15);
        comparePlusFinds(rs, "C.Plus=-1", refsOf(plain), plusRefs(),
                         {0, first15, int(plain.size()) / 2, int(plain.size()) - 1});
        if (QTest::currentTestFailed())
            return;

        // The page keys at the end; a bookmark goes back to its row.
        rs.setAbsolutePosition(first15);
        const Recordset::Bookmark at15 = rs.bookmark();
        rs.moveLast();
        QCOMPARE(rs.value(ref), plain.last().ref);
        rs.move(-10);
        QVERIFY(plain.size() > 10);
        QCOMPARE(rs.absolutePosition(), plain.size() - 11);
        QCOMPARE(rs.value(ref), plain.at(plain.size() - 11).ref);
        rs.setBookmark(at15);
        QCOMPARE(rs.absolutePosition(), first15);

        // An edit, an add and a delete through the list: rows keep their
        // places, the added one goes last.
        rs.edit();
        rs.setValue("Title", "AAA Edited");
        rs.setValue("TitleX", "AAA Edited");
        rs.update();
        QCOMPARE(rs.absolutePosition(), first15);
        QCOMPARE(rs.valueAt(first15, title).toString(), QStringLiteral("AAA Edited"));
        rs.addNew();
        rs.setValue("Title", "AAA Added");
        rs.setValue("TitleX", "AAA Added");
        rs.setValue("Songbook", -1);
        rs.update();
        QCOMPARE(rs.recordCount(), plain.size() + 1);
        rs.setBookmark(rs.lastModified());
        QCOMPARE(rs.absolutePosition(), plain.size());
        QCOMPARE(rs.value(title).toString(), QStringLiteral("AAA Added"));
        const int gone = first15 == 0 ? int(plain.size()) - 1 : 0;
        rs.setAbsolutePosition(gone);
        rs.deleteRecord();
        rs.moveNext();
        QCOMPARE(rs.value(ref), plain.at(gone + 1).ref);
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(rs.findPosition("C.Ref=?", {15}, 0, +1), first15 - (gone < first15 ? 1 : 0));

        // Read again, the list is the query's as it is now.
        rs = db->openRecordset(sql);
        const QList<Row> now = plainRows(*db, sql);
        QCOMPARE(listedRows(rs), now);
        QCOMPARE(rs.recordCount(), now.size());
    }

    // The page keys at the end of a long list, and finds across pages.
    void movesAndFindsAcrossPages_data() { addPlanColumn(); }
    void movesAndFindsAcrossPages()
    {
        QFETCH(bool, planTwice);
        if (!planTwice)
            planOnce();
        const QString sql = listSql(EntryList::Mode::All);
        const QList<Row> plain = plainRows(*db, sql);
        Recordset rs = db->openRecordset(sql);
        rs.moveLast();
        rs.move(-10);
        QCOMPARE(rs.absolutePosition(), plain.size() - 11);
        QCOMPARE(rs.value("Ref"), plain.at(plain.size() - 11).ref);
        rs.move(10);
        QCOMPARE(rs.absolutePosition(), plain.size() - 1);
        rs.move(10);
        QVERIFY(rs.eof());
        rs.move(-1);
        QCOMPARE(rs.value("Ref"), plain.last().ref);

        // A find goes to the row's place; a plan row found by its number.
        rs.findFirst("C.Ref=?", {1999});
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs.absolutePosition(), positionOfRef(plain, 1999));
        rs.findFirst("PlanNumber=?", {3});
        QCOMPARE(rs.value("Ref").toInt(), 40);
        QCOMPARE(rs.value("PlanNumber").toInt(), 3);
        // Next and previous from far down the list.
        rs.setAbsolutePosition(1500);
        rs.findNext("C.Songbook=-1");
        int expect = 1501;
        while (db->scalar("Select Songbook from Chorus where Ref=?", {plain.at(expect).ref}).toInt() != -1)
            ++expect;
        QCOMPARE(rs.absolutePosition(), expect);
        rs.findPrevious("C.Ref=?", {plain.at(3).ref});
        QCOMPARE(rs.absolutePosition(), 3);
        rs.findNext("C.Ref=?", {plain.at(2).ref});
        QVERIFY(rs.noMatch());
        QCOMPARE(rs.absolutePosition(), 3);

        // Where a title beginning with the typed text first stands.
        const int at = rs.findPosition(SearchQuery::quickFindCriterion(), {SearchQuery::quickFindPattern("song 99")}, 0, +1);
        int want = -1;
        for (int i = 0; i < plain.size() && want < 0; ++i)
            if (plain.at(i).title.toString().startsWith(QLatin1String("Song 99"), Qt::CaseInsensitive))
                want = i;
        QVERIFY(want >= 0);
        QCOMPARE(at, want);
        QCOMPARE(rs.findPosition(SearchQuery::quickFindCriterion(), {SearchQuery::quickFindPattern("zz")}, 0, +1), -1);
    }

    // Rows added or deleted while the list is open, through the list and
    // by other statements.
    void rowsAddedOrDeletedWhileListed_data() { addPlanColumn(); }
    void rowsAddedOrDeletedWhileListed()
    {
        QFETCH(bool, planTwice);
        if (!planTwice)
            planOnce();
        const QString sql = listSql(EntryList::Mode::All);
        Recordset rs = db->openRecordset(sql);
        const QList<Row> before = listedRows(rs);

        // Another statement's rows show after the list is read again; until
        // then the rows and their places stay. A row gone from its table
        // keeps the values last read in its place.
        db->execute("Insert into Chorus (Title, TitleX, Author) values ('AAA First', 'AAA First', '')");
        const int goneAt = 900;
        const int goneRef = before.at(goneAt).ref.toInt();
        const int title = rs.fieldIndex("Title");
        QCOMPARE(rs.valueAt(goneAt, title), before.at(goneAt).title);
        db->execute("Delete from Chorus where Ref=?", {goneRef});
        QCOMPARE(rs.recordCount(), before.size());
        QCOMPARE(rs.valueAt(goneAt + 1, rs.fieldIndex("Ref")), before.at(goneAt + 1).ref);
        QCOMPARE(rs.valueAt(goneAt, title), before.at(goneAt).title);
        rs = db->openRecordset(sql);
        QCOMPARE(listedRows(rs), plainRows(*db, sql));
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("AAA First"));

        // Through the list: a deleted row leaves its place, an added one
        // stands at the end with its stored values.
        rs.setAbsolutePosition(1700);
        const QVariant next = rs.valueAt(1701, rs.fieldIndex("Ref"));
        const int listed = rs.recordCount();
        rs.deleteRecord();
        QCOMPARE(rs.recordCount(), listed - 1);
        rs.moveNext();
        QCOMPARE(rs.value("Ref"), next);
        QCOMPARE(rs.absolutePosition(), 1700);
        rs.addNew();
        rs.setValue("Title", "Zebra Hymn");
        rs.update();
        QCOMPARE(rs.recordCount(), listed);
        rs.moveLast();
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Zebra Hymn"));
        QCOMPARE(rs.value("FontSize").toInt(), 40);
        rs.edit();
        rs.setValue("Key", "Eb");
        rs.update();
        QCOMPARE(rs.value("Key").toString(), QStringLiteral("Eb"));
        rs = db->openRecordset(sql);
        QCOMPARE(listedRows(rs), plainRows(*db, sql));
    }

    // The first changes to a list read as windows, through it and by
    // other statements (as the window's edit, add and delete make them),
    // keep it read as windows: every row stays at its place, a row added
    // through the list stands at its end, one deleted through it leaves
    // its place, rows the query would give now and the list did not hold
    // stay out; finds and the page keys land where the rows stand.
    void changesKeepTheWindow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("planTwice");
        QTest::addColumn<bool>("unnumbered");
        QTest::addColumn<bool>("windowed");
        using EntryList::Mode;
        for (bool twice : {true, false}) {
            const char *plan = twice ? "" : ", plan once";
            for (Mode m : {Mode::All, Mode::Favourites, Mode::Songs, Mode::BibleRefs, Mode::PowerPoint})
                QTest::addRow("mode %d%s", int(m), plan) << listSql(m) << twice << false << true;
            // By the plan's order: the planned rows few, the others in the
            // entry table's order; plan rows without a number among the
            // unplanned entries.
            jet::SqlParts p = jet::SqlParts::split(listSql(Mode::All));
            for (bool descending : {false, true}) {
                p.order = EntryList::sortClause(QStringLiteral("PlanNumber"), descending);
                for (bool unnumbered : {false, true})
                    QTest::addRow("by plan order%s%s%s", descending ? " desc" : "", unnumbered ? ", unnumbered rows" : "", plan)
                        << p.join() << twice << unnumbered << true;
            }
        }
    }
    void changesKeepTheWindow()
    {
        QFETCH(QString, sql);
        QFETCH(bool, planTwice);
        QFETCH(bool, unnumbered);
        QFETCH(bool, windowed);
        if (!planTwice)
            planOnce();
        if (unnumbered)
            for (int ref : {1200, 7, 1200, 1999})
                db->execute("Insert into Plan (Ref, PlanNumber) values (?, NULL)", {ref});
        const QList<Row> plain = plainRows(*db, sql);
        QList<QVariant> expect;
        for (const Row &r : plain)
            expect << r.ref;
        QSet<int> listed;
        for (const QVariant &ref : std::as_const(expect))
            listed.insert(ref.toInt());
        auto reads = std::make_unique<MostRowsRead>(db->checkedHandle());
        Recordset rs = db->openRecordset(sql);
        QCOMPARE(rs.recordCount(), expect.size());
        if (windowed)
            QVERIFY2(reads->most() <= 128, qPrintable(QString::number(reads->most()) + QLatin1Char(' ') + reads->mostSql()));
        QCOMPARE(listedRows(db->openRecordset(sql)), plain);
        const int refAt = rs.fieldIndex("Ref"), titleAt = rs.fieldIndex("Title");
        reads = std::make_unique<MostRowsRead>(db->checkedHandle());

        // Through the list: a title that would put the row first.
        const int edited = int(expect.size()) / 2;
        rs.setAbsolutePosition(edited);
        rs.edit();
        rs.setValue("Title", "AAA Edited");
        rs.setValue("TitleX", "AAA Edited");
        rs.setValue("Plus", -1);
        rs.update();
        QCOMPARE(rs.absolutePosition(), edited);
        QCOMPARE(rs.valueAt(edited, titleAt).toString(), QStringLiteral("AAA Edited"));
        const QVariant editedRef = expect.at(edited);
        // Other statements: a row not read yet changed to come first,
        // another deleted (as the window deletes, values bound), an entry
        // added, a row the list does not hold changed so that the query
        // would give it.
        const int far = int(expect.size()) - 40;
        db->execute("Update Chorus set TitleX='AAA Far', Plus=-1 where Ref=?", {expect.at(far)});
        const int deletedAt = int(expect.size()) / 4;
        const int deletedRef = expect.at(deletedAt).toInt();
        db->execute("Delete from Chorus where Ref in (select value from json_each(?))",
                    {QStringLiteral("[%1]").arg(deletedRef)});
        db->execute("Insert into Chorus (Title, TitleX, Author) values ('AAA Other', 'AAA Other', '')");
        const int other = db->scalar("Select max(Ref) from Chorus").toInt();
        int outsider = -1;
        for (int ref = 1; ref <= kEntries && outsider < 0; ++ref)
            if (!listed.contains(ref))
                outsider = ref;
        if (outsider > 0)
            db->execute("Update Chorus set Songbook=-1, Liturgy=0, BibleRef=0, PowerPointFile=NULL, TitleX='AAA Out' "
                        "where Ref=?",
                        {outsider});
        // Through the list: an entry added, another deleted.
        rs.addNew();
        rs.setValue("Title", "AAA Added");
        rs.setValue("TitleX", "AAA Added");
        rs.update();
        rs.setBookmark(rs.lastModified());
        expect << rs.value(refAt);
        QCOMPARE(rs.absolutePosition(), expect.size() - 1);
        const int removedAt = int(expect.size()) / 3;
        rs.setAbsolutePosition(removedAt);
        rs.deleteRecord();
        expect.removeAt(removedAt);
        rs.moveNext();
        QCOMPARE(rs.absolutePosition(), removedAt);
        QCOMPARE(rs.value(refAt), expect.at(removedAt));
        QCOMPARE(rs.recordCount(), expect.size());

        // Finds land where the rows stand; rows the list does not hold
        // are not found.
        const int deletedNow = expect.indexOf(QVariant(deletedRef));
        for (int i : {0, edited - 1, edited, far - 1, int(expect.size()) / 5, int(expect.size()) - 1}) {
            if (i == deletedNow)
                continue;
            rs.findFirst("C.Ref=?", {expect.at(i)});
            QVERIFY(!rs.noMatch());
            QCOMPARE(rs.absolutePosition(), i);
            QCOMPARE(rs.findPosition("C.Ref=?", {expect.at(i)}, 0, +1), i);
        }
        for (int ref : {other, outsider, deletedRef}) {
            if (ref > 0)
                QCOMPARE(rs.findPosition("C.Ref=?", {ref}, 0, +1), -1);
        }
        if (windowed)
            QVERIFY2(reads->most() <= 128, qPrintable(QString::number(reads->most()) + QLatin1Char(' ') + reads->mostSql()));
        reads.reset();
        const QSet<int> plus = plusRefs();
        reads = std::make_unique<MostRowsRead>(db->checkedHandle());
        comparePlusFinds(rs, "C.Plus=-1", refsOf(expect), plus,
                         {0, edited - 1, edited, edited + 1, far, int(expect.size()) / 3, int(expect.size()) - 1});
        if (QTest::currentTestFailed())
            return;
        // The page keys at the end.
        rs.moveLast();
        QCOMPARE(rs.value(refAt), expect.last());
        rs.move(-10);
        QCOMPARE(rs.absolutePosition(), expect.size() - 11);
        QCOMPARE(rs.value(refAt), expect.at(expect.size() - 11));
        if (windowed)
            QVERIFY2(reads->most() <= 128, qPrintable(QString::number(reads->most()) + QLatin1Char(' ') + reads->mostSql()));
        reads.reset();

        // Every row at its place (the deleted one as last read, or Null).
        QCOMPARE(rs.recordCount(), expect.size());
        for (int i = 0; i < expect.size(); ++i) {
            const QVariant at = rs.valueAt(i, refAt);
            if (i == deletedNow)
                QVERIFY(at.isNull() || at == expect.at(i));
            else
                QCOMPARE(at, expect.at(i));
        }
        QCOMPARE(rs.valueAt(int(expect.indexOf(editedRef)), titleAt).toString(), QStringLiteral("AAA Edited"));
        // Read again, the list is the query's as it is now.
        QCOMPARE(listedRows(db->openRecordset(sql)), plainRows(*db, sql));
    }

    // Entries in the plan more than once (a row of the list for each plan
    // row) keep a list read as windows: each such entry's rows stand
    // together where the plain query has them, at the ends of the list
    // too, next to another such entry's, three of them for an entry three
    // times in the plan. Through an edit or delete of such an entry and
    // a plan row added or removed for it, the list keeps its rows; finds,
    // bookmarks and the page keys land on the right copy. More such
    // entries than the list counts read every row, the same rows.
    void entriesInThePlanTwice_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("action");
        using EntryList::Mode;
        // Every list mode (Bible references and presentations read along
        // a partial index), and titles with a 1 in them: a condition each
        // row is read for. The changes through a list with no condition,
        // one with a condition, one along a partial index and the titles.
        QList<QPair<QByteArray, QString>> lists;
        for (Mode m : {Mode::All, Mode::Favourites, Mode::BibleRefs, Mode::Songs, Mode::PowerPoint, Mode::Liturgy,
                       Mode::Attention})
            lists.append({QByteArray("mode ") + QByteArray::number(int(m)), listSql(m)});
        lists.append({"titles like", EntryList::queryHead() + QStringLiteral(" where C.Title like ? order by C.TitleX")});
        const QSet<QString> changed{listSql(Mode::All), listSql(Mode::Favourites), listSql(Mode::BibleRefs), lists.last().second};
        for (const auto &[name, sql] : lists) {
            const QString pattern = sql.contains(QLatin1Char('?')) ? QStringLiteral("*1*") : QString();
            for (const char *where : {"first", "last", "adjacent", "three times"})
                for (const char *action : {"none", "edit", "delete", "plan row added", "plan row removed"})
                    if (changed.contains(sql) || action == QByteArray("none"))
                        QTest::addRow("%s, %s, %s", name.constData(), where, action) << sql << pattern << where << action;
            QTest::addRow("%s, too many", name.constData()) << sql << pattern << "too many" << "none";
        }
    }
    void entriesInThePlanTwice()
    {
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        QFETCH(QString, where);
        QFETCH(QString, action);
        const SqlParams params = pattern.isEmpty() ? SqlParams() : SqlParams{pattern};
        // The entries put in the plan again (entry 40 stands twice already).
        QList<int> again;
        {
            const QList<Row> rows = plainRows(*db, sql, params);
            QVERIFY(rows.size() > 40);
            if (where == QLatin1String("first"))
                again << rows.first().ref.toInt();
            else if (where == QLatin1String("last"))
                again << rows.last().ref.toInt();
            else if (where == QLatin1String("adjacent"))
                again << rows.at(rows.size() / 2).ref.toInt() << rows.at(rows.size() / 2 + 1).ref.toInt();
            else if (where == QLatin1String("three times"))
                again << rows.at(rows.size() / 3).ref.toInt() << rows.at(rows.size() / 3).ref.toInt();
            else
                for (int i = 0; i < 17; ++i)
                    again << rows.at(2 * i + 1).ref.toInt();
        }
        int number = 100;
        for (int ref : std::as_const(again)) {
            if (db->scalar("Select count(*) from Plan where Ref=?", {ref}).toInt() == 0)
                db->execute("Insert into Plan (Ref, PlanNumber) values (?, ?)", {ref, number++});
            db->execute("Insert into Plan (Ref, PlanNumber) values (?, ?)", {ref, number++});
        }
        const bool windowed = where != QLatin1String("too many");
        const QList<Row> plain = plainRows(*db, sql, params);
        auto reads = std::make_unique<MostRowsRead>(db->checkedHandle());
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(rs.recordCount(), plain.size());
        if (windowed)
            QVERIFY2(reads->most() <= 128, qPrintable(QString::number(reads->most()) + QLatin1Char(' ') + reads->mostSql()));
        QCOMPARE(listedRows(rs), plain);
        if (!windowed)
            return;
        const int refAt = rs.fieldIndex("Ref"), titleAt = rs.fieldIndex("Title");
        const int twice = again.first();
        const int firstCopy = positionOfRef(plain, twice);
        const int secondCopy = firstCopy + 1;
        QCOMPARE(plain.at(secondCopy).ref.toInt(), twice);
        QList<Row> expect = plain;
        reads = std::make_unique<MostRowsRead>(db->checkedHandle());

        // Changes while listed, through the list and elsewhere.
        int goneEntry = -1;
        QVariant gonePlan;
        if (action == QLatin1String("edit")) {
            rs.setAbsolutePosition(secondCopy);
            rs.edit();
            rs.setValue("Title", "AAA Edited");
            rs.setValue("TitleX", "AAA Edited");
            rs.update();
            QCOMPARE(rs.absolutePosition(), secondCopy);
            QCOMPARE(rs.valueAt(secondCopy, titleAt).toString(), QStringLiteral("AAA Edited"));
        } else if (action == QLatin1String("delete")) {
            rs.setAbsolutePosition(secondCopy);
            rs.deleteRecord();
            expect.removeAt(secondCopy);
            goneEntry = twice;
            rs.moveNext();
            if (secondCopy < expect.size())
                QCOMPARE(rs.absolutePosition(), secondCopy);
        } else if (action == QLatin1String("plan row added")) {
            db->execute("Insert into Plan (Ref, PlanNumber) values (?, 99)", {twice});
        } else if (action == QLatin1String("plan row removed")) {
            gonePlan = plain.at(firstCopy).plan;
            db->execute("Delete from Plan where Ref=? and PlanNumber=?", {twice, gonePlan});
        }
        QCOMPARE(rs.recordCount(), expect.size());
        for (int i = 0; i < expect.size(); ++i) {
            const QVariant at = rs.valueAt(i, refAt);
            if (expect.at(i).ref.toInt() == goneEntry)
                QVERIFY(at.isNull() || at == expect.at(i).ref);
            else
                QCOMPARE(at, expect.at(i).ref);
        }

        // Finds both ways land on the copy that still meets them: a row
        // meets a find by Ref while its entry and its plan row are there.
        const auto meets = [&](int i, int ref) {
            return expect.at(i).ref.toInt() == ref && ref != goneEntry && !(gonePlan.isValid() && expect.at(i).plan == gonePlan);
        };
        QList<int> refs = again;
        refs << 40 << expect.first().ref.toInt() << expect.last().ref.toInt();
        if (firstCopy > 0)
            refs << expect.at(firstCopy - 1).ref.toInt();
        if (secondCopy + 1 < expect.size())
            refs << expect.at(secondCopy + 1).ref.toInt();
        for (int ref : std::as_const(refs)) {
            for (int from : {0, firstCopy, secondCopy, int(expect.size()) - 1}) {
                if (from >= expect.size())
                    continue;
                int next = -1, previous = -1;
                for (int i = from; i < expect.size() && next < 0; ++i)
                    if (meets(i, ref))
                        next = i;
                for (int i = from; i >= 0 && previous < 0; --i)
                    if (meets(i, ref))
                        previous = i;
                QCOMPARE(rs.findPosition("C.Ref=?", {ref}, from, +1), next);
                QCOMPARE(rs.findPosition("C.Ref=?", {ref}, from, -1), previous);
            }
        }
        if (goneEntry < 0 && !gonePlan.isValid()) {
            // The second copy by its plan row, and by the find keys.
            QCOMPARE(rs.findPosition("P.PlanNumber=?", {expect.at(secondCopy).plan}, 0, +1), secondCopy);
            rs.findFirst("C.Ref=?", {twice});
            QVERIFY(!rs.noMatch());
            rs.findNext("C.Ref=?", {twice});
            QVERIFY(!rs.noMatch());
            QCOMPARE(rs.absolutePosition(), secondCopy);
            QCOMPARE(rs.value(refAt).toInt(), twice);
            QCOMPARE(rs.value("PlanNumber"), expect.at(secondCopy).plan);
            // A bookmark of it comes back to it.
            const auto mark = rs.bookmark();
            rs.moveFirst();
            rs.setBookmark(mark);
            QCOMPARE(rs.absolutePosition(), secondCopy);
        }
        // The page keys at the end.
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), expect.size() - 1);
        if (expect.last().ref.toInt() != goneEntry)
            QCOMPARE(rs.value(refAt), expect.last().ref);
        rs.move(-10);
        QCOMPARE(rs.absolutePosition(), expect.size() - 11);
        QCOMPARE(rs.value(refAt), expect.at(expect.size() - 11).ref);
        QVERIFY2(reads->most() <= 128, qPrintable(QString::number(reads->most()) + QLatin1Char(' ') + reads->mostSql()));
        reads.reset();
        // Read again, the list is the query's as it is now.
        QCOMPARE(listedRows(db->openRecordset(sql, params)), plainRows(*db, sql, params));
    }

    // A search whose hits change while listed: a row changed through the
    // list keeps its place with its new values; rows changed elsewhere
    // join or leave the list when it is read again.
    // An entry in the plan twice is two rows of a list: a change through
    // either shows on both (each keeping its own plan row), however the
    // list is read, and both rows are told as changed.
    void anEditShowsOnEveryCopy_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<int>("edited");
        const QString head = EntryList::queryHead();
        const QList<std::tuple<const char *, QString, QVariant>> lists{
            {"windows in title order", listSql(EntryList::Mode::All), QVariant()},
            {"keys sorted by the database", head + QStringLiteral(" order by C.Author"), QVariant()},
            {"plan order", head + QStringLiteral(" order by P.PlanNumber"), QVariant()},
            {"read whole", QStringLiteral("Select C.*, ? as Tag, P.PlanNumber from Chorus C left join Plan P on P.Ref=C.Ref "
                                          "order by C.TitleX"),
             QVariant(QStringLiteral("tag"))},
        };
        for (const auto &[name, sql, param] : lists)
            for (int edited : {0, 1})
                QTest::addRow("%s, copy %d edited", name, edited + 1) << sql << param << edited;
    }
    void anEditShowsOnEveryCopy()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, param);
        QFETCH(int, edited);
        struct Told : RecordsetObserver {
            QList<int> rows;
            bool recordsetBeforeLeave(int) override { return true; }
            void recordsetAfterMove() override {}
            void recordsetRowChanged(int position) override { rows << position; }
            void recordsetRowsChanged() override {}
        } told;
        const SqlParams params = param.isValid() ? SqlParams{param} : SqlParams();
        Recordset rs = db->openRecordset(sql, params);
        const QList<Row> before = listedRows(rs);
        QList<int> copies;
        for (int i = 0; i < before.size(); ++i)
            if (before.at(i).ref.toInt() == 40)
                copies << i;
        QCOMPARE(copies.size(), 2);
        // Both rows read (and kept) before the change.
        const int titleAt = rs.fieldIndex("Title"), planAt = rs.fieldIndex("PlanNumber"), verseAt = rs.fieldIndex("Verse1");
        QCOMPARE(rs.valueAt(copies.at(0), verseAt), rs.valueAt(copies.at(1), verseAt));
        rs.setObserver(&told);
        rs.setAbsolutePosition(copies.at(edited));
        rs.edit();
        rs.setValue("Title", "Edited twice");
        rs.setValue("Verse1", "A verse edited");
        rs.update();
        rs.setObserver(nullptr);
        QList<Row> after = before;
        for (int c : copies) {
            QCOMPARE(rs.valueAt(c, titleAt).toString(), QStringLiteral("Edited twice"));
            QCOMPARE(rs.valueAt(c, verseAt).toString(), QStringLiteral("A verse edited"));
            QCOMPARE(rs.valueAt(c, planAt), before.at(c).plan);
            after[c].title = QStringLiteral("Edited twice");
            QVERIFY2(told.rows.contains(c), qPrintable(QString::number(c)));
        }
        QCOMPARE(listedRows(rs), after);
        // Read from the stored row, not from what the edit held.
        QCOMPARE(db->scalar("Select count(*) from Chorus where Ref=40 and Title='Edited twice'").toInt(), 1);
    }

    void searchHitsChangeWhileListed_data()
    {
        QTest::addColumn<bool>("planTwice");
        QTest::addColumn<bool>("indexed");
        for (bool indexed : {false, true}) {
            QTest::addRow("plan twice%s", indexed ? ", text index" : "") << true << indexed;
            QTest::addRow("plan once%s", indexed ? ", text index" : "") << false << indexed;
        }
    }
    void searchHitsChangeWhileListed()
    {
        QFETCH(bool, planTwice);
        QFETCH(bool, indexed);
        if (!planTwice)
            planOnce();
        const QString sql = SearchQuery::fullSearchSource(false, indexed);
        const SqlParams params = SearchQuery::fullSearchParams("grace");
        const QList<Row> plain = plainRows(*db, sql, params);
        QVERIFY(plain.size() > 100);
        Recordset rs = db->openRecordset(sql, params);
        QCOMPARE(listedRows(rs), plain);

        rs.setAbsolutePosition(100);
        const QVariant ref = rs.value("Ref");
        rs.edit();
        rs.setValue("Verse1", "No longer found");
        rs.update();
        db->execute("Update Chorus set Verse2='Grace upon grace' where Ref=?", {2});
        QCOMPARE(rs.recordCount(), plain.size());
        QCOMPARE(rs.valueAt(100, rs.fieldIndex("Ref")), ref);
        QCOMPARE(rs.valueAt(100, rs.fieldIndex("Verse1")).toString(), QStringLiteral("No longer found"));
        rs.findFirst("C.Ref=?", {ref});
        QCOMPARE(rs.absolutePosition(), 100);

        rs = db->openRecordset(sql, params);
        const QList<Row> now = plainRows(*db, sql, params);
        QCOMPARE(listedRows(rs), now);
        QCOMPARE(positionOfRef(now, ref.toInt()), -1);
        QVERIFY(positionOfRef(now, 2) >= 0);
    }

    // Statements run while a list is open that could change its rows or
    // their order: the list keeps the rows it had, at their places, until
    // it is read again; values read afterwards are the stored ones.
    void changesWhileListed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("planTwice");
        const QStringList statements{
            "Update Chorus Set BibleEndRef=0 where BibleRef=0 and BibleEndRef<>0",
            "Update Chorus set Verse1='Changed' where Ref % 30 = 0",
            "Update Chorus set TitleX='AAA ' || TitleX where Ref % 20 = 0",
            "Update Chorus set Songbook=-1 where Songbook=0 and Ref > 1900",
            "Update Chorus set TitleX='zzz' where TitleX='nothing like it'",
            "Delete from Chorus where Ref % 40 = 1",
            "Insert into Chorus (Title, TitleX, Author) values ('AAA First', 'AAA First', '')",
            "Update Plan set PlanNumber=PlanNumber+10",
            "Update Plan set Ref=1999 where Ref=7",
            "Insert into Plan (Ref, PlanNumber) values (3, 9)",
            "Update Chorus set TitleX='AAA ' || TitleX where Ref in (5, 1234, 1999)",
            "Update Chorus set Songbook=-1 where Ref in (1, 2, 3)",
            "Update Chorus set Songbook=0 where Ref in (5, 10, 1995)",
            "Delete from Chorus where Ref in (3, 1000, 1990)",
            "Delete from Plan where Ref=40",
            "Insert into Chorus (Title, TitleX, Author) select 'AAA ' || Title, TitleX, 'Copy' from Chorus where Ref < 5",
        };
        for (bool twice : {true, false})
            for (const QString &sql : statements)
                QTest::addRow("%s%s", qPrintable(sql), twice ? "" : ", plan once") << sql << twice;
    }
    void changesWhileListed()
    {
        QFETCH(QString, sql);
        QFETCH(bool, planTwice);
        if (!planTwice)
            planOnce();
        for (const QString &list : {listSql(EntryList::Mode::All), listSql(EntryList::Mode::Favourites),
                                    QStringLiteral("Select * from chorus Order by title asc")}) {
            const QList<Row> before = plainRows(*db, list);
            Recordset rs = db->openRecordset(list);
            const int ref = rs.fieldIndex("Ref");
            QCOMPARE(rs.value(ref), before.first().ref);
            db->execute("SAVEPOINT change");
            db->execute(sql);
            QCOMPARE(rs.recordCount(), before.size());
            // Rows gone from their tables read as Nulls (or as last read).
            QSet<int> gone;
            {
                Statement st(db->checkedHandle(), "Select Ref from Chorus", {});
                QSet<int> present;
                while (st.step())
                    present.insert(st.value(0).toInt());
                for (const Row &r : before)
                    if (!present.contains(r.ref.toInt()))
                        gone.insert(r.ref.toInt());
            }
            for (int i = before.size() - 1; i >= 0; --i) {
                const QVariant at = rs.valueAt(i, ref);
                if (gone.contains(before.at(i).ref.toInt()))
                    QVERIFY(at.isNull() || at == before.at(i).ref);
                else
                    QCOMPARE(at, before.at(i).ref);
            }
            const int last = before.size() - 1;
            if (!gone.contains(before.at(last).ref.toInt())) {
                rs.findFirst(list.contains(QLatin1String("C.")) ? "C.Ref=?" : "Ref=?", {before.at(last).ref});
                QCOMPARE(rs.absolutePosition(), last);
            }
            // A changed value shows where its row stands.
            for (int i = last; i >= 0 && sql.contains(QLatin1String("Verse1")); --i) {
                if (before.at(i).ref.toInt() % 30 == 0) {
                    QCOMPARE(rs.valueAt(i, rs.fieldIndex("Verse1")).toString(), QStringLiteral("Changed"));
                    break;
                }
            }
            // Read again, the list is the query's as it is now.
            QCOMPARE(listedRows(db->openRecordset(list)), plainRows(*db, list));
            db->execute("ROLLBACK TO change");
            db->execute("RELEASE change");
            // Rolled back while listed: still the rows it had.
            for (int i = 0; i < before.size(); i += 97)
                QCOMPARE(rs.valueAt(i, ref), before.at(i).ref);
        }
    }

    // A clone walks the whole list, changing every row, as "apply to all"
    // does; the other cursor sees the changes.
    void cloneChangesEveryRow_data() { addPlanColumn(); }
    void cloneChangesEveryRow()
    {
        QFETCH(bool, planTwice);
        if (!planTwice)
            planOnce();
        const QString sql = listSql(EntryList::Mode::Favourites);
        Recordset rs = db->openRecordset(sql);
        const int count = rs.recordCount();
        rs.setAbsolutePosition(count / 2);
        Recordset all = rs.clone();
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            all.edit();
            all.setValue("Plus", true);
            all.update();
        }
        QCOMPARE(db->scalar("Select count(*) from Chorus where Songbook=-1 and Plus=-1").toInt(),
                 db->scalar("Select count(*) from Chorus where Songbook=-1").toInt());
        QCOMPARE(rs.value("Plus").toInt(), -1);
        QCOMPARE(rs.absolutePosition(), count / 2);
    }
};

QTEST_GUILESS_MAIN(TstRecordsetRows)
#include "tst_recordsetrows.moc"
