// A process that loaded a library at run time and keeps memory in that
// library's thread-local variables (as the program does with libjpeg once
// Qt's JPEG plugin has read a picture) ends with exit code 0, with no report
// from the leak check at its end in the sanitized build; and that leak
// check still finds a block the process dropped. The helper runs in this
// test's environment: in the sanitized build, the sanitizer options of
// tools/run-sanitized-tests.
#include <QProcess>
#include <QTest>

class TstThreadLocalExit : public QObject
{
    Q_OBJECT

    // The helper run with the library and `args`: its exit code, or -1 when
    // it did not end normally; its output in `output`.
    static int runHelper(const QStringList &args, QByteArray &output)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(CANTIVA_THREAD_LOCAL_EXIT), QStringList{QStringLiteral(CANTIVA_THREAD_LOCAL_HOLDER)} + args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        output = p.readAll();
        return p.exitCode();
    }

private slots:
    void endsCleanly()
    {
        QByteArray output;
        QCOMPARE(runHelper({}, output), 0);
        QVERIFY2(!output.contains("Sanitizer"), output.constData());
    }

    void theLeakCheckStillFindsADroppedBlock()
    {
#if !defined(__SANITIZE_ADDRESS__)
        QSKIP("This build has no leak check");
#endif
        QByteArray output;
        QVERIFY(runHelper({QStringLiteral("drop")}, output) > 0);
        QVERIFY2(output.contains("77 byte(s) leaked in 1 allocation(s)"), output.constData());
        QVERIFY2(!output.contains("fatal error"), output.constData());
    }
};

QTEST_GUILESS_MAIN(TstThreadLocalExit)
#include "tst_threadlocalexit.moc"
