#include "library/entryindexes.h"

#include "platform/resumenext.h"

namespace EntryIndexes {

namespace {

// The same definitions as in data/schema.sql.
const char *const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS ChorusTitleX ON Chorus (TitleX)",
    "CREATE INDEX IF NOT EXISTS ChorusSongbook ON Chorus (Songbook, TitleX)",
    "CREATE INDEX IF NOT EXISTS ChorusKind ON Chorus (Liturgy, BibleRef, PowerPointFile, TitleX)",
    "CREATE INDEX IF NOT EXISTS ChorusMod ON Chorus (\"Mod\", TitleX)",
    "CREATE INDEX IF NOT EXISTS ChorusCategory ON Chorus (Category)",
    "CREATE INDEX IF NOT EXISTS ChorusPlus ON Chorus (Plus)",
    "CREATE INDEX IF NOT EXISTS ChorusKey ON Chorus (\"Key\")",
    "CREATE INDEX IF NOT EXISTS ChorusBibleEndRefOnly ON Chorus (Ref) WHERE BibleRef=0 and BibleEndRef<>0",
    "CREATE INDEX IF NOT EXISTS ChorusBibleRefOnly ON Chorus (Ref) WHERE BibleRef<>0 and BibleEndRef=0",
    "CREATE INDEX IF NOT EXISTS ChorusSearchOrder ON Chorus (Title, Category DESC) WHERE Title IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS ChorusQuickFind ON Chorus (Title, TitleX) WHERE Title IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS ChorusBibleRefList ON Chorus (Liturgy, TitleX) WHERE BibleRef<>0 AND PowerPointFile IS NULL",
    "CREATE INDEX IF NOT EXISTS ChorusPowerPointList ON Chorus (Liturgy, BibleRef, TitleX) WHERE PowerPointFile IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS ChorusNotUsedList ON Chorus (Songbook, Liturgy, BibleRef, Title) WHERE Songbook=-1 AND Liturgy=0 AND BibleRef=0",
    "CREATE INDEX IF NOT EXISTS PlanOrder ON Plan (PlanNumber)",
};

// The text index and the triggers that keep it in step.
const char *const kTextIndex[] = {
    "CREATE VIRTUAL TABLE ChorusText USING fts5(Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title, content='Chorus', content_rowid='Ref', tokenize='trigram')",
    "CREATE TRIGGER ChorusTextInsert AFTER INSERT ON Chorus BEGIN\n"
    "    INSERT INTO ChorusText (rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES (new.Ref, new.Verse1, new.Verse2, new.Verse3, new.Verse4, new.Verse5, new.Verse6, new.Verse7, new.Verse8, new.Bridge, new.Chorus, new.TitleX, new.Title);\n"
    "END",
    "CREATE TRIGGER ChorusTextDelete AFTER DELETE ON Chorus BEGIN\n"
    "    INSERT INTO ChorusText (ChorusText, rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES ('delete', old.Ref, old.Verse1, old.Verse2, old.Verse3, old.Verse4, old.Verse5, old.Verse6, old.Verse7, old.Verse8, old.Bridge, old.Chorus, old.TitleX, old.Title);\n"
    "END",
    "CREATE TRIGGER ChorusTextUpdate AFTER UPDATE OF Ref, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title ON Chorus BEGIN\n"
    "    INSERT INTO ChorusText (ChorusText, rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES ('delete', old.Ref, old.Verse1, old.Verse2, old.Verse3, old.Verse4, old.Verse5, old.Verse6, old.Verse7, old.Verse8, old.Bridge, old.Chorus, old.TitleX, old.Title);\n"
    "    INSERT INTO ChorusText (rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES (new.Ref, new.Verse1, new.Verse2, new.Verse3, new.Verse4, new.Verse5, new.Verse6, new.Verse7, new.Verse8, new.Bridge, new.Chorus, new.TitleX, new.Title);\n"
    "END"
};

} // namespace

bool hasTextIndex(jet::Database &db)
{
    try {
        return db.scalar(QStringLiteral("Select count(*) from sqlite_master where type='table' and name='ChorusText'"))
                   .toInt()
            > 0;
    } catch (const jet::Error &) {
        return false;
    }
}

void ensure(jet::Database &db)
{
    if (db.isReadOnly())
        return;
    for (const char *sql : kIndexes) {
        dbStep([&] { db.execute(QString::fromLatin1(sql)); });
    }
    if (hasTextIndex(db))
        return;
    // All of it or nothing: a search without the index reads every entry.
    try {
        db.execute(QStringLiteral("SAVEPOINT text_index"));
    } catch (const jet::Error &) {
        return;
    }
    try {
        // Triggers left without their index would stop every change.
        for (const char *name : {"ChorusTextInsert", "ChorusTextDelete", "ChorusTextUpdate"})
            db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(name));
        for (const char *sql : kTextIndex)
            db.execute(QString::fromLatin1(sql));
        db.execute(QStringLiteral("INSERT INTO ChorusText (ChorusText) VALUES ('rebuild')"));
        db.execute(QStringLiteral("RELEASE text_index"));
    } catch (const jet::Error &) {
        dbStep([&] {
            db.execute(QStringLiteral("ROLLBACK TO text_index"));
            db.execute(QStringLiteral("RELEASE text_index"));
        });
    }
}

} // namespace EntryIndexes
