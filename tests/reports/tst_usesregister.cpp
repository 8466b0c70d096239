// The usage register: which queued uses reach the table Uses, the rule of
// three hours between counted uses, the clearing of the register and the
// start of its period.
#include "common/fixtures.h"
#include "core/module1.h"
#include "platform/dbworkspace.h"
#include "reports/reportsstate.h"
#include "reports/usesregister.h"

#include <QTest>

using Times = QList<QDateTime>;
Q_DECLARE_METATYPE(Times)

namespace {

void queue(const QList<QPair<int, QDateTime>> &uses)
{
    reportsState().useCount = short(uses.size());
    reportsState().useRefs = {0};
    reportsState().useDates = {QDateTime()};
    for (const auto &[ref, when] : uses) {
        reportsState().useRefs << ref;
        reportsState().useDates << when;
    }
}

QDateTime at(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

} // namespace

class TstUsesRegister : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        queue({});
        jet::Workspace::defaultWorkspace().close();
    }

    void rules_data()
    {
        QTest::addColumn<QVariantMap>("entry");    // columns of the shown entry; empty: deleted since
        QTest::addColumn<QDateTime>("lastUsed");   // its row before; invalid: none
        QTest::addColumn<int>("usesBefore");
        QTest::addColumn<Times>("shown");          // the queued uses of it
        QTest::addColumn<int>("uses");             // -1: no row afterwards
        QTest::addColumn<QDateTime>("lastUsedAfter");

        const QVariantMap song{{"Title", "Amazing Grace"}};
        const QDateTime none;
        QTest::newRow("first use") << song << none << 0 << Times{at(13, 10)} << 1 << at(13, 10);
        QTest::newRow("again within three hours")
            << song << at(13, 10) << 1 << Times{at(13, 12)} << 1 << at(13, 12);
        QTest::newRow("exactly three hours later") << song << at(13, 10) << 1 << Times{at(13, 13)} << 1 << at(13, 13);
        QTest::newRow("three hours and a second later")
            << song << at(13, 10) << 1 << Times{at(13, 13, 0, 1)} << 2 << at(13, 13, 0, 1);
        QTest::newRow("measured from the last showing")
            << song << none << 0 << Times{at(13, 10), at(13, 12), at(13, 14)} << 1 << at(13, 14);
        QTest::newRow("10:00 and 13:30 count twice")
            << song << none << 0 << Times{at(13, 10), at(13, 13, 30)} << 2 << at(13, 13, 30);
        QTest::newRow("last week and today") << song << at(6, 10) << 7 << Times{at(13, 10)} << 8 << at(13, 10);
        QTest::newRow("across midnight, within three hours")
            << song << at(12, 22, 30) << 3 << Times{at(13, 0, 45)} << 3 << at(13, 0, 45);
        QTest::newRow("across midnight, later") << song << at(12, 21) << 3 << Times{at(13, 0, 30)} << 4 << at(13, 0, 30);
        QTest::newRow("an earlier use never moves the last use back")
            << song << at(13, 18) << 2 << Times{at(13, 9)} << 2 << at(13, 18);
        QTest::newRow("a notice counts like a song")
            << QVariantMap{{"Title", "Coffee after"}, {"Category", "Notice"}} << none << 0 << Times{at(13, 10)} << 1
            << at(13, 10);
        QTest::newRow("title starting with #")
            << QVariantMap{{"Title", "#Welcome"}} << none << 0 << Times{at(13, 10)} << -1 << none;
        QTest::newRow("presentation")
            << QVariantMap{{"Title", "Slides"}, {"PowerPointFile", "Easter.ppt"}} << none << 0 << Times{at(13, 10)}
            << -1 << none;
        QTest::newRow("presentation with an empty file name")
            << QVariantMap{{"Title", "Slides"}, {"PowerPointFile", ""}} << none << 0 << Times{at(13, 10)} << -1 << none;
        QTest::newRow("liturgy") << QVariantMap{{"Title", "Creed"}, {"Liturgy", true}} << none << 0
                                 << Times{at(13, 10)} << -1 << none;
        QTest::newRow("Bible passage")
            << QVariantMap{{"Title", "Psalm 23"}, {"BibleRef", 19023001}, {"BibleEndRef", 19023006}} << none << 0
            << Times{at(13, 10)} << -1 << none;
    }
    void rules()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(QDateTime, lastUsed);
        QFETCH(int, usesBefore);
        QFETCH(Times, shown);
        QFETCH(int, uses);
        QFETCH(QDateTime, lastUsedAfter);

        fixtures::TempDatabase db;
        QVERIFY(db.isValid());
        const QString title = entry.take("Title").toString();
        const int ref = int(db.addEntry(title, "A", entry));
        const int other = int(db.addEntry("Other", "B"));
        if (lastUsed.isValid())
            QVERIFY(fixtures::exec(db.path(), "Insert into Uses (Ref, Uses, LastUsed) values (?, ?, ?)",
                                   {ref, usesBefore, lastUsed.toString("yyyy-MM-dd hh:mm:ss")}));
        // A use of another song after them shows nothing blocks the queue.
        QList<QPair<int, QDateTime>> q;
        for (const QDateTime &t : shown)
            q.append({ref, t});
        q.append({other, at(13, 20)});
        queue(q);

        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        QVERIFY(UsesRegister::writeQueue(*open));
        QCOMPARE(int(reportsState().useCount), 0);
        QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {other}).toInt(), 1);
        if (uses < 0) {
            QCOMPARE(open->scalar("Select count(*) from Uses where Ref=?", {ref}).toInt(), 0);
        } else {
            QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {ref}).toInt(), uses);
            QCOMPARE(open->scalar("Select LastUsed from Uses where Ref=?", {ref}).toDateTime(), lastUsedAfter);
        }
        // Written once: the queue is empty, a second write-out changes nothing.
        QVERIFY(UsesRegister::writeQueue(*open));
        if (uses >= 0)
            QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {ref}).toInt(), uses);
    }

    void deletedEntryIsSkippedWithoutBlockingTheRest()
    {
        fixtures::TempDatabase db;
        const int a = int(db.addEntry("A", "x"));
        const int b = int(db.addEntry("B", "x"));
        const int gone = int(db.addEntry("Gone", "x"));
        const int c = int(db.addEntry("C", "x"));
        QVERIFY(fixtures::exec(db.path(), "Delete from Chorus where Ref=?", {gone}));
        queue({{a, at(13, 10)}, {b, at(13, 10, 5)}, {gone, at(13, 10, 10)}, {c, at(13, 10, 15)}});
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        QVERIFY(UsesRegister::writeQueue(*open));
        QCOMPARE(open->scalar("Select count(*) from Uses").toInt(), 3);
        QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {c}).toInt(), 1);
        QCOMPARE(int(reportsState().useCount), 0);
    }

    void failedWriteKeepsQueueAndTable()
    {
        fixtures::TempDatabase db;
        const int a = int(db.addEntry("A", "x"));
        queue({{a, at(13, 10)}});
        {
            auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, true); // read-only
            QVERIFY(!UsesRegister::writeQueue(*open));
            QCOMPARE(int(reportsState().useCount), 1);
            QCOMPARE(open->scalar("Select count(*) from Uses").toInt(), 0);
        }
        jet::Workspace::defaultWorkspace().close();
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        QVERIFY(UsesRegister::writeQueue(*open));
        QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {a}).toInt(), 1);
    }

    void clearingStartsANewPeriod()
    {
        fixtures::TempDatabase db;
        const int a = int(db.addEntry("A", "x"));
        const int b = int(db.addEntry("B", "x"));
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        QVERIFY(!UsesRegister::periodStart(*open).isValid());
        queue({{a, at(3, 10)}, {b, at(1, 9)}});
        QVERIFY(UsesRegister::writeQueue(*open));
        // Never cleared: the period starts at the earliest use.
        QCOMPARE(UsesRegister::periodStart(*open), at(1, 9));

        // A use still pending while the register is cleared arrives
        // afterwards as a new row; the period starts at the clearing.
        queue({{a, at(10, 10)}});
        UsesRegister::clear(*open, at(12, 8));
        QCOMPARE(int(reportsState().useCount), 1);
        QCOMPARE(open->scalar("Select count(*) from Uses U inner join Chorus C on C.Ref=U.Ref").toInt(), 0);
        QVERIFY(UsesRegister::writeQueue(*open));
        QCOMPARE(open->scalar("Select Uses from Uses where Ref=?", {a}).toInt(), 1);
        QCOMPARE(UsesRegister::periodStart(*open), at(12, 8));
        // Cleared again: the newer clearing counts.
        UsesRegister::clear(*open, at(14, 8));
        QCOMPARE(UsesRegister::periodStart(*open), at(14, 8));
        QCOMPARE(open->scalar("Select count(*) from Uses").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstUsesRegister)
#include "tst_usesregister.moc"
