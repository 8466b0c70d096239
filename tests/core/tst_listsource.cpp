// The list source at start-up and the heading of the list's first column.
#include "common/fixtures.h"
#include "core/listsource.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QTest>

using namespace ListSource;

class TstListSource : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<qint64>("numbered");
        QTest::addColumn<QVariant>("name"); // invalid: Null
        QTest::addColumn<bool>("planMode");
        QTest::addColumn<QString>("label");
        QTest::newRow("no numbered rows") << qint64(0) << QVariant(QStringLiteral("Sunday")) << false << " ";
        QTest::newRow("named plan") << qint64(3) << QVariant(QStringLiteral(" Sunday AM ")) << true
                                    << "Service Plan:\r\n Sunday AM ";
        QTest::newRow("blank name") << qint64(1) << QVariant(QStringLiteral("  ")) << true
                                    << "Service Plan:\r\nNot named";
        QTest::newRow("empty name") << qint64(1) << QVariant(QString()) << true
                                    << "Service Plan:\r\nNot named";
        QTest::newRow("Null name") << qint64(2) << QVariant() << true << "Service Plan:\r\nNot named";
    }
    void choice()
    {
        QFETCH(qint64, numbered);
        QFETCH(QVariant, name);
        QFETCH(bool, planMode);
        QFETCH(QString, label);
        const std::optional<QString> planName =
            name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
        const Choice c = chooseListSource(numbered, planName);
        QCOMPARE(c.planMode, planMode);
        QCOMPARE(c.planLabel, label);
        QCOMPARE(c.recordSource, planMode ? planRecordSource() : allEntriesRecordSource());
    }

    void choiceFromThePlanTable_data()
    {
        QTest::addColumn<QVariantList>("numbers");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<bool>("planMode");
        QTest::addColumn<QString>("label");
        QTest::newRow("no plan") << QVariantList{} << QVariant() << false << " ";
        QTest::newRow("all rows numbered 0") << QVariantList{0, 0} << QVariant("Evening") << false << " ";
        QTest::newRow("numbered, blank name") << QVariantList{1, 2} << QVariant("  ") << true
                                              << "Service Plan:\r\nNot named";
        QTest::newRow("numbered, Null name") << QVariantList{1} << QVariant() << true
                                             << "Service Plan:\r\nNot named";
        QTest::newRow("half numbered") << QVariantList{0, 0.5} << QVariant("Morning") << true
                                       << "Service Plan:\r\nMorning";
    }
    void choiceFromThePlanTable()
    {
        QFETCH(QVariantList, numbers);
        QFETCH(QVariant, name);
        QFETCH(bool, planMode);
        QFETCH(QString, label);
        fixtures::TempDatabase file;
        QVERIFY(file.isValid());
        const qint64 ref = file.addEntry("Amazing Grace");
        for (const QVariant &n : numbers)
            QVERIFY(fixtures::insertRow(file.path(), "Plan",
                                        {{"Ref", ref}, {"PlanNumber", n}, {"PlanName", name}}) > 0);
        auto db = jet::Workspace::defaultWorkspace().openDatabase(file.path(), true, false);
        const Choice c = chooseListSource(*db);
        db->close();
        QCOMPARE(c.planMode, planMode);
        QCOMPARE(c.planLabel, label);
    }

    void recordSources()
    {
        QCOMPARE(allEntriesRecordSource(),
                 QStringLiteral("Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join "
                                "Plan P on P.Ref=C.Ref order by C.TitleX"));
        QVERIFY(planRecordSource().endsWith(QLatin1String(" order by P.PlanNumber")));
        QCOMPARE(categoriesRecordSource(42), QStringLiteral("Select cat from catlist where Ref =42 order by CatOrder, rowid"));
    }

    // The plan list holds the planned entries once per plan row in plan
    // order, and nothing else: an unplanned Bible passage whose BibleRef
    // happens to equal a planned entry's Ref stays out.
    void planListHoldsPlannedRowsOnly()
    {
        fixtures::TempDatabase file;
        QVERIFY(file.isValid());
        const qint64 first = file.addEntry("Be Thou My Vision");
        const qint64 second = file.addEntry("Abide With Me");
        file.addEntry("Unplanned Song");
        file.addEntry("John 3 verse 16 - 17", QString(), {{"BibleRef", first}, {"BibleEndRef", first + 1}});
        QVERIFY(fixtures::insertRow(file.path(), "Plan", {{"Ref", second}, {"PlanNumber", 1}}) > 0);
        QVERIFY(fixtures::insertRow(file.path(), "Plan", {{"Ref", first}, {"PlanNumber", 2}}) > 0);
        QVERIFY(fixtures::insertRow(file.path(), "Plan", {{"Ref", second}, {"PlanNumber", 3}}) > 0);
        auto db = jet::Workspace::defaultWorkspace().openDatabase(file.path(), true, false);
        QStringList rows;
        {
            jet::Recordset rs = db->openRecordset(planRecordSource());
            for (; !rs.eof(); rs.moveNext())
                rows << rs.value(QStringLiteral("Title")).toString() + QLatin1Char('#')
                            + rs.value(QStringLiteral("PlanNumber")).toString();
        }
        db->close();
        QCOMPARE(rows, (QStringList{"Abide With Me#1", "Be Thou My Vision#2", "Abide With Me#3"}));
    }

    void heading_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("planMode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("all entries") << "Title" << qint64(12) << false << "Title: ( 12 ) -All - ";
        QTest::newRow("plan") << "Title" << qint64(4) << true << "Title: ( 4 ) - Service Plan -";
        // An empty list keeps the caption it has and gets the suffix again.
        QTest::newRow("empty list") << "Title: ( 3 ) -All - " << qint64(0) << false
                                    << "Title: ( 3 ) -All -  -All - ";
    }
    void heading()
    {
        QFETCH(QString, current);
        QFETCH(qint64, count);
        QFETCH(bool, planMode);
        QFETCH(QString, caption);
        QCOMPARE(listHeading(current, count, planMode), caption);
    }
};

QTEST_MAIN(TstListSource)
#include "tst_listsource.moc"
