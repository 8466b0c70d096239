// The database workspace: Like patterns, error numbers, exclusive and
// read-only opening, closing the workspace.
#include "common/fixtures.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/jetlike.h"
#include "platform/recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <iostream>

using namespace jet;

// Second process: "--hold <file>" opens the file exclusively, says "ready"
// and keeps it until its standard input closes. "--try <file>" tries to
// open it and prints the error number (0 when it opened).
static int helperMain(const char *mode, const char *file)
{
    const QString path = QString::fromLocal8Bit(file);
    if (std::strcmp(mode, "--hold") == 0) {
        try {
            auto db = Workspace::defaultWorkspace().openDatabase(path, true, false);
            std::cout << "ready" << std::endl;
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            return 0;
        } catch (const Error &e) {
            std::cout << "error " << e.number() << std::endl;
            return 1;
        }
    }
    try {
        auto db = Workspace::defaultWorkspace().openDatabase(path, true, false);
        std::cout << 0 << std::endl;
    } catch (const Error &e) {
        std::cout << e.number() << std::endl;
    }
    return 0;
}

class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Workspace::defaultWorkspace().close(); }

    void likePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("star matches all") << "*" << "Amazing Grace" << true;
        QTest::newRow("star matches empty") << "*" << "" << true;
        QTest::newRow("star inside") << "*grace*" << "Amazing Grace, how sweet" << true;
        QTest::newRow("star across lines") << "a*b" << "a\r\nx\r\nb" << true;
        QTest::newRow("case ignored") << "AMAZING*" << "amazing grace" << true;
        QTest::newRow("case ignored accent") << "*È*" << "crème" << true;
        QTest::newRow("accent kept") << "creme" << "crème" << false;
        QTest::newRow("no wildcards exact") << "Rock" << "Rock of Ages" << false;
        QTest::newRow("question one") << "R?ck" << "Rock" << true;
        QTest::newRow("question not zero") << "Ro?ck" << "Rock" << false;
        QTest::newRow("hash digit") << "Psalm ##" << "Psalm 23" << true;
        QTest::newRow("hash not letter") << "Psalm #" << "Psalm X" << false;
        QTest::newRow("set") << "[abc]*" << "Bless" << true;
        QTest::newRow("set miss") << "[abc]*" << "Dear" << false;
        QTest::newRow("range") << "[a-c]*" << "Crown" << true;
        QTest::newRow("range upper bounds") << "[A-C]x" << "bx" << true;
        QTest::newRow("range miss") << "[a-c]*" << "Holy" << false;
        QTest::newRow("negated") << "[!a]*" << "Bread" << true;
        QTest::newRow("negated miss") << "[!a]*" << "All hail" << false;
        QTest::newRow("negated range") << "[!a-m]" << "z" << true;
        QTest::newRow("bracketed star literal") << "a[*]" << "a*" << true;
        QTest::newRow("bracketed star not wild") << "a[*]" << "ab" << false;
        QTest::newRow("bracketed hash literal") << "[#]1" << "#1" << true;
        QTest::newRow("hyphen first literal") << "[-a]" << "-" << true;
        QTest::newRow("empty brackets match empty") << "a[]b" << "ab" << true;
        QTest::newRow("lone bracket matches nothing") << "[" << "[" << false;
        QTest::newRow("unclosed bracket matches nothing") << "*[abc" << "xyz[abc" << false;
        QTest::newRow("reversed range matches nothing") << "[z-a]" << "m" << false;
        QTest::newRow("closing bracket literal") << "a]" << "a]" << true;
        QTest::newRow("apostrophe literal") << "*o'clock*" << "Five o'clock" << true;
        QTest::newRow("quote chars literal") << "'; drop table Chorus; --" << "'; drop table Chorus; --" << true;
        QTest::newRow("percent is literal") << "100%" << "100%" << true;
        QTest::newRow("percent not wild") << "%" << "anything" << false;
        QTest::newRow("underscore not wild") << "a_c" << "abc" << false;
        QTest::newRow("trailing text after star") << "*ace" << "Grace" << true;
        QTest::newRow("backtracking") << "*a*b*c" << "aXbYaZbc" << true;
        QTest::newRow("backtracking miss") << "*a*b*c" << "aXbYaZb" << false;
        QTest::newRow("wildcards after a star, late") << "*ri#e*" << "price rise, Ri9e" << true;
        QTest::newRow("wildcards after a star, none") << "*ri#e*" << "price rise rice ri9" << false;
        QTest::newRow("wildcards after a star, overlapping") << "*aa#" << "aaaa1" << true;
        QTest::newRow("wildcards after a star, last character") << "*q?" << "abq" << false;
        QTest::newRow("wildcards after a star, past the last") << "*q?" << "abqx" << true;
        QTest::newRow("wildcards after a star, a class") << "*[!a-y]#*" << "abz zz9 yy" << true;
        QTest::newRow("wildcards after stars, in turn") << "*r#*[gm]?" << "r1 g r2 mx" << true;
        QTest::newRow("wildcards after stars, out of turn") << "*r#*[gm]?" << "gx r1 m" << false;
        QTest::newRow("wildcards, a closing star after the text") << "?#*" << "a1" << true;
        QTest::newRow("letters after a star and classes, found") << "*[!a-y]#q*" << "zq z1 z1Q" << true;
        QTest::newRow("letters after a star and classes, too near the start") << "*?#q*" << "1q 2" << false;
        QTest::newRow("letters after a star and classes, their classes miss") << "*[xz]q*" << "aq Q zr" << false;
        QTest::newRow("letters after a star and classes, the last place") << "*[xz]?q" << "abzzq" << true;
        QTest::newRow("letters after a star and classes, past the end") << "*??q*" << "aq" << false;
        QTest::newRow("class of one in a run") << "*why[?]*" << "Ask me WHY? Not" << true;
        QTest::newRow("class of one is not wild") << "*why[?]*" << "Whys" << false;
        QTest::newRow("class of one folds") << "*[A]b*" << "xab" << true;
        QTest::newRow("runs in turn") << "*love*grace*" << "Love so amazing, grace" << true;
        QTest::newRow("runs out of turn") << "*love*grace*" << "grace and love" << false;
        QTest::newRow("runs share no characters") << "ab*bc" << "abc" << false;
        QTest::newRow("runs anchored") << "ab*bc" << "abXbc" << true;
        QTest::newRow("closing run anchored") << "*ace" << "Grace!" << false;
        QTest::newRow("no star, longer text") << "grace" << "graces" << false;
        QTest::newRow("empty pattern") << "" << "" << true;
        QTest::newRow("empty pattern, text") << "" << "a" << false;
        QTest::newRow("wildcards with a run, found") << "*[gm]lory*" << "Give GLORY to God" << true;
        QTest::newRow("wildcards with a run, run absent") << "*[gm]lory*" << "Gory glor y" << false;
        QTest::newRow("wildcards with a run, run elsewhere") << "[gm]lory" << "a glory" << false;
        QTest::newRow("wildcards with a run of classes of one") << "#[l][O]ry?" << "1LoRy!" << true;
        QTest::newRow("wildcards with a folded run") << "?*\u212Aing*" << "a king" << true;
        QTest::newRow("folded non-ASCII letter") << "*\u212A*" << "k" << true;
        QTest::newRow("ASCII pattern, folded text") << "*k*" << "\u212A" << true;
    }
    void likePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(likeMatch(pattern, text), expected);
        // The same on the text's UTF-8 bytes, as SQL hands it over, where
        // the matcher takes them as they are.
        const QByteArray utf8 = text.toUtf8();
        bool decided = false;
        const bool onBytes = LikePattern(pattern).matchesUtf8(utf8.constData(), utf8.size(), &decided);
        if (decided)
            QCOMPARE(onBytes, expected);
    }

    // UTF-8 text matched byte by byte (as SQL hands it over) agrees with
    // the same text matched as characters, whatever the text holds.
    void likeOnUtf8AsOnText()
    {
        const QStringList patterns{"*grace*", "*GRACE*", "*love*grace*", "*gra*ce*", "grace*", "*grace", "*e*",
                                   "*shepherd*", "*king*", "*ace*ace*", "*why[?]*", "*ab*ba*", "*aab*",
                                   "*[gm]race*", "*ra#e*", "*g?ace*", "[!a]*", "*[a-c]*ace", "gr*", "*y?", "*[!e]",
                                   "?*race*", "*#*grace", "*[!x]epherd*", "*\u212Aing?", "[!x]race", "*\u00E8me*",
                                   "*\u212Aing*", "*[xyz]q*", "*[!a-y]#q*", "*?race*", "*??ace", "*[gm]l*", "*#?e*",
                                   "*[\u00E8\u017Fgm]l*", "*[gm]?*ace*"};
        const QStringList texts{"", "grace", "Amazing Grace", "gragrace", "graceful grace", "cr\u00E8me grace",
                                "Gr\u00E2ce and grace", "Love \u00E0 la grace", "grace \u00E9t\u00E9",
                                "\u017Fhepherd", "Shepherd \u00E9", "\u212Aing", "KING \u00FC", "why?", "WHY? \u00E8",
                                "race ace place", "abba", "abab ba", "aaab", "aab\u00E8", "\u00E8aab",
                                "l\u00F6ve grace", "\U0001F600grace", "ra1e", "Gr\u00E2ce", "way",
                                "a KING!", "Shepherd", "9 grace", "xrace"};
        // Longer ASCII texts, looked through 16 bytes at a time: what a
        // pattern looks for before, across and after each 16 bytes, near
        // the end and not at all.
        QStringList longTexts;
        for (int at : {0, 14, 15, 16, 17, 31, 32, 33, 47, 60}) {
            const QString around = QString(at, QLatin1Char('.'));
            for (const char *held : {"Ra1e grace", "GRACE", "gm race", "y", "9 Grace!", "zq gl", "S1q"})
                longTexts << around + QLatin1String(held) << around + QLatin1String(held) + QString(64 - at, QLatin1Char('-'));
        }
        longTexts << QString(70, QLatin1Char('r')) << QString(70, QLatin1Char('-'));
        for (const QString &pattern : patterns) {
            const LikePattern p(pattern);
            for (const QString &text : texts + longTexts) {
                const QByteArray utf8 = text.toUtf8();
                bool decided = false;
                const bool bytes = p.matchesUtf8(utf8.constData(), utf8.size(), &decided);
                if (decided)
                    QVERIFY2(bytes == p.matches(text), qPrintable(pattern + QLatin1String(" / ") + text));
            }
        }
        // Byte by byte holds for runs without s and k because no other
        // character outside ASCII folds to an ASCII letter.
        QList<LikePattern> letters;
        for (char c = 'a'; c <= 'z'; ++c)
            letters.append(LikePattern(QString(QLatin1Char(c))));
        for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const QChar c{char16_t(u)};
            for (int i = 0; i < 26; ++i) {
                const bool expected = (u == 0x017F && i == 's' - 'a') || (u == 0x212A && i == 'k' - 'a');
                if (letters.at(i).matches(QStringView(&c, 1)) != expected)
                    QFAIL(qPrintable(QStringLiteral("U+%1 as %2").arg(uint(u), 4, 16, QLatin1Char('0')).arg(QChar('a' + i))));
            }
        }
    }

    // LIKE in SQL takes the same patterns, with the pattern bound as a value.
    void likeInSql_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("star") << "*grace*" << QStringList{"Amazing Grace"};
        QTest::newRow("apostrophe") << "*Jesus' *" << QStringList{"All Hail the Power of Jesus' Name"};
        QTest::newRow("range") << "[a-c]*" << QStringList{"All Hail the Power of Jesus' Name", "Amazing Grace"};
        QTest::newRow("sql text is not sql") << "' or 1=1 --" << QStringList{};
        QTest::newRow("lone bracket") << "[" << QStringList{};
    }
    void likeInSql()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, titles);
        fixtures::TempDatabase fx;
        QVERIFY(fx.isValid());
        fx.addEntry("Amazing Grace", "John Newton");
        fx.addEntry("All Hail the Power of Jesus' Name", "Edward Perronet");
        fx.addEntry("Rock of Ages", "Augustus Toplady");
        fx.addEntry("Untitled", "", {{"Comments", QVariant()}});
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        Recordset rs = db->openRecordset("Select Title from Chorus where Title like ? order by Title", {pattern});
        QStringList got;
        for (; !rs.eof(); rs.moveNext())
            got << rs.value("Title").toString();
        QCOMPARE(got, titles);
        // A Null compares as nothing, not as an error.
        QCOMPARE(db->scalar("Select count(*) from Chorus where Comments like '*'").toInt(), 0);
        QCOMPARE(db->scalar("Select jetlike('R*', 'rock')").toInt(), 1);
        // ASCII and other text through the SQL function alike.
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*GRACE*", "amazing grace"}).toInt(), 1);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*love*grace", "Love so amazing, grace"}).toInt(), 1);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*love*grace", "Love so amazing, grace!"}).toInt(), 0);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*k*", QString::fromUtf8("\u212A")}).toInt(), 1);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {QString::fromUtf8("*\u00E8me*"), QString::fromUtf8("CR\u00C8ME")}).toInt(), 1);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*me*", QString::fromUtf8("cr\u00E8me")}).toInt(), 1);
        // A pattern compiled before on the connection serves that very
        // pattern alone, not one it begins or that begins it.
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*grace", "grace!"}).toInt(), 0);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*grace*", "grace!"}).toInt(), 1);
        QCOMPARE(db->scalar("Select jetlike(?, ?)", {"*grace", "grace!"}).toInt(), 0);
        QCOMPARE(db->scalar("Select count(*) from Chorus where Title like ?", {"*a*"}).toInt(), 3);
        QCOMPARE(db->scalar("Select count(*) from Chorus where Title like ?", {"*a"}).toInt(), 0);
    }

    // The error numbers the program's handlers test.
    void errorNumbers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("number");
        QTest::newRow("duplicate title and author")
            << "Insert into Chorus (Title, Author) values (?, ?)" << QVariantList{"Amazing Grace", "john newton"} << 3022;
        QTest::newRow("duplicate key") << "Insert into Keys (Key) values (?)" << QVariantList{"G"} << 3022;
        QTest::newRow("title too long") << "Update Chorus set Title=?" << QVariantList{QString(81, 'x')} << 3163;
        QTest::newRow("author null") << "Update Chorus set Author=?" << QVariantList{QVariant()} << 3314;
        QTest::newRow("missing column") << "Update Chorus set BibleEndRef=0 where NoSuchColumn=0" << QVariantList{} << 3061;
        QTest::newRow("missing value") << "Update Chorus set Title=? where Ref=?" << QVariantList{"x"} << 3061;
        QTest::newRow("missing table") << "Select * from NoSuchTable" << QVariantList{} << 3078;
    }
    void errorNumbers()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, number);
        fixtures::TempDatabase fx;
        fx.addEntry("Amazing Grace", "John Newton");
        QVERIFY(fixtures::insertRow(fx.path(), "Keys", {{"Key", "G"}}) > 0);
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        QCOMPARE(attempt([&] { db->execute(sql, values); }), number);
    }

    void boundValuesAreStoredAsTheProgramExpects()
    {
        fixtures::TempDatabase fx;
        const qint64 ref = fx.addEntry("O God, Our Help in Ages Past", "Isaac Watts");
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        // Booleans are -1/0; text with quotes goes in as it is.
        QCOMPARE(db->execute("Update Chorus set Songbook=?, Comments=? where Ref=?",
                             {true, QStringLiteral("it's \"quoted\"; --"), ref}),
                 1);
        QCOMPARE(db->scalar("Select Songbook from Chorus where Ref=?", {ref}).toInt(), -1);
        QCOMPARE(db->scalar("Select Comments from Chorus where Ref=:r", QVariantMap{{"r", ref}}).toString(),
                 QStringLiteral("it's \"quoted\"; --"));
        QCOMPARE(db->scalar("Select count(*) from Chorus where Songbook = -1").toInt(), 1);
    }

    void openFailures_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("number");
        const QByteArray text = QByteArray("This is a text file, not a database.\r\n").repeated(40);
        QTest::newRow("missing file") << false << QByteArray() << false << 3024;
        QTest::newRow("not a database") << true << text << false << 3343;
        QTest::newRow("empty file") << true << QByteArray() << false << 3343;
        QTest::newRow("empty file, read-only") << true << QByteArray() << true << 3343;
    }
    void openFailures()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sdb");
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            Workspace::defaultWorkspace().openDatabase(path, true, readOnly);
            QFAIL("opened");
        } catch (const Error &e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
        QVERIFY(Workspace::defaultWorkspace().databases().isEmpty());
        // Opening a missing file never creates it; a file is left as it was.
        QCOMPARE(QFile::exists(path), exists);
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    // The file cut short or replaced by another program while it is open
    // reads as a damaged database, with the file's name; the process goes
    // on (a mapped file would take it down with a bus error).
    void fileCutShortWhileOpen_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("emptied") << qint64(0);
        QTest::newRow("cut to its first page") << qint64(4096);
    }
    void fileCutShortWhileOpen()
    {
        QFETCH(qint64, size);
        fixtures::TempDatabase fx;
        const QString verse = QString(3000, QLatin1Char('x'));
        for (int i = 0; i < 300; ++i)
            QVERIFY(fx.addEntry(QStringLiteral("Entry %1").arg(i), QString(), {{"Verse1", verse}}) > 0);
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        QVERIFY(QFile::resize(fx.path(), size));
        const int number = attempt([&] {
            Recordset rs = db->openRecordset("Select * from Chorus order by Title");
            for (int i = 0; i < rs.recordCount(); ++i)
                rs.valueAt(i, 1);
        });
        QCOMPARE(number, int(ErrorNumber::CorruptDatabase));
        try {
            db->scalar("Select sum(length(Verse1)) from Chorus");
        } catch (const Error &e) {
            QCOMPARE(e.description(), describe(ErrorNumber::CorruptDatabase, fx.path()));
        }
    }

    // A file that another program holds exclusively is refused with the
    // engine's "in use" error, and opens once that program lets it go.
    void fileHeldByAnotherProcess()
    {
        fixtures::TempDatabase fx;
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {"--hold", fx.path()});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("ready"));

        try {
            Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
            QFAIL("opened a file held by another process");
        } catch (const Error &e) {
            QCOMPARE(e.number(), int(ErrorNumber::FileInUse));
            QCOMPARE(e.description(), QStringLiteral("Could not use '%1'; file already in use.").arg(fx.path()));
        }
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        QVERIFY(db->isOpen());
    }

    // And the other way round: while we hold the file, another process can
    // neither open it nor read it.
    void exclusiveOpenKeepsOthersOut()
    {
        fixtures::TempDatabase fx;
        auto db = Workspace::defaultWorkspace().openDatabase(fx.path(), true, false);
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {"--try", fx.path()});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("3045"));
        // Through the same workspace a second exclusive open is refused too.
        QCOMPARE(attempt([&] { Workspace::defaultWorkspace().openDatabase(fx.path(), true, false); }),
                 int(ErrorNumber::FileInUse));
        QVERIFY(db->isOpen());
    }

    void closingTheWorkspaceClosesEveryDatabase()
    {
        fixtures::TempDatabase entries;
        fixtures::TempDatabase bible("KJV.bdb");
        auto &ws = Workspace::defaultWorkspace();
        auto db = ws.openDatabase(entries.path(), true, false);
        auto bdb = ws.openDatabase(bible.path(), true, true);
        QCOMPARE(ws.databases().size(), 2);
        QVERIFY(ws.findOpen(entries.path()) == db);
        // The Bible is read-only.
        QCOMPARE(attempt([&] { bdb->execute("Delete from Chorus"); }), int(ErrorNumber::ReadOnly));

        ws.close();
        QVERIFY(!db->isOpen());
        QVERIFY(!bdb->isOpen());
        QVERIFY(ws.databases().isEmpty());
        QCOMPARE(attempt([&] { db->execute("Delete from Chorus"); }), int(ErrorNumber::ObjectClosed));
        // The locks are gone with the connections.
        auto again = ws.openDatabase(entries.path(), true, false);
        QVERIFY(again->isOpen());
        QProcess other;
        ws.close();
        other.start(QCoreApplication::applicationFilePath(), {"--try", entries.path()});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("0"));
    }

    // Reading an entry table far larger than the engine's page cache (as a
    // search or a list of every entry reads it) leaves no more of its pages
    // in the program's memory than the cache's bound.
    void pageCacheStaysWithinItsBound()
    {
        fixtures::TempDatabase fx;
        QVERIFY(fx.isValid());
        auto &ws = Workspace::defaultWorkspace();
        auto db = ws.openDatabase(fx.path(), true, false);
        const QString verse = QStringLiteral("Amazing grace how sweet the sound that saved a wretch like me\n").repeated(60);
        {
            Transaction t(*db);
            for (int i = 0; i < 800; ++i)
                db->execute("Insert into Chorus (Title, TitleX, Verse1, Verse2) values (?, ?, ?, ?)",
                            {QStringLiteral("Song %1").arg(i), QStringLiteral("Song %1").arg(i), verse, verse});
            t.commit();
        }
        const qint64 boundBytes = qint64(Database::kPageCacheKib) * 1024;
        QVERIFY2(QFileInfo(fx.path()).size() > 2 * boundBytes, "the table must outgrow the cache");

        Recordset rs = db->openRecordset("Select Ref, Title, Verse1, Verse2 from Chorus where Verse2 like '*wretch*'");
        int rows = 0;
        for (; !rs.eof(); rs.moveNext())
            ++rows;
        rs.close();
        QCOMPARE(rows, 800);
        QCOMPARE(db->scalar("Select count(*) from Chorus where Verse1 like '*saved*'").toInt(), 800);

        int used = 0, highwater = 0;
        QCOMPARE(sqlite3_db_status(db->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0), SQLITE_OK);
        QVERIFY(used > 0);
        // Each page kept costs a little more than its bytes.
        QVERIFY2(used <= boundBytes * 5 / 4, qPrintable(QStringLiteral("%1 bytes of pages kept").arg(used)));
    }

    // A statement refused for a value it lacks (or a find on an unknown
    // field) leaves nothing behind that keeps the file when the database
    // closes: it opens again at once.
    void refusedStatementKeepsNoLock()
    {
        fixtures::TempDatabase fx;
        QVERIFY(fx.addEntry(QStringLiteral("Amazing Grace")) > 0);
        auto &ws = Workspace::defaultWorkspace();
        auto db = ws.openDatabase(fx.path(), true, false);
        QCOMPARE(attempt([&] { db->execute("Update Chorus set Key=? where Ref=?", {QStringLiteral("G")}); }),
                 int(ErrorNumber::TooFewParameters));
        QCOMPARE(attempt([&] { db->scalar("Select Title from Chorus where Ref=:ref"); }),
                 int(ErrorNumber::TooFewParameters));
        Recordset rs = db->openRecordset("Select * from Chorus C");
        QCOMPARE(attempt([&] { rs.findFirst("C.Ref=?"); }), int(ErrorNumber::UnknownField));
        rs.close();
        db->close();
        QVERIFY(!db->isOpen());

        auto again = ws.openDatabase(fx.path(), true, false);
        QVERIFY(again->isOpen());
        QCOMPARE(again->scalar("Select count(*) from Chorus").toInt(), 1);
        again->close();
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {"--try", fx.path()});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("0"));
    }

    void sqlParts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("order");
        QTest::newRow("list query")
            << "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref where c.Songbook=-1 order by C.TitleX"
            << "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref"
            << "c.Songbook=-1" << "order by C.TitleX";
        QTest::newRow("no where") << "Select * from chorus Order by title asc" << "Select * from chorus" << ""
                                  << "Order by title asc";
        QTest::newRow("no order") << "select cat from catlist where Ref = ?" << "select cat from catlist" << "Ref = ?"
                                  << "";
        QTest::newRow("subquery kept in condition")
            << "SELECT C.* From chorus C WHERE (C.ref Not In (Select ref from Uses order by ref)) ORDER BY Title"
            << "SELECT C.* From chorus C" << "(C.ref Not In (Select ref from Uses order by ref))" << "ORDER BY Title";
        QTest::newRow("keywords inside text ignored")
            << "Select * from Chorus where Title = 'where to order by' order  by\nTitleX"
            << "Select * from Chorus" << "Title = 'where to order by'" << "order  by\nTitleX";
        QTest::newRow("word containing order") << "Select Border from T where Recorder=1" << "Select Border from T"
                                               << "Recorder=1" << "";
    }
    void sqlParts()
    {
        QFETCH(QString, sql);
        QFETCH(QString, head);
        QFETCH(QString, condition);
        QFETCH(QString, order);
        const SqlParts p = SqlParts::split(sql);
        QCOMPARE(p.head, head);
        QCOMPARE(p.condition, condition);
        QCOMPARE(p.order, order);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--try") == 0)) {
        QCoreApplication app(argc, argv);
        return helperMain(argv[1], argv[2]);
    }
    QCoreApplication app(argc, argv);
    TstDatabase t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_database.moc"
