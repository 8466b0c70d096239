// Steps that go on past a failure: the next statement runs, and what was
// dropped is logged at debug level with the step's file and line, only
// while the "cantiva.skipped" category is switched on.
#include "platform/jeterrors.h"
#include "platform/resumenext.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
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

    // A step failing under the rules the environment gives, as the
    // operator switches the category on without a rebuild: run in a child
    // by switchedOnFromTheEnvironment, where its lines reach the output.
    void failingStep()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_previous);
        step([] { throw jet::makeError(3021); });
    }

    void switchedOnFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("lines");
        QTest::newRow("on") << "cantiva.skipped.debug=true" << 1;
        QTest::newRow("off") << "" << 0;
        QTest::newRow("other categories on") << "*.debug=true;cantiva.skipped.debug=false" << 0;
    }

    void switchedOnFromTheEnvironment()
    {
        QFETCH(QString, rules);
        QFETCH(int, lines);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("failingStep")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        QCOMPARE(output.count(QStringLiteral("tst_resumenext.cpp")), lines);
        QCOMPARE(output.count(QStringLiteral("skipped: error 3021: No current record.")), lines);
    }
};

QTEST_GUILESS_MAIN(TstResumeNext)
#include "tst_resumenext.moc"
