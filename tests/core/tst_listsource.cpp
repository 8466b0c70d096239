// The list source at start-up and the heading of the list's first column.
#include "core/listsource.h"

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

    void recordSources()
    {
        QCOMPARE(allEntriesRecordSource(),
                 QStringLiteral("Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join "
                                "Plan P on P.Ref=C.Ref order by C.TitleX"));
        QVERIFY(planRecordSource().endsWith(QLatin1String(" order by P.PlanNumber")));
        QCOMPARE(categoriesRecordSource(42), QStringLiteral("Select cat from catlist where Ref =42"));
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
