// The full search through the text index finds exactly the entries the
// Like matcher finds alone, for every kind of pattern, also after entries
// were added, changed and deleted, and so does the text index alone for a
// pattern that is one literal text; and a database made before the index
// gets it when connected. The quick find's seek by title finds the same
// rows as its plain condition.
#include "common/fixtures.h"
#include "library/entrylist.h"
#include "library/entryindexes.h"
#include "library/searchquery.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QTest>

using namespace jet;

class TstSearchIndex : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDatabase> fx;
    std::shared_ptr<Database> db;

    // Refs found, in list order, with and without the index.
    QList<int> found(const QString &text, bool indexed)
    {
        return found(text, indexed ? SearchQuery::Lookup::IndexThenMatcher : SearchQuery::Lookup::Matcher);
    }
    QList<int> found(const QString &text, SearchQuery::Lookup lookup, bool favouritesOnly = false)
    {
        Recordset rs = db->openRecordset(SearchQuery::fullSearchSource(favouritesOnly, lookup),
                                         SearchQuery::fullSearchParams(SearchQuery::doubledQuotes(text)));
        QList<int> refs;
        for (int i = 0; i < rs.recordCount(); ++i)
            refs << rs.valueAt(i, rs.fieldIndex("Ref")).toInt();
        return refs;
    }

private slots:
    void init()
    {
        fx = std::make_unique<fixtures::TempDatabase>();
        QVERIFY(fx->isValid());
        fx->addEntry("Amazing Grace", "Newton", {{"Verse1", "Amazing grace! How sweet the sound\r\nThat saved a wretch"}});
        fx->addEntry("GRACE UPON GRACE", "", {{"Chorus", "Grace, grace, God's grace"}});
        fx->addEntry("Glory Be", "", {{"Verse2", "Glory to the Father"}, {"Bridge", "and to the Son"}});
        fx->addEntry("Morning Has Broken", "Farjeon", {{"Verse1", "Mlory? no: morning glory"}});
        // Characters the matcher folds into ASCII letters.
        fx->addEntry(QString::fromUtf8("\u212Aing of Kings"), "", {{"Verse1", QString::fromUtf8("The \u212Aing of glory")}});
        fx->addEntry(QString::fromUtf8("Je\u017Fus Lives"), "", {{"Verse3", QString::fromUtf8("Je\u017Fus, my Je\u017Fus")}});
        fx->addEntry(QString::fromUtf8("Caf\u00E9 Song"), "", {{"Verse1", QString::fromUtf8("CAF\u00C9 au lait, 1st verse #2")}});
        fx->addEntry("Why? Because", "", {{"Verse4", "[Bracket] and \"quotes\" and *stars*"}});
        fx->addEntry("Don't Be Afraid", "", {{"Verse8", "don't, don't be afraid"}, {"TitleX", "Dont Be Afraid"}});
        fx->addEntry("Psalm 23", "", {{"Verse1", "The Lord's my shepherd, 23 psalms"}});
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);
        QVERIFY(EntryIndexes::hasTextIndex(*db));
    }
    void cleanup()
    {
        db.reset();
        Workspace::defaultWorkspace().close();
        fx.reset();
    }

    void indexQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("word") << "grace" << "\"grace\"";
        QTest::newRow("two runs") << "love*grace" << "\"love\" AND \"grace\"";
        QTest::newRow("class then run") << "[gm]lory" << "\"lory\"";
        QTest::newRow("one-letter class is literal") << "wh[y]not" << "\"whynot\"";
        QTest::newRow("question mark is literal") << "why? be" << "\"why? be\"";
        QTest::newRow("digit ends a run") << "ri#e" << "";
        QTest::newRow("no run of three") << "zz*q" << "";
        QTest::newRow("s and k end runs") << "kings" << "\"ing\"";
        QTest::newRow("non-ASCII ends a run") << QString::fromUtf8("caf\u00E9 au") << "\"caf\" AND \" au\"";
        QTest::newRow("double quotes doubled") << "\"quotes\"" << "\"\"\"quote\"";
        QTest::newRow("lone bracket") << "[bra" << "";
    }
    void indexQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QCOMPARE(SearchQuery::textIndexQuery(SearchQuery::doubledQuotes(text)), query);
    }

    void exactQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("word") << "grace" << "\"grace\"";
        QTest::newRow("s and k stay") << "King's Kids" << "\"King's Kids\"";
        QTest::newRow("question mark is literal") << "why? be" << "\"why? be\"";
        QTest::newRow("double quotes doubled") << "\"quotes\"" << "\"\"\"quotes\"\"\"";
        QTest::newRow("closing bracket is literal") << "bracket]" << "\"bracket]\"";
        QTest::newRow("spaces") << " to " << "\" to \"";
        QTest::newRow("star") << "love*grace" << "";
        QTest::newRow("leading star") << "*stars" << "";
        QTest::newRow("digit") << "ri#e" << "";
        QTest::newRow("class") << "[gm]lory" << "";
        QTest::newRow("one-letter class") << "wh[y]not" << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("caf\u00E9 au") << "";
        QTest::newRow("tab") << "a\tbcd" << "";
        QTest::newRow("too short") << "ab" << "";
        QTest::newRow("question marks only") << "??" << "";
    }
    void exactQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QCOMPARE(SearchQuery::exactIndexQuery(SearchQuery::doubledQuotes(text)), query);
        QCOMPARE(SearchQuery::lookupFor(SearchQuery::doubledQuotes(text), true) == SearchQuery::Lookup::IndexAlone,
                 !query.isEmpty());
        QCOMPARE(SearchQuery::lookupFor(SearchQuery::doubledQuotes(text), false), SearchQuery::Lookup::Matcher);
    }

    // The same entries in the same order with and without the index.
    void sameEntries_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *t : {"grace", "GRACE", "zzqx", "[gm]lory", "love*grace", "king", "KING OF", "jesus", "sus, my",
                              "cafe", "caf\u00e9", "CAF\u00c9 AU", "1st verse", "verse #2", "why? be", "why?",
                              "[bracket]", "\"quotes\"", "*stars*", "don't", "dont be", "d's my sh", "psalm 2#",
                              "[!a]lory", "glory to", "to the", "the son", "ing of glory", "bracket]", "kings",
                              "Jesus, my", "the king", " and \"", "\r\nthat", "Lord's my", "S, GOD"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void sameEntries()
    {
        QFETCH(QString, text);
        const SearchQuery::Lookup lookup = SearchQuery::lookupFor(SearchQuery::doubledQuotes(text), true);
        const QList<int> plain = found(text, false);
        if (!SearchQuery::textIndexQuery(SearchQuery::doubledQuotes(text)).isEmpty())
            QCOMPARE(found(text, true), plain);
        QCOMPARE(found(text, lookup), plain);
        db->execute("Update Chorus set Songbook = -1 where Ref % 3 = 0");
        QCOMPARE(found(text, lookup, true), found(text, SearchQuery::Lookup::Matcher, true));
        // After changes the index is still in step.
        db->execute("Update Chorus set Verse5 = Verse1, Verse1 = NULL where Ref % 2 = 0");
        db->execute("Delete from Chorus where Ref = 3");
        db->execute("Insert into Chorus (Title, Author, Chorus) values ('New Glory', '', 'Grace and glory, king of kings')");
        db->execute("Update Chorus set Ref = 100 where Ref = 5");
        const QList<int> after = found(text, false);
        if (!SearchQuery::textIndexQuery(SearchQuery::doubledQuotes(text)).isEmpty())
            QCOMPARE(found(text, true), after);
        QCOMPARE(found(text, lookup), after);
    }

    // Only the long s and the Kelvin sign fold to ASCII letters: the
    // quick find's title ranges rest on it.
    void onlyTwoLettersFoldToAscii()
    {
        QString found;
        for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
            const QChar c{char16_t(u)};
            if (!c.isSurrogate() && c.toCaseFolded().unicode() < 0x80)
                found += c;
        }
        QCOMPARE(found, SearchQuery::foldedToAscii('s') + SearchQuery::foldedToAscii('k'));
        QCOMPARE(found, SearchQuery::foldedToAscii('S') + SearchQuery::foldedToAscii('K'));
    }

    // The quick find's seek finds, from any row and in either direction,
    // the row the plain condition finds; also after a row was added and
    // titles changed while listed.
    void quickFindSeek()
    {
        db->execute("Begin");
        for (int i = 1; i <= 40; ++i)
            db->execute("Insert into Chorus (Title, Author) values (?, '')", {QStringLiteral("Song %1").arg(i)});
        db->execute("Insert into Chorus (Title, Author) values (?, '')", {QString::fromUtf8("Sing \u212Aindly")});
        db->execute("Insert into Chorus (Title, Author) values (?, '')", {QString::fromUtf8("\u017Fo Long")});
        db->execute("Commit");
        Recordset rs = db->openRecordset(EntryList::recordSource(EntryList::Mode::All));
        const int n = rs.recordCount();
        auto compare = [&](const QList<int> &starts, const QList<int> &directions) {
            for (const char *t : {"a", "am", "AMA", "g", "gl", "k", "ki", "KIN", "j", "je", "jes", "s", "so", "son",
                                  "song 1", "p", "ps", "w", "why", "wh?", "*", "[k]", "#", "c", "caf", "d", "don",
                                  "'", " ", "zz", "\u212Ai", "je\u017F"}) {
                const QString typed = QString::fromUtf8(t);
                const SearchQuery::QuickFind seek = SearchQuery::quickFind(typed);
                QVERIFY(seek.criterion.startsWith(SearchQuery::quickFindCriterion()));
                const SqlParams plain{SearchQuery::quickFindPattern(typed)};
                for (int from : starts)
                    for (int direction : directions)
                        QVERIFY2(rs.findPosition(seek.criterion, seek.params, from, direction)
                                     == rs.findPosition(SearchQuery::quickFindCriterion(), plain, from, direction),
                                 qPrintable(QStringLiteral("%1 from %2 by %3").arg(typed).arg(from).arg(direction)));
            }
        };
        compare({0, 1, n / 2, n - 1}, {+1, -1});
        rs.addNew();
        rs.setValue("Title", QStringLiteral("Amazed"));
        rs.update();
        db->execute("Update Chorus set Title = 'Kept ' || Title where Title like 'Song 2*'");
        compare({0, n / 2}, {+1});
    }

    // A database without the index gets it, filled, when connected; the
    // other indexes too.
    void olderDatabaseGetsTheIndex()
    {
        db.reset();
        Workspace::defaultWorkspace().close();
        QVERIFY(fixtures::exec(fx->path(), "DROP TABLE ChorusText"));
        QVERIFY(fixtures::exec(fx->path(), "DROP INDEX ChorusSongbook"));
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);
        QVERIFY(!EntryIndexes::hasTextIndex(*db));
        const QList<int> plain = found("grace", false);
        EntryIndexes::ensure(*db);
        QVERIFY(EntryIndexes::hasTextIndex(*db));
        QCOMPARE(db->scalar("Select count(*) from sqlite_master where name='ChorusSongbook'").toInt(), 1);
        QCOMPARE(found("grace", true), plain);
        db->execute("Update Chorus set Verse1 = 'no more' where Ref = 1");
        QCOMPARE(found("grace", true), found("grace", false));
        // A second connect finds everything there.
        EntryIndexes::ensure(*db);
        QCOMPARE(found("grace", true), found("grace", false));
    }
};

QTEST_GUILESS_MAIN(TstSearchIndex)
#include "tst_searchindex.moc"
