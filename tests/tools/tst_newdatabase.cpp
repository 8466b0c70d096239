// The new-database tool and the default database the build makes with it.
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace jet;

static QString tool()
{
    return QStringLiteral(CANTIVA_NEW_DATABASE);
}

// The arguments the build gives the tool for the program folder's default
// database, before the database's path.
static QStringList buildArgs()
{
    return QString::fromUtf8(CANTIVA_DEFAULT_DB_ARGS).split(QLatin1Char('|'));
}

static QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

    // What a new database holds, made as the build makes the default one.
    void defaultDatabaseContent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VezurEZ3.sdb"));
        QCOMPARE(QProcess::execute(tool(), buildArgs() << path), 0);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!QFile::exists(path + ".part"));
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

    // The build's step on a program folder that already holds the operator's
    // database, also after the schema changed: the file stays as it was,
    // byte for byte, and the step still succeeds.
    void buildLeavesTheOperatorsDatabase_data()
    {
        QTest::addColumn<bool>("newerSchema");
        QTest::newRow("same schema") << false;
        QTest::newRow("newer schema") << true;
    }
    void buildLeavesTheOperatorsDatabase()
    {
        QFETCH(bool, newerSchema);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VezurEZ3.sdb"));
        QCOMPARE(QProcess::execute(tool(), buildArgs() << path), 0);
        {
            auto db = Workspace::defaultWorkspace().openDatabase(path, false, false);
            db->execute("Insert into Chorus (Title, TitleX, Author, Sequence, Verse1) "
                        "values ('My Own Song', 'My Own Song', 'Me', '1', 'One line')");
            db->execute("Update Chorus set Mod = -1 where Title = 'My Own Song'");
            Workspace::defaultWorkspace().close();
        }
        const QByteArray before = fileBytes(path);
        QVERIFY(before.size() > 0);
        const QDateTime modified = QFileInfo(path).lastModified();

        QStringList args = buildArgs();
        if (newerSchema) {
            const int at = args.indexOf(QStringLiteral("--schema"));
            QVERIFY(at >= 0 && at + 1 < args.size());
            QByteArray schema = fileBytes(args.at(at + 1));
            QVERIFY(!schema.isEmpty());
            schema += "\nCREATE TABLE Newer (Id INTEGER PRIMARY KEY);\n";
            const QString newer = dir.filePath(QStringLiteral("schema.sql"));
            QFile f(newer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(schema);
            f.close();
            args[at + 1] = newer;
        }
        QCOMPARE(QProcess::execute(tool(), args << path), 0);
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QVERIFY(!QFile::exists(path + ".part"));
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
