// Record sets over long lists while they are open: rows added, deleted or
// changed through the list and by other statements, entries in the plan
// more than once, a clone changing every row. The list keeps the rows it
// had at their places, and is the one a plain run of the query gives when
// it is read again.
#include "common/listrows.h"
#include "library/entrylist.h"
#include "library/searchquery.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QSet>
#include <QTest>

using namespace jet;
using namespace listrows;

class TstRecordsetChanges : public QObject, public ListFixture
{
    Q_OBJECT

private slots:
    // The fixture database is made once; every test (and every row of its
    // data) starts from a fresh copy of it.
    void initTestCase() { makeTemplate(); }
    void init() { openCopy(); }
    void cleanup() { closeCopy(); }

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

QTEST_GUILESS_MAIN(TstRecordsetChanges)
#include "tst_recordsetchanges.moc"
