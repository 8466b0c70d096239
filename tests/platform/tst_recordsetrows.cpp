// Record sets over long lists: the rows, their order and positions are the
// ones a plain run of the query gives, for every list mode and heading
// sort, the searches and DISTINCT lists, with the page keys and finds
// across pages. Lists sorted along a partial index or walking a whole
// index: tst_recordsetwalks; rows added, deleted or changed while the
// list is open: tst_recordsetchanges.
#include "common/listrows.h"
#include "library/entrylist.h"
#include "library/searchquery.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace jet;
using namespace listrows;

class TstRecordsetRows : public QObject, public ListFixture
{
    Q_OBJECT

    // Each text's quick find, from either end and from the middle both
    // ways, against a walk of the rows the list holds for the first (last)
    // whose entry's title is like the text followed by "*".
    void compareQuickFinds(const Recordset &rs, const QStringList &typed)
    {
        const QList<Row> listed = listedRows(rs);
        const int n = int(listed.size());
        for (const QString &t : typed) {
            const SearchQuery::QuickFind find = SearchQuery::quickFind(t);
            QSet<int> begun;
            Statement met(db->checkedHandle(), QStringLiteral("Select Ref from Chorus where ") + SearchQuery::quickFindCriterion(),
                          {SearchQuery::quickFindPattern(t)});
            while (met.step())
                begun.insert(met.value(0).toInt());
            // Also from between the rows of an entry standing twice.
            QList<int> froms{0, n / 3, n - 1};
            for (int i = 1; i < n; ++i)
                if (listed.at(i).ref == listed.at(i - 1).ref)
                    froms << i;
            for (int from : std::as_const(froms)) {
                for (int direction : {+1, -1}) {
                    int want = -1;
                    for (int i = from; i >= 0 && i < n && want < 0; i += direction)
                        if (begun.contains(listed.at(i).ref.toInt()))
                            want = i;
                    QVERIFY2(rs.findPosition(find.criterion, find.params, from, direction) == want,
                             qPrintable(QStringLiteral("\"%1\" from %2 by %3: %4, not %5")
                                            .arg(t).arg(from).arg(direction)
                                            .arg(rs.findPosition(find.criterion, find.params, from, direction))
                                            .arg(want)));
                }
            }
        }
    }

private slots:
    // The fixture database is made once; every test (and every row of its
    // data) starts from a fresh copy of it.
    void initTestCase() { makeTemplate(); }
    void init() { openCopy(); }
    void cleanup() { closeCopy(); }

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

    // The quick find lands where a walk of the list finds the first (or,
    // backwards, the last) row whose title begins with the typed text, in
    // every list mode, from either end and from the middle: among titles
    // that tie in the list's order, with quotes and the characters other
    // dialects take for patterns, and after rows were added, changed and
    // deleted through the list. The list on a database opened as the
    // program opens it and on one another connection may write.
    void quickFindsAsTheListWalk_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("planTwice");
        QTest::addColumn<bool>("exclusive");
        using EntryList::Mode;
        for (bool exclusive : {true, false})
            for (bool twice : {true, false})
                for (Mode m : {Mode::All, Mode::Favourites, Mode::Songs, Mode::BibleRefs, Mode::PowerPoint,
                               Mode::Liturgy, Mode::Attention, Mode::NotUsed})
                    QTest::addRow("mode %d%s%s", int(m), twice ? "" : ", plan once", exclusive ? "" : ", shared")
                        << EntryList::recordSource(m) << twice << exclusive;
    }
    void quickFindsAsTheListWalk()
    {
        QFETCH(QString, sql);
        QFETCH(bool, planTwice);
        QFETCH(bool, exclusive);
        if (!planTwice)
            planOnce();
        {
            // Added as the list adds them: each kind of list gets some.
            Recordset all = db->openRecordset(EntryList::recordSource(EntryList::Mode::All));
            const QList<std::tuple<const char *, int, int, int>> added{
                {"Song's End", 0, 0, -1}, {"100% Song", -1, 0, 0}, {"Song_Under", 0, -1, 0},
                {"Twin Title", 0, 0, 0}, {"Twin Title", -1, 0, 0}, {"Twin Title", 0, -1, 0},
                {"%", 0, 0, 0}, {"_", -1, 0, 0}, {"'", 0, 0, -1}};
            int author = 0;
            for (const auto &[title, songbook, liturgy, mod] : added) {
                all.addNew();
                all.setValue("Title", QString::fromLatin1(title));
                all.setValue("TitleX", QString::fromLatin1(title));
                all.setValue("Author", QStringLiteral("Writer %1").arg(++author));
                all.setValue("Songbook", songbook);
                all.setValue("Liturgy", liturgy);
                all.setValue("Mod", mod);
                all.update();
            }
        }
        if (!exclusive) {
            const QString path = fx->filePath(QStringLiteral("test.sdb"));
            db.reset();
            db = Workspace::defaultWorkspace().openDatabase(path, false, false);
        }
        Recordset rs = db->openRecordset(sql);
        QCOMPARE(listedRows(rs), plainRows(*db, sql));
        // Entry 40 (which stands twice in the plan) is "Song 760", as is
        // entry 1040.
        const QStringList typed{"s", "so", "son", "song 1", "song 12", "song 760", "song'", "'", "100%", "%", "song_",
                                "_", "tw", "twin", "t", "a", "zz", "*", "[s]"};
        compareQuickFinds(rs, typed);
        if (QTest::currentTestFailed() || rs.recordCount() == 0)
            return;

        // An entry added through the list stands at its end; a title
        // changed keeps its place; a row deleted is gone.
        rs.addNew();
        rs.setValue("Title", QStringLiteral("Song 1 Added"));
        rs.setValue("TitleX", QStringLiteral("Song 1 Added"));
        rs.setValue("Author", QStringLiteral("Writer 0"));
        rs.update();
        rs.setAbsolutePosition(rs.recordCount() / 3);
        rs.edit();
        rs.setValue("Title", QStringLiteral("Twin Title changed"));
        rs.update();
        rs.setAbsolutePosition(rs.recordCount() / 2);
        rs.deleteRecord();
        compareQuickFinds(rs, typed);
    }
};

QTEST_GUILESS_MAIN(TstRecordsetRows)
#include "tst_recordsetrows.moc"
