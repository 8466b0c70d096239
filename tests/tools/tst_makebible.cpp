// make-bible: the KJV.bdb laid into the program folder, and the tool's
// behaviour on other modules, unknown modules and existing files.
#include "common/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#ifndef CANTIVA_MAKE_BIBLE
#error "tests/tools/tests.cmake passes the path of make-bible"
#endif

namespace {

const QStringList kBookNames = {
    "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth",
    "1 Samuel", "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra",
    "Nehemiah", "Esther", "Job", "Psalms", "Proverbs", "Ecclesiastes", "Song of Songs", "Isaiah",
    "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos", "Obadiah", "Jonah",
    "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah", "Malachi", "Matthew", "Mark",
    "Luke", "John", "Acts", "Romans", "1 Corinthians", "2 Corinthians", "Galatians", "Ephesians",
    "Philippians", "Colossians", "1 Thessalonians", "2 Thessalonians", "1 Timothy", "2 Timothy",
    "Titus", "Philemon", "Hebrews", "James", "1 Peter", "2 Peter", "1 John", "2 John", "3 John",
    "Jude", "Revelation"};

const char *const kSwordModule = "/usr/share/sword/modules/texts/ztext/engKJV2006eb";
const char *const kSwordConf = "/usr/share/sword/mods.d/engKJV2006eb.conf";

struct RunResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs make-bible. With a SWORD library folder, the tool sees only the
// modules of that folder (and none of the user's own). It waits for the
// tool however long it takes (a whole Bible, built with the sanitizers on
// a busy machine, takes minutes): the test's own time limit ends a tool
// that hangs.
RunResult runTool(const QStringList &args, const QString &swordLibrary = QString())
{
    QProcess process;
    if (!swordLibrary.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SWORD_PATH", swordLibrary);
        env.insert("HOME", swordLibrary);
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(CANTIVA_MAKE_BIBLE), args);
    RunResult result;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

class ReadOnlyBible
{
public:
    explicit ReadOnlyBible(const QString &path)
        : m_name(QStringLiteral("bible-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        m_ok = db.open();
    }
    ~ReadOnlyBible()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_ok; }
    QVariant value(const QString &sql, const QVariantList &bind = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant &v : bind)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }
    QSqlQuery query(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(sql);
        return q;
    }

private:
    QString m_name;
    bool m_ok = false;
};

} // namespace

class TstMakeBible : public QObject
{
    Q_OBJECT

    QString kjvPath() const { return testenv::programDir() + "/KJV.bdb"; }

    // A SWORD library holding one module, "NtOnly": the KJV's New Testament
    // alone. Converting it takes a quarter of the time of the whole KJV (the
    // program folder's KJV.bdb is the one whole conversion the tests read).
    QTemporaryDir m_ntLibrary;

private slots:
    void initTestCase()
    {
        QVERIFY(m_ntLibrary.isValid());
        const QDir root(m_ntLibrary.path());
        QVERIFY(root.mkpath("mods.d"));
        QVERIFY(root.mkpath("modules/texts/ztext/ntonly"));
        for (const char *part : {"nt.bzs", "nt.bzv", "nt.bzz"})
            QVERIFY(QFile::copy(QString(kSwordModule) + "/" + part,
                                root.filePath(QString("modules/texts/ztext/ntonly/") + part)));
        QFile source(kSwordConf);
        QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList conf;
        for (const QString &line : QString::fromUtf8(source.readAll()).split('\n')) {
            if (line.startsWith('['))
                conf << "[NtOnly]";
            else if (line.startsWith("DataPath="))
                conf << "DataPath=./modules/texts/ztext/ntonly/";
            else
                conf << line;
        }
        QFile target(root.filePath("mods.d/ntonly.conf"));
        QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Text));
        target.write(conf.join('\n').toUtf8());
        target.close();
    }

    void kjvVersesInReadingOrder()
    {
        ReadOnlyBible bible(kjvPath());
        QVERIFY2(bible.isOpen(), qPrintable(kjvPath()));
        QCOMPARE(bible.value("select count(*) from Bible").toInt(), 31102);
        // Ref numbers the verses from 1 without gaps, in the reading order.
        QCOMPARE(bible.value("select min(Ref) from Bible").toInt(), 1);
        QCOMPARE(bible.value("select max(Ref) from Bible").toInt(), 31102);
        QSqlQuery q = bible.query("select Ref from Bible order by bookref, chapter, verse");
        int expected = 0;
        bool inOrder = true;
        while (q.next())
            inOrder = inOrder && q.value(0).toInt() == ++expected;
        QVERIFY(inOrder);
        QCOMPARE(expected, 31102);
    }

    void kjvKnownVerses_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("bookref");
        QTest::addColumn<int>("ref");
        QTest::addColumn<QString>("text");
        QTest::newRow("first verse") << "Genesis" << 1 << 1 << 1000 << 1
            << "1 - In the beginning God created the heaven and the earth.";
        QTest::newRow("footnote and added words left out") << "Genesis" << 1 << 4 << 1000 << 4
            << "4 - And God saw the light, that it was good: and God divided the light from the darkness.";
        QTest::newRow("paragraph mark dropped") << "Genesis" << 1 << 6 << 1000 << 6
            << "6 - And God said, Let there be a firmament in the midst of the waters, and let it "
               "divide the waters from the waters.";
        QTest::newRow("Psalm title left out") << "Psalms" << 3 << 1 << 19000 << -1
            << "1 - LORD, how are they increased that trouble me! many are they that rise up against me.";
        QTest::newRow("last of the Old Testament") << "Malachi" << 4 << 6 << 39000 << 23145
            << "6 - And he shall turn the heart of the fathers to the children, and the heart of the "
               "children to their fathers, lest I come and smite the earth with a curse.";
        QTest::newRow("first of the New Testament") << "Matthew" << 1 << 1 << 40000 << 23146
            << "1 - The book of the generation of Jesus Christ, the son of David, the son of Abraham.";
        QTest::newRow("words of Christ with paragraph mark") << "John" << 3 << 16 << 43000 << -1
            << "16 - For God so loved the world, that he gave his only begotten Son, that whosoever "
               "believeth in him should not perish, but have everlasting life.";
        QTest::newRow("last verse") << "Revelation" << 22 << 21 << 66000 << 31102
            << "21 - The grace of our Lord Jesus Christ be with you all. Amen.";
    }

    void kjvKnownVerses()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(int, bookref);
        QFETCH(int, ref);
        QFETCH(QString, text);
        ReadOnlyBible bible(kjvPath());
        QVERIFY(bible.isOpen());
        const QVariantList key = {book, chapter, verse};
        QCOMPARE(bible.value("select Text from Bible where Book=? and chapter=? and verse=?", key)
                     .toString(),
                 text);
        QCOMPARE(bible.value("select bookref from Bible where Book=? and chapter=? and verse=?", key)
                     .toInt(),
                 bookref);
        if (ref > 0)
            QCOMPARE(bible.value("select Ref from Bible where Book=? and chapter=? and verse=?", key)
                         .toInt(),
                     ref);
    }

    void kjvBookNames()
    {
        ReadOnlyBible bible(kjvPath());
        QVERIFY(bible.isOpen());
        QSqlQuery q = bible.query(
            "select Book, min(bookref), max(bookref) from Bible group by Book order by min(bookref)");
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            QCOMPARE(q.value(1).toInt(), int(names.size()) * 1000);
            QCOMPARE(q.value(2).toInt(), int(names.size()) * 1000);
        }
        QCOMPARE(names, kBookNames);
    }

    void kjvPlainText()
    {
        ReadOnlyBible bible(kjvPath());
        QVERIFY(bible.isOpen());
        // No markup, footnote or paragraph mark survives, and white space is
        // single blanks between words.
        QSqlQuery q = bible.query("select verse, Text from Bible");
        int bad = 0;
        QString firstBad;
        while (q.next()) {
            const QString prefix = q.value(0).toString() + " - ";
            const QString text = q.value(1).toString();
            const QString verse = text.mid(prefix.size());
            const bool ok = text.startsWith(prefix) && !verse.isEmpty() && verse == verse.simplified()
                && !text.contains('<') && !text.contains('>') && !text.contains(QChar(0x00B6))
                && !text.contains('&') && !text.contains('\t');
            if (!ok && bad++ == 0)
                firstBad = text;
        }
        QVERIFY2(bad == 0, qPrintable(QString("%1 bad verses, first: %2").arg(bad).arg(firstBad)));
    }

    void kjvTextIgnoresCase()
    {
        ReadOnlyBible bible(kjvPath());
        QVERIFY(bible.isOpen());
        QCOMPARE(bible.value("select count(*) from Bible where Book='song of songs' and chapter=1")
                     .toInt(),
                 17);
        QCOMPARE(bible.value("select count(*) from Bible where Text='1 - IN THE BEGINNING GOD CREATED "
                             "THE HEAVEN AND THE EARTH.'")
                     .toInt(),
                 1);
    }

    void unknownModule()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("x.bdb");
        const RunResult r = runTool({"--module", "NoSuchBible", out});
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.startsWith("No such Bible module: NoSuchBible. Installed: "), qPrintable(r.err));
        QVERIFY2(r.err.contains("engKJV2006eb"), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(out + ".part"));
    }

    void existingOutputNeedsForce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("NT.bdb");
        {
            QFile f(out);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        const RunResult refused = runTool({"--module", "NtOnly", out}, m_ntLibrary.path());
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains("--force"), qPrintable(refused.err));
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        kept.close();

        const RunResult forced = runTool({"--force", "--module", "NtOnly", out}, m_ntLibrary.path());
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
        ReadOnlyBible bible(out);
        QVERIFY(bible.isOpen());
        QCOMPARE(bible.value("select count(*) from Bible").toInt(), 7957);
    }

    // Another module, found by its name, with only the New Testament: it
    // gets the books it has, still numbered by their place among the 66.
    void otherModuleWithFewerBooks()
    {
        const QDir root(m_ntLibrary.path());
        const QString out = root.filePath("NT.bdb");
        const RunResult r = runTool({"--module", "NtOnly", out}, m_ntLibrary.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        ReadOnlyBible bible(out);
        QVERIFY(bible.isOpen());
        QCOMPARE(bible.value("select count(*) from Bible").toInt(), 7957);
        QCOMPARE(bible.value("select count(distinct Book) from Bible").toInt(), 27);
        QCOMPARE(bible.value("select min(bookref) from Bible").toInt(), 40000);
        QCOMPARE(bible.value("select Book from Bible where Ref=1").toString(), QString("Matthew"));
        QCOMPARE(bible.value("select Text from Bible where Book='John' and chapter=3 and verse=16")
                     .toString()
                     .left(34),
                 QString("16 - For God so loved the world, t"));

        // In that library the KJV module is not installed.
        const RunResult missing = runTool({root.filePath("KJV.bdb")}, m_ntLibrary.path());
        QVERIFY(missing.exitCode != 0);
        QCOMPARE(missing.err.trimmed(),
                 QString("No such Bible module: engKJV2006eb. Installed: NtOnly"));
    }
};

QTEST_GUILESS_MAIN(TstMakeBible)
#include "tst_makebible.moc"
