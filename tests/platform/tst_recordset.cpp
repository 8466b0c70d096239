// Record sets: moving, finding, bookmarks and changes written back.
#include "common/fixtures.h"
#include "core/listsource.h"
#include "plan/plantable.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QTest>

#include <sqlite3.h>

using namespace jet;

static const char *kList =
    "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref order by C.TitleX";

// The rows the statements of SQL on a connection step through while it
// lives.
class RowsStepped
{
public:
    explicit RowsStepped(sqlite3 *h) : m_h(h) { sqlite3_trace_v2(h, SQLITE_TRACE_ROW, &count, this); }
    ~RowsStepped() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }
    qint64 rows() const { return m_rows; }

private:
    static int count(unsigned, void *self, void *stmt, void *)
    {
        if (sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)))
            ++static_cast<RowsStepped *>(self)->m_rows;
        return 0;
    }
    sqlite3 *m_h;
    qint64 m_rows = 0;
};

class TstRecordset : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDatabase> fx;
    std::shared_ptr<Database> db;

private slots:
    void init()
    {
        fx = std::make_unique<fixtures::TempDatabase>();
        QVERIFY(fx->isValid());
        // Refs 1 to 5, inserted out of order; the lists order them by TitleX.
        fx->addEntry("Crown Him", "Bridges");
        fx->addEntry("Amazing Grace", "Newton");
        fx->addEntry("Everlasting", "");
        fx->addEntry("Be Still", "Katharina");
        fx->addEntry("Do Not Fear", "");
        // Entry 5 ("Do Not Fear") stands twice in the plan.
        QVERIFY(fixtures::insertRow(fx->path(), "Plan", {{"Ref", 5}, {"PlanNumber", 1}}) > 0);
        QVERIFY(fixtures::insertRow(fx->path(), "Plan", {{"Ref", 2}, {"PlanNumber", 2}}) > 0);
        QVERIFY(fixtures::insertRow(fx->path(), "Plan", {{"Ref", 5}, {"PlanNumber", 3}}) > 0);
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);
    }
    void cleanup()
    {
        db.reset();
        Workspace::defaultWorkspace().close();
        fx.reset();
    }

    void movesAndPositions()
    {
        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        QCOMPARE(rs.recordCount(), 5);
        QVERIFY(!rs.bof() && !rs.eof());
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.value("title").toString(), QStringLiteral("Amazing Grace"));

        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), 4);
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY(!rs.bof());
        QCOMPARE(rs.absolutePosition(), -1);
        QCOMPARE(attempt([&] { rs.value("Title"); }), int(ErrorNumber::NoCurrentRecord));
        QCOMPARE(attempt([&] { rs.moveNext(); }), int(ErrorNumber::NoCurrentRecord));
        rs.movePrevious();
        QCOMPARE(rs.value("Ref").toInt(), 3);

        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
        QCOMPARE(attempt([&] { rs.movePrevious(); }), int(ErrorNumber::NoCurrentRecord));
        rs.moveNext();
        QCOMPARE(rs.absolutePosition(), 0);

        rs.move(3);
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Do Not Fear"));
        rs.move(-2);
        QCOMPARE(rs.absolutePosition(), 1);
        rs.move(10);
        QVERIFY(rs.eof());
        rs.move(-1);
        QCOMPARE(rs.absolutePosition(), 4);
        rs.move(-10);
        QVERIFY(rs.bof());

        rs.setAbsolutePosition(2);
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Crown Him"));
        QCOMPARE(attempt([&] { rs.setAbsolutePosition(5); }), int(ErrorNumber::InvalidArgument));
        QCOMPARE(attempt([&] { rs.value("NoSuchField"); }), int(ErrorNumber::ItemNotFound));
    }

    // A long plan naming three entries again and again (a plan file of
    // many lines loaded), in each list that shows a plan: every row gives
    // its own plan row's values, and reading the list a page at a time
    // asks the database for about the rows of those pages, not for every
    // plan row of the entries on each page.
    void longPlanOfFewEntries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("inPlanOrder");
        QTest::newRow("Show Plan") << PlanTable::listQuery() << true;
        QTest::newRow("start-up plan list") << ListSource::planRecordSource() << true;
        QTest::newRow("every entry") << QString::fromLatin1(kList) << false;
    }
    void longPlanOfFewEntries()
    {
        QFETCH(QString, sql);
        QFETCH(bool, inPlanOrder);
        constexpr int kPlanRows = 1200;
        // In one transaction, as a plan file is loaded.
        PlanTable plan(*db);
        db->execute(QStringLiteral("SAVEPOINT longplan"));
        plan.clear();
        for (int i = 0; i < kPlanRows; ++i)
            plan.insertRow(QStringLiteral("Long"), i + 1, 1 + i % 3);
        db->execute(QStringLiteral("RELEASE longplan"));
        const int unplanned = inPlanOrder ? 0 : 2;

        RowsStepped stepped(db->checkedHandle());
        Recordset rs = db->openRecordset(sql);
        QCOMPARE(rs.recordCount(), kPlanRows + unplanned);
        const int ref = rs.fieldIndex(QStringLiteral("Ref"));
        const int number = rs.fieldIndex(QStringLiteral("PlanNumber"));
        const int title = rs.fieldIndex(QStringLiteral("Title"));
        QStringList listed;
        for (int i = 0; i < rs.recordCount(); ++i) {
            listed << QStringLiteral("%1 %2 %3")
                          .arg(rs.valueAt(i, ref).toInt())
                          .arg(rs.valueAt(i, number).toInt())
                          .arg(rs.valueAt(i, title).toString());
            if (inPlanOrder)
                QCOMPARE(rs.valueAt(i, number).toInt(), i + 1);
        }
        // Each row about once, for its rowids and for its values (every
        // plan row of the page's entries for each page came to ten times
        // as many).
        QVERIFY2(stepped.rows() < 6 * kPlanRows, qPrintable(QString::number(stepped.rows())));

        QStringList expected;
        const QStringList titles{"Crown Him", "Amazing Grace", "Everlasting"};
        for (int i = 0; i < kPlanRows; ++i)
            expected << QStringLiteral("%1 %2 %3").arg(1 + i % 3).arg(i + 1).arg(titles.at(i % 3));
        if (!inPlanOrder)
            expected << QStringLiteral("4 0 Be Still") << QStringLiteral("5 0 Do Not Fear");
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);
    }

    void emptySet()
    {
        Recordset rs = db->openRecordset("Select * from Chorus where Ref = ?", {999});
        QVERIFY(rs.bof() && rs.eof());
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(rs.absolutePosition(), -1);
        QCOMPARE(attempt([&] { rs.moveFirst(); }), int(ErrorNumber::NoCurrentRecord));
        QCOMPARE(attempt([&] { rs.moveLast(); }), int(ErrorNumber::NoCurrentRecord));
        QCOMPARE(attempt([&] { rs.edit(); }), int(ErrorNumber::NoCurrentRecord));
        QCOMPARE(attempt([&] { rs.bookmark(); }), int(ErrorNumber::NoCurrentRecord));
        // The fields are still known.
        QVERIFY(rs.fieldIndex("Title") >= 0);
    }

    void finds()
    {
        Recordset rs = db->openRecordset(kList);
        QCOMPARE(rs.recordCount(), 6);   // entry 5 twice in the plan

        rs.findFirst("C.Ref=?", {1});
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Crown Him"));

        // The second plan row of the same entry is found by its own number.
        rs.findFirst("PlanNumber=?", {3});
        QVERIFY(!rs.noMatch());
        QCOMPARE(rs.value("Ref").toInt(), 5);
        QCOMPARE(rs.value("PlanNumber").toInt(), 3);
        const int at = rs.absolutePosition();

        rs.findFirst("C.Ref=?", {999});
        QVERIFY(rs.noMatch());
        QCOMPARE(rs.absolutePosition(), at);   // stays where it was

        // Next / previous search from the current row.
        rs.moveFirst();
        rs.findNext("Author = ''");
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Do Not Fear"));
        rs.findNext("Author = ''");
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Do Not Fear"));
        rs.findNext("Author = ''");
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Everlasting"));
        rs.findNext("Author = ''");
        QVERIFY(rs.noMatch());
        rs.findPrevious("Title like ?", {"a*"});
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Amazing Grace"));
        rs.findLast("Title like ?", {"*e*"});
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Everlasting"));

        // Text with quotes is a value, never SQL.
        rs.findFirst("Title = ?", {"x' or '1'='1"});
        QVERIFY(rs.noMatch());
        QCOMPARE(attempt([&] { rs.findFirst("NoSuchColumn = 1"); }), int(ErrorNumber::UnknownField));
    }

    // Every move and find asks the observer first (Move 1, Find 8), moves
    // only when it agrees, and then tells it; a refused move leaves the row
    // and its pending edit as they were. A move that fails, a find with no
    // match and a move of no rows ask nothing.
    void theObserverOnEveryMove_data()
    {
        QTest::addColumn<QString>("from");    // "0".."4", "bof", "eof", "2 deleted"
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("asked");       // the action asked about; 0 none
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("error");

        const int move = 1, find = 8, none = 0;
        const int noRow = int(ErrorNumber::NoCurrentRecord), badArg = int(ErrorNumber::InvalidArgument);
        // Rows in TitleX order: Amazing Grace, Be Still, Crown Him, Do Not
        // Fear, Everlasting.
        QTest::newRow("first") << "2" << "first" << false << move << "0" << 0;
        QTest::newRow("first, refused") << "2" << "first" << true << move << "2" << 0;
        QTest::newRow("first, on the first") << "0" << "first" << false << move << "0" << 0;
        QTest::newRow("last") << "0" << "last" << false << move << "4" << 0;
        QTest::newRow("last, refused") << "0" << "last" << true << move << "0" << 0;
        QTest::newRow("next") << "1" << "next" << false << move << "2" << 0;
        QTest::newRow("next, refused") << "1" << "next" << true << move << "1" << 0;
        QTest::newRow("next off the end") << "4" << "next" << false << move << "eof" << 0;
        QTest::newRow("next from bof") << "bof" << "next" << false << move << "0" << 0;
        QTest::newRow("next at eof") << "eof" << "next" << false << none << "eof" << noRow;
        QTest::newRow("next after a delete") << "2 deleted" << "next" << false << move << "2" << 0;
        QTest::newRow("previous") << "3" << "previous" << false << move << "2" << 0;
        QTest::newRow("previous, refused") << "3" << "previous" << true << move << "3" << 0;
        QTest::newRow("previous off the start") << "0" << "previous" << false << move << "bof" << 0;
        QTest::newRow("previous from eof") << "eof" << "previous" << false << move << "4" << 0;
        QTest::newRow("previous at bof") << "bof" << "previous" << false << none << "bof" << noRow;
        QTest::newRow("previous after a delete") << "2 deleted" << "previous" << false << move << "1" << 0;
        QTest::newRow("move 2") << "1" << "move 2" << false << move << "3" << 0;
        QTest::newRow("move 2, refused") << "1" << "move 2" << true << move << "1" << 0;
        QTest::newRow("move -2") << "3" << "move -2" << false << move << "1" << 0;
        QTest::newRow("move past the end") << "1" << "move 10" << false << move << "eof" << 0;
        QTest::newRow("move before the start") << "1" << "move -10" << false << move << "bof" << 0;
        QTest::newRow("move 2 from bof") << "bof" << "move 2" << false << move << "1" << 0;
        QTest::newRow("move -2 from eof") << "eof" << "move -2" << false << move << "3" << 0;
        QTest::newRow("move -2 from bof") << "bof" << "move -2" << false << none << "bof" << noRow;
        QTest::newRow("move 0") << "2" << "move 0" << false << none << "2" << 0;
        QTest::newRow("move 0 at eof") << "eof" << "move 0" << false << none << "eof" << noRow;
        QTest::newRow("position") << "0" << "position 3" << false << move << "3" << 0;
        QTest::newRow("position, refused") << "0" << "position 3" << true << move << "0" << 0;
        QTest::newRow("position of the current row") << "3" << "position 3" << false << move << "3" << 0;
        QTest::newRow("position past the end") << "0" << "position 5" << false << none << "0" << badArg;
        QTest::newRow("find first") << "0" << "find first" << false << find << "2" << 0;
        QTest::newRow("find first, refused") << "0" << "find first" << true << find << "0" << 0;
        QTest::newRow("find last") << "0" << "find last" << false << find << "4" << 0;
        QTest::newRow("find next") << "3" << "find next" << false << find << "4" << 0;
        QTest::newRow("find previous") << "4" << "find previous" << false << find << "3" << 0;
        QTest::newRow("find, no match") << "1" << "find nothing" << false << none << "1" << 0;
        QTest::newRow("find, no match from bof") << "bof" << "find nothing" << false << none << "bof" << 0;
    }
    void theObserverOnEveryMove()
    {
        QFETCH(QString, from);
        QFETCH(QString, step);
        QFETCH(bool, refuse);
        QFETCH(int, asked);
        QFETCH(QString, to);
        QFETCH(int, error);

        struct Watch : RecordsetObserver {
            bool refuse = false;
            QStringList calls;
            bool recordsetBeforeLeave(int action) override
            {
                calls << QStringLiteral("ask %1").arg(action);
                return !refuse;
            }
            void recordsetAfterMove() override { calls << QStringLiteral("told"); }
            void recordsetRowChanged(int) override {}
            void recordsetRowsChanged() override {}
        } watch;
        const auto where = [](const Recordset &rs) {
            return rs.bof() ? QStringLiteral("bof") : rs.eof() ? QStringLiteral("eof")
                                                             : QString::number(rs.absolutePosition());
        };

        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        if (from == QLatin1String("bof")) {
            rs.moveFirst();
            rs.movePrevious();
        } else if (from == QLatin1String("eof")) {
            rs.moveLast();
            rs.moveNext();
        } else {
            rs.setAbsolutePosition(from.section(QLatin1Char(' '), 0, 0).toInt());
        }
        const bool onRow = rs.hasCurrent() && !from.endsWith(QLatin1String("deleted"));
        if (from.endsWith(QLatin1String("deleted"))) {
            rs.deleteRecord();
        } else if (onRow) {
            rs.edit();
            rs.setValue("Author", "typed, not yet stored");
        }
        QVERIFY(!rs.noMatch());
        watch.refuse = refuse;
        rs.setObserver(&watch);

        const QString arg = step.section(QLatin1Char(' '), -1);
        const int code = attempt([&] {
            if (step == QLatin1String("first"))
                rs.moveFirst();
            else if (step == QLatin1String("last"))
                rs.moveLast();
            else if (step == QLatin1String("next"))
                rs.moveNext();
            else if (step == QLatin1String("previous"))
                rs.movePrevious();
            else if (step.startsWith(QLatin1String("move ")))
                rs.move(arg.toInt());
            else if (step.startsWith(QLatin1String("position ")))
                rs.setAbsolutePosition(arg.toInt());
            else if (step == QLatin1String("find first"))
                rs.findFirst("Title=?", {"Crown Him"});
            else if (step == QLatin1String("find last"))
                rs.findLast("Author=''");
            else if (step == QLatin1String("find next"))
                rs.findNext("Author=''");
            else if (step == QLatin1String("find previous"))
                rs.findPrevious("Author=''");
            else if (step == QLatin1String("find nothing"))
                rs.findFirst("Title=?", {"Nowhere"});
            else
                QFAIL("unknown step");
        });
        rs.setObserver(nullptr);

        QCOMPARE(code, error);
        QStringList calls;
        if (asked)
            calls << QStringLiteral("ask %1").arg(asked);
        if (asked && !refuse)
            calls << QStringLiteral("told");
        QCOMPARE(watch.calls, calls);
        QCOMPARE(where(rs), to);
        QCOMPARE(rs.noMatch(), step == QLatin1String("find nothing"));
        // A move made drops the edit in progress; one refused or not made
        // keeps it.
        if (onRow)
            QCOMPARE(rs.editMode(), asked && !refuse ? Recordset::EditNone : Recordset::EditInProgress);
    }

    void bookmarksAndClones()
    {
        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        rs.setAbsolutePosition(3);
        const Recordset::Bookmark mark = rs.bookmark();
        rs.moveFirst();
        rs.setBookmark(mark);
        QCOMPARE(rs.absolutePosition(), 3);
        QCOMPARE(attempt([&] { rs.setBookmark(99); }), int(ErrorNumber::InvalidBookmark));

        // A clone walks the same rows; its changes show in the original.
        Recordset c = rs.clone();
        QCOMPARE(c.recordCount(), 5);
        for (c.moveFirst(); !c.eof(); c.moveNext()) {
            c.edit();
            c.setValue("FontSize", 52);
            c.update();
        }
        QCOMPARE(rs.absolutePosition(), 3);
        QCOMPARE(rs.value("FontSize").toInt(), 52);
        c.setBookmark(mark);
        QCOMPARE(c.value("Ref"), rs.value("Ref"));
        QCOMPARE(db->scalar("Select count(*) from Chorus where FontSize = 52").toInt(), 5);
    }

    void addNewAndLastModified()
    {
        Recordset rs = db->openRecordset(kList);
        rs.setAbsolutePosition(2);
        const QVariant before = rs.value("Ref");
        rs.addNew();
        QCOMPARE(rs.editMode(), Recordset::EditAdd);
        QCOMPARE(rs.value("FontSize").toInt(), 40);          // the table's default shows at once
        QVERIFY(rs.value("Ref").isNull());
        rs.setValue("Title", "Holy, Holy, Holy");
        rs.setValue("Author", "Reginald Heber");
        rs.setValue("Liturgy", true);
        QCOMPARE(attempt([&] { rs.setValue("PlanNumber", 4); }), int(ErrorNumber::FieldNotUpdatable));
        rs.update();
        QCOMPARE(rs.editMode(), Recordset::EditNone);
        QCOMPARE(rs.recordCount(), 7);
        QCOMPARE(rs.value("Ref"), before);                  // the row current before AddNew stays current

        rs.setBookmark(rs.lastModified());
        QCOMPARE(rs.absolutePosition(), 6);                 // added rows go to the end
        const int ref = rs.value("Ref").toInt();
        QVERIFY(ref > 5);
        QCOMPARE(rs.value("Liturgy").toInt(), -1);
        QCOMPARE(rs.value("BackColor").toInt(), 16777215);  // read back with its defaults
        QCOMPARE(db->scalar("Select Title from Chorus where Ref=?", {ref}).toString(), QStringLiteral("Holy, Holy, Holy"));
    }

    // A refused save keeps the edit so the caller can change a value and
    // save again.
    void duplicateKeepsTheEdit()
    {
        Recordset rs = db->openRecordset(kList);
        rs.addNew();
        rs.setValue("Title", "amazing grace");
        rs.setValue("Author", "NEWTON");
        QCOMPARE(attempt([&] { rs.update(); }), int(ErrorNumber::DuplicateKey));
        QCOMPARE(rs.editMode(), Recordset::EditAdd);
        QCOMPARE(rs.recordCount(), 6);
        rs.setValue("Title", "amazing grace(Dup)");
        rs.update();
        QCOMPARE(rs.recordCount(), 7);

        rs.findFirst("C.Ref=?", {4});
        rs.edit();
        rs.setValue("Title", "Crown Him");
        rs.setValue("Author", "Bridges");
        QCOMPARE(attempt([&] { rs.update(); }), int(ErrorNumber::DuplicateKey));
        QCOMPARE(rs.editMode(), Recordset::EditInProgress);
        rs.cancelUpdate();
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Be Still"));
    }

    // An edit of a row that is no longer in its table (deleted since the
    // rows were read) is refused, not reported as stored; the edit stays.
    void editOfARowGoneFromItsTable()
    {
        Recordset rs = db->openRecordset(kList);
        rs.findFirst("C.Ref=?", {4});
        QVERIFY(!rs.noMatch());
        QCOMPARE(db->execute("Delete from Chorus where Ref=?", {4}), 1);
        rs.edit();
        rs.setValue("Title", "Be Still, My Soul");
        QCOMPARE(attempt([&] { rs.update(); }), int(ErrorNumber::RecordDeleted));
        QCOMPARE(rs.editMode(), Recordset::EditInProgress);
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Be Still, My Soul"));
        QCOMPARE(db->scalar("Select count(*) from Chorus where Title=?", {QStringLiteral("Be Still, My Soul")}).toInt(), 0);
        rs.cancelUpdate();

        // A row still there is stored as before.
        rs.findFirst("C.Ref=?", {1});
        rs.edit();
        rs.setValue("Title", "Crown Him with Many Crowns");
        rs.update();
        QCOMPARE(db->scalar("Select Title from Chorus where Ref=1").toString(),
                 QStringLiteral("Crown Him with Many Crowns"));
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Crown Him with Many Crowns"));
    }

    void editAndCancelLeaveTheRowAlone()
    {
        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        rs.edit();
        rs.setValue("Title", "Changed");
        rs.setValue("FontSize", 12);
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Changed"));   // the edit buffer
        rs.cancelUpdate();
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Amazing Grace"));
        QCOMPARE(rs.value("FontSize").toInt(), 40);
        QCOMPARE(db->scalar("Select Title from Chorus where Ref=2").toString(), QStringLiteral("Amazing Grace"));
        QCOMPARE(attempt([&] { rs.cancelUpdate(); }), int(ErrorNumber::UpdateWithoutEdit));
        QCOMPARE(attempt([&] { rs.update(); }), int(ErrorNumber::UpdateWithoutEdit));
        QCOMPARE(attempt([&] { rs.setValue("Title", "x"); }), int(ErrorNumber::UpdateWithoutEdit));

        // Moving away drops a pending edit.
        rs.edit();
        rs.setValue("Title", "Dropped");
        rs.moveNext();
        rs.movePrevious();
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Amazing Grace"));
        QCOMPARE(rs.editMode(), Recordset::EditNone);
    }

    // Values written through a record set take the column's kind.
    void valuesTakeTheColumnsKind_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");   // invalid: conversion error
        QTest::newRow("size from text") << "FontSize" << QVariant("48") << QVariant(48);
        QTest::newRow("size half to even") << "FontSize" << QVariant(40.5) << QVariant(40);
        QTest::newRow("empty size is null") << "FontSize" << QVariant("") << QVariant::fromValue(nullptr);
        QTest::newRow("size not a number") << "FontSize" << QVariant("big") << QVariant();
        QTest::newRow("boolean true") << "Songbook" << QVariant(true) << QVariant(-1);
        QTest::newRow("boolean text") << "TimedSlides" << QVariant("True") << QVariant(-1);
        QTest::newRow("boolean text false") << "TimedSlides" << QVariant("False") << QVariant(0);
        QTest::newRow("boolean number") << "Mod" << QVariant(1) << QVariant(-1);
        QTest::newRow("text from number") << "Comments" << QVariant(12) << QVariant("12");
    }
    void valuesTakeTheColumnsKind()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        Recordset rs = db->openRecordset("Select * from Chorus where Ref=1");
        rs.edit();
        if (!stored.isValid()) {
            QCOMPARE(attempt([&] { rs.setValue(field, value); }), int(ErrorNumber::ConversionError));
            return;
        }
        rs.setValue(field, value);
        rs.update();
        const QVariant got = db->scalar(QStringLiteral("Select \"%1\" from Chorus where Ref=1").arg(field));
        if (stored.typeId() == QMetaType::Nullptr)
            QVERIFY(got.isNull());
        else
            QCOMPARE(got.toString(), stored.toString());
        QCOMPARE(rs.value(field).toString(), got.toString());
    }

    void deleteThenMove()
    {
        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        rs.setAbsolutePosition(1);   // Be Still
        rs.deleteRecord();
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(attempt([&] { rs.value("Title"); }), int(ErrorNumber::RecordDeleted));
        rs.moveNext();
        QCOMPARE(rs.value("Title").toString(), QStringLiteral("Crown Him"));
        QCOMPARE(db->scalar("Select count(*) from Chorus").toInt(), 4);
    }

    void snapshotsAndReadOnlyColumns()
    {
        Recordset snap = db->openRecordset("Select * from Chorus", {}, Database::Snapshot);
        QCOMPARE(attempt([&] { snap.edit(); }), int(ErrorNumber::ReadOnly));
        // No key among the columns: nothing to write back by.
        Recordset cats = db->openRecordset("Select Title from Chorus");
        QCOMPARE(attempt([&] { cats.edit(); }), int(ErrorNumber::ReadOnly));
    }
};

QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
