// Steps that go on past a failure: the next statement runs, and what was
// dropped is logged at debug level with the step's file and line, only
// while the "cantiva.skipped" category is switched on.
#include "platform/jeterrors.h"
#include "platform/resumenext.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <stdexcept>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Messages of the category, while it is on.
QStringList g_logged;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "cantiva.skipped") == 0)
        g_logged << message;
    else if (g_previous)
        g_previous(type, context, message);
}

} // namespace

class TstResumeNext : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_logged.clear();
        g_previous = qInstallMessageHandler(collect);
        QLoggingCategory::setFilterRules(QStringLiteral("cantiva.skipped.debug=true"));
    }

    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_previous);
    }

    void stepLogsWhatItSkips_data()
    {
        QTest::addColumn<std::function<void()>>("failing");
        QTest::addColumn<QString>("what");
        QTest::newRow("database error")
            << std::function<void()>([] { throw jet::makeError(3021); }) << "error 3021: No current record.";
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("disk gone"); }) << "disk gone";
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; }) << "a failure of no known kind";
    }

    void stepLogsWhatItSkips()
    {
        QFETCH(std::function<void()>, failing);
        QFETCH(QString, what);
        bool nextRan = false;
        const int line = __LINE__ + 1;
        step([&] { failing(); });
        nextRan = true;
        QVERIFY(nextRan);
        QCOMPARE(g_logged.size(), 1);
        QVERIFY2(g_logged.first().endsWith(QStringLiteral("tst_resumenext.cpp:%1: skipped: %2").arg(line).arg(what)),
                 qPrintable(g_logged.first()));
    }

    // dbStep drops database errors only; others go on up, unlogged.
    void dbStepLogsDatabaseErrorsOnly()
    {
        dbStep([] { throw jet::makeError(3021); });
        QCOMPARE(g_logged.size(), 1);
        QVERIFY(g_logged.first().contains(QStringLiteral("skipped: error 3021")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dbStep([] { throw std::runtime_error("not a database error"); }));
        QCOMPARE(g_logged.size(), 1);
    }

    // A catch block of its own logs with the line of its logSkipped call.
    void handWrittenCatchLogsItsLine()
    {
        int line = 0;
        try {
            throw std::runtime_error("printer gone");
        } catch (const std::exception &) {
            line = __LINE__ + 1;
            logSkipped();
        }
        QCOMPARE(g_logged.size(), 1);
        QVERIFY2(g_logged.first().endsWith(QStringLiteral("tst_resumenext.cpp:%1: skipped: printer gone").arg(line)),
                 qPrintable(g_logged.first()));
    }

    // Off by default: nothing is logged, nothing changes.
    void quietUnlessSwitchedOn()
    {
        QLoggingCategory::setFilterRules(QString());
        int ran = 0;
        step([&] {
            ++ran;
            throw jet::makeError(3021);
        });
        step([&] { ++ran; });
        QCOMPARE(ran, 2);
        QCOMPARE(g_logged, QStringList());
    }
};

QTEST_GUILESS_MAIN(TstResumeNext)
#include "tst_resumenext.moc"
