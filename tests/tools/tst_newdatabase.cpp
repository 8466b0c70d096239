// The new-database tool and the default database the build makes with it.
#include "common/testenv.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace jet;

static QString tool()
{
    return QDir(testenv::binaryDir()).filePath(QStringLiteral("tools/new-database/new-database"));
}

static QString expectedTitleX(QString t)
{
    for (const char *c : {".", ",", "'", "!", "?", ";", ":", "\""})
        t.remove(QLatin1String(c));
    return t.replace(QChar(0x00E8), QLatin1Char('e'));
}

class TstNewDatabase : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Workspace::defaultWorkspace().close(); }

    // What a new database holds, checked on the program folder's default.
    void defaultDatabaseContent()
    {
        const QString path = QDir(testenv::programDir()).filePath(QStringLiteral("VezurEZ3.sdb"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        auto db = Workspace::defaultWorkspace().openDatabase(path, false, true);

        Recordset views = db->openRecordset("Select * from Views");
        QCOMPARE(views.recordCount(), 1);
        QCOMPARE(views.value("View").toInt(), 1);
        QCOMPARE(views.value("Height").toInt(), 83);
        QCOMPARE(views.value("Width").toInt(), 90);
        QCOMPARE(views.value("Top").toInt(), 5);
        QCOMPARE(views.value("Left").toInt(), 5);
        QCOMPARE(views.value("Justify").toInt(), 2);
        QCOMPARE(views.value("Font").toInt(), 0);

        Recordset rs = db->openRecordset("Select * from Chorus order by TitleX");
        QVERIFY(rs.recordCount() >= 5 && rs.recordCount() <= 8);
        bool someChorus = false;
        for (; !rs.eof(); rs.moveNext()) {
            const QString title = rs.value("Title").toString();
            QCOMPARE(rs.value("TitleX").toString(), expectedTitleX(title));
            QVERIFY(!rs.value("Author").toString().isEmpty());
            QCOMPARE(rs.value("Copyright").toString(), QStringLiteral("Public Domain"));
            QCOMPARE(rs.value("Font").toString(), QStringLiteral("Arial"));
            QCOMPARE(rs.value("FontSize").toInt(), 40);
            QCOMPARE(rs.value("ForeColor").toInt(), 0);
            QCOMPARE(rs.value("BackColor").toInt(), 16777215);
            QCOMPARE(rs.value("View").toInt(), 1);
            for (const char *flag : {"Liturgy", "Songbook", "Mod", "Plus", "BibleRef", "BibleEndRef"})
                QCOMPARE(rs.value(flag).toInt(), 0);
            // Every step of the sequence has its text, every line ends in CR LF.
            const QString seq = rs.value("Sequence").toString();
            QVERIFY2(QRegularExpression("^[1-7C]+$").match(seq).hasMatch(), qPrintable(seq));
            for (const QChar step : seq) {
                const QString column = step == QLatin1Char('C') ? QStringLiteral("Chorus") : QStringLiteral("Verse") + step;
                const QString text = rs.value(column).toString();
                QVERIFY2(text.contains(QLatin1String("\r\n")), qPrintable(title + " " + column));
                QVERIFY(!text.contains(QRegularExpression("[^\r]\n")));
            }
            someChorus = someChorus || !rs.value("Chorus").isNull();
        }
        QVERIFY(someChorus);
    }

    void refusesToOverwrite()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("mine.sdb");
        {
            QFile f(out);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the operator's own data");
        }
        QCOMPARE(QProcess::execute(tool(), {out}), 1);
        QCOMPARE(QProcess::execute(tool(), {"--if-missing", out}), 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the operator's own data"));
        f.close();

        QCOMPARE(QProcess::execute(tool(), {"--force", out}), 0);
        auto db = Workspace::defaultWorkspace().openDatabase(out, true, false);
        QVERIFY(db->scalar("Select count(*) from Chorus").toInt() >= 5);
        QVERIFY(!QFile::exists(out + ".part"));
    }

    void badSchemaLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString schema = dir.filePath("bad.sql");
        {
            QFile f(schema);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("CREATE TABLE Chorus (Ref INTEGER PRIMARY KEY); CREATE TABLE oops(");
        }
        const QString out = dir.filePath("new.sdb");
        QCOMPARE(QProcess::execute(tool(), {"--schema", schema, out}), 1);
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(out + ".part"));
    }
};

QTEST_GUILESS_MAIN(TstNewDatabase)
#include "tst_newdatabase.moc"
