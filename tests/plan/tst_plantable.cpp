// The plan table on its own: adding entries, the renumbering after a move,
// a removal or a deletion, and the default items of a plan that starts
// empty. Entries are named by one letter; a plan is written as the letters
// of its items in plan order.
#include "common/fixtures.h"
#include "core/listsource.h"
#include "library/entryindexes.h"
#include "plan/plantable.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

class TstPlanTable : public QObject
{
    Q_OBJECT

    fixtures::TempDatabase m_file;
    std::shared_ptr<jet::Database> m_db;
    QHash<QChar, int> m_ref;
    QHash<int, QChar> m_letter;

    QVector<int> refs(const QString &letters) const
    {
        QVector<int> out;
        for (QChar c : letters)
            out << m_ref.value(c);
        return out;
    }
    void setPlan(const QString &letters)
    {
        m_db->execute(QStringLiteral("Delete from Plan"));
        PlanTable plan(*m_db);
        for (int i = 0; i < letters.size(); ++i)
            plan.insertRow(QStringLiteral("Test"), i + 1, m_ref.value(letters.at(i)));
    }
    // The plan's letters in plan order; numbers must be 1..n.
    QString plan() const
    {
        jet::Recordset rs = m_db->openRecordset(
            QStringLiteral("Select Ref, PlanNumber from Plan order by PlanNumber, PlanID"), {},
            jet::Database::Snapshot);
        QString out;
        int n = 0;
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.value(1).toDouble() != ++n)
                return QStringLiteral("bad number %1 at %2").arg(rs.value(1).toDouble()).arg(n);
            out += m_letter.value(rs.value(0).toInt(), QLatin1Char('?'));
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_file.isValid());
        for (QChar c : QStringLiteral("ABCDEFXY")) {
            const int ref = int(m_file.addEntry(QString(c == QLatin1Char('X') || c == QLatin1Char('Y') ? "#" : "") + c));
            m_ref.insert(c, ref);
            m_letter.insert(ref, c);
        }
        m_db = jet::Workspace::defaultWorkspace().openDatabase(m_file.path());
    }

    void cleanupTestCase()
    {
        m_db.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    // The plan's order index serves the lists that read the plan: with it
    // or without it (a database made before it) they give the same rows in
    // the same order, ties of a plan number by PlanID; an older database
    // gets it when it is connected.
    void planOrderIndexKeepsTheLists()
    {
        m_db->execute(QStringLiteral("Delete from Plan"));
        PlanTable plan(*m_db);
        // An entry twice, a row being removed (0) and two rows on one
        // number, as a renumbering leaves them for a moment.
        const QList<QPair<double, QChar>> rows = {{3, 'C'}, {1, 'A'}, {2, 'B'}, {2, 'A'}, {0, 'D'}, {4, 'B'}};
        for (const auto &[number, letter] : rows)
            plan.insertRow(QStringLiteral("Test"), number, m_ref.value(letter));
        const auto read = [&] {
            QStringList out;
            for (const QString &sql : {PlanTable::listQuery(), PlanTable::fileQuery(), ListSource::planRecordSource(),
                                       QStringLiteral("Select PlanID from Plan where PlanNumber<>0 order by "
                                                      "PlanNumber asc, PlanID asc")}) {
                jet::Recordset rs = m_db->openRecordset(sql);
                const int id = rs.fieldIndex(QStringLiteral("PlanID"));
                const int ref = rs.fieldIndex(QStringLiteral("Ref"));
                QString line;
                for (; !rs.eof(); rs.moveNext())
                    line += (ref >= 0 ? QString(m_letter.value(rs.value(ref).toInt(), QLatin1Char('?'))) : QString())
                            + (id >= 0 ? rs.value(id).toString() : QString()) + QLatin1Char(' ');
                out << line;
            }
            return out;
        };
        const auto hasIndex = [&] {
            return m_db->scalar(QStringLiteral("Select count(*) from sqlite_master where type='index' and "
                                               "name='PlanOrder'"))
                       .toInt()
                   == 1;
        };
        QVERIFY(hasIndex());
        const QStringList withIndex = read();
        // By number, the two rows on 2 in the order they were added.
        QCOMPARE(QString(withIndex.first()).remove(QRegularExpression(QStringLiteral("[0-9]"))),
                 QStringLiteral("A B A C B "));
        m_db->execute(QStringLiteral("Drop index PlanOrder"));
        QCOMPARE(read(), withIndex);
        EntryIndexes::ensure(*m_db);
        QVERIFY(hasIndex());
        QCOMPARE(read(), withIndex);
        m_db->execute(QStringLiteral("Delete from Plan"));
    }

    void renumber_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QString>("edited");    // the entry whose cell is edited; "" for none
        QTest::addColumn<int>("oldNumber");
        QTest::addColumn<double>("newNumber");
        QTest::addColumn<bool>("rowsDeleted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");       // the number the list goes back to

        QTest::newRow("move down: 2 typed as 4") << "ABCDE" << "" << "B" << 2 << 4.0 << false << "ACDBE" << 4;
        QTest::newRow("move up: 4 typed as 2") << "ABCDE" << "" << "D" << 4 << 2.0 << false << "ADBCE" << 2;
        QTest::newRow("move to the top") << "ABCDE" << "" << "E" << 5 << 1.0 << false << "EABCD" << 1;
        QTest::newRow("past the end: 2 typed as 9") << "ABCDE" << "" << "B" << 2 << 9.0 << false << "ACDEB" << 5;
        QTest::newRow("its own number keeps it") << "ABCDE" << "" << "C" << 3 << 3.0 << false << "ABCDE" << 3;
        QTest::newRow("remove 3") << "ABCDE" << "" << "C" << 3 << 0.0 << false << "ABDE" << 0;
        QTest::newRow("remove the last") << "ABCDE" << "" << "E" << 5 << 0.0 << false << "ABCD" << 0;
        QTest::newRow("remove one of two rows of an entry") << "ABAC" << "" << "A" << 3 << 0.0 << false << "ABC"
                                                            << 0;
        QTest::newRow("move one of two rows of an entry") << "ABAC" << "" << "A" << 1 << 4.0 << false << "BACA"
                                                          << 4;
        QTest::newRow("remove the only item: defaults") << "C" << "XY" << "C" << 1 << 0.0 << false << "XY" << 0;
        QTest::newRow("remove the only item: empty") << "C" << "" << "C" << 1 << 0.0 << false << "" << 0;
        QTest::newRow("move the only item: defaults first") << "C" << "XY" << "C" << 1 << 3.0 << false << "XYC"
                                                            << 3;
        QTest::newRow("unplanned entry typed as 2") << "ABC" << "" << "F" << 0 << 2.0 << false << "AFBC" << 2;
        QTest::newRow("unplanned entry typed past the end") << "ABC" << "" << "F" << 0 << 7.0 << false << "ABCF"
                                                            << 4;
        QTest::newRow("unplanned entry typed as 0") << "ABC" << "" << "F" << 0 << 0.0 << false << "ABC" << 0;
        QTest::newRow("unplanned entry into an empty plan: defaults") << "" << "XY" << "F" << 0 << 5.0 << false
                                                                      << "XYF" << 3;
        QTest::newRow("deleted entries: gaps closed") << "A-B--C" << "" << "" << 1 << 0.0 << true << "ABC" << 0;
        QTest::newRow("all deleted: defaults") << "" << "XY" << "" << 1 << 0.0 << true << "XY" << 0;
    }

    void renumber()
    {
        QFETCH(QString, before);
        QFETCH(QString, defaults);
        QFETCH(QString, edited);
        QFETCH(int, oldNumber);
        QFETCH(double, newNumber);
        QFETCH(bool, rowsDeleted);
        QFETCH(QString, after);
        QFETCH(int, current);

        // "-" leaves a number free (rows of deleted entries).
        m_db->execute(QStringLiteral("Delete from Plan"));
        PlanTable table(*m_db);
        for (int i = 0; i < before.size(); ++i)
            if (before.at(i) != QLatin1Char('-'))
                table.insertRow(QStringLiteral("Test"), i + 1, m_ref.value(before.at(i)));

        PlanTable::Renumbering r;
        r.oldNumber = short(oldNumber);
        r.rowsDeleted = rowsDeleted;
        r.defaultRefs = refs(defaults);
        r.planName = QStringLiteral("Test");
        if (!edited.isEmpty()) {
            const int ref = m_ref.value(edited.at(0));
            r.edit = PlanTable::Edit{table.rowIdOf(ref, oldNumber).value_or(0), ref, newNumber};
        }
        QCOMPARE(table.renumber(r), current);
        QCOMPARE(plan(), after);
        QCOMPARE(m_db->scalar(QStringLiteral("Select count(*) from Plan where PlanNumber=0")).toInt(), 0);
    }

    void add_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("defaultsInserted");

        QTest::newRow("to the end") << "AB" << "XY" << "C" << "ABC" << false;
        QTest::newRow("planned already: a second row") << "AB" << "" << "A" << "ABA" << false;
        QTest::newRow("empty plan, two defaults first") << "" << "XY" << "C" << "XYC" << true;
        QTest::newRow("empty plan, no defaults") << "" << "" << "C" << "C" << false;
    }

    void add()
    {
        QFETCH(QString, before);
        QFETCH(QString, defaults);
        QFETCH(QString, added);
        QFETCH(QString, after);
        QFETCH(bool, defaultsInserted);
        setPlan(before);
        QCOMPARE(PlanTable(*m_db).add(m_ref.value(added.at(0)), QStringLiteral("Morning"), refs(defaults)),
                 defaultsInserted);
        QCOMPARE(plan(), after);
        QCOMPARE(m_db->scalar(QStringLiteral("Select PlanName from Plan where Ref=? order by PlanID desc"),
                              {m_ref.value(added.at(0))})
                     .toString(),
                 QStringLiteral("Morning"));
    }

    // Names go in as values: an apostrophe is stored as it is, and a name
    // that looks like SQL touches nothing else.
    void namesAreValues()
    {
        setPlan(QStringLiteral("AB"));
        PlanTable table(*m_db);
        table.add(m_ref.value(QLatin1Char('C')), QStringLiteral("St Mary's"), {});
        table.rename(QStringLiteral("x'); Delete from Chorus; --"));
        QCOMPARE(plan(), QStringLiteral("ABC"));
        QCOMPARE(m_db->scalar(QStringLiteral("Select count(*) from Chorus")).toInt(), 8);
        QCOMPARE(m_db->scalar(QStringLiteral("Select count(distinct PlanName) from Plan")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstPlanTable)
#include "tst_plantable.moc"
