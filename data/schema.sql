-- The entry database (.sdb). Booleans are stored as -1 (True) and 0 (False)
-- in columns declared BOOLEAN, which bound controls show as True/False.
-- Text columns compare without regard to letter case. The program never
-- creates tables: tools/new-database builds a new file from this script.

PRAGMA foreign_keys = OFF;

CREATE TABLE Chorus (
    Ref            INTEGER PRIMARY KEY AUTOINCREMENT,
    Title          VARCHAR(80)  NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(Title) <= 80),
    TitleX         VARCHAR(80)  COLLATE NOCASE CHECK (TitleX IS NULL OR length(TitleX) <= 80),
    Chorus         TEXT         COLLATE NOCASE,
    Verse1         TEXT         COLLATE NOCASE,
    Verse2         TEXT         COLLATE NOCASE,
    Verse3         TEXT         COLLATE NOCASE,
    Verse4         TEXT         COLLATE NOCASE,
    Verse5         TEXT         COLLATE NOCASE,
    Verse6         TEXT         COLLATE NOCASE,
    Verse7         TEXT         COLLATE NOCASE,
    Verse8         TEXT         COLLATE NOCASE,
    Bridge         TEXT         COLLATE NOCASE,
    Author         VARCHAR(50)  NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(Author) <= 50),
    Copyright      VARCHAR(255) COLLATE NOCASE CHECK (Copyright IS NULL OR length(Copyright) <= 255),
    Music          VARCHAR(60)  COLLATE NOCASE CHECK (Music IS NULL OR length(Music) <= 60),
    "Key"          VARCHAR(3)   COLLATE NOCASE CHECK ("Key" IS NULL OR length("Key") <= 3),
    Sequence       VARCHAR(24)  COLLATE NOCASE CHECK (Sequence IS NULL OR length(Sequence) <= 24),
    Comments       VARCHAR(80)  COLLATE NOCASE CHECK (Comments IS NULL OR length(Comments) <= 80),
    Font           VARCHAR(50)  COLLATE NOCASE,
    FontSize       INTEGER      DEFAULT 40,
    ForeColor      INTEGER      DEFAULT 0,
    BackColor      INTEGER      DEFAULT 16777215,
    Outline        BOOLEAN      DEFAULT 0,
    View           INTEGER      DEFAULT 1,
    picturefile    VARCHAR(255) COLLATE NOCASE,
    BibleRef       INTEGER      DEFAULT 0,
    BibleEndRef    INTEGER      DEFAULT 0,
    PowerPointFile VARCHAR(255) COLLATE NOCASE,
    PPdate         DATETIME,
    StartSlide     INTEGER      DEFAULT 0,
    EndSlide       INTEGER      DEFAULT 0,
    TimedSlides    BOOLEAN      NOT NULL DEFAULT 0,
    Liturgy        BOOLEAN      NOT NULL DEFAULT 0,
    Songbook       BOOLEAN      NOT NULL DEFAULT 0,
    Category       VARCHAR(20)  COLLATE NOCASE,
    Plus           BOOLEAN      NOT NULL DEFAULT 0,
    "Mod"          BOOLEAN      NOT NULL DEFAULT 0,
    UNIQUE (Title, Author)
);
CREATE INDEX ChorusTitleX ON Chorus (TitleX);
-- The list modes and the heading sorts read in these orders rather than
-- sorting the whole table.
CREATE INDEX ChorusSongbook ON Chorus (Songbook, TitleX);
CREATE INDEX ChorusKind ON Chorus (Liturgy, BibleRef, PowerPointFile, TitleX);
CREATE INDEX ChorusMod ON Chorus ("Mod", TitleX);
CREATE INDEX ChorusCategory ON Chorus (Category);
CREATE INDEX ChorusPlus ON Chorus (Plus);
CREATE INDEX ChorusKey ON Chorus ("Key");
-- The start-up's mending of Bible references of which only one half is set
-- finds them without reading every entry.
CREATE INDEX ChorusBibleEndRefOnly ON Chorus (Ref) WHERE BibleRef=0 and BibleEndRef<>0;
CREATE INDEX ChorusBibleRefOnly ON Chorus (Ref) WHERE BibleRef<>0 and BibleEndRef=0;
-- The full search's order (title, then category from Z to A). Partial, over
-- every entry (Title is never Null), so that only a query naming its
-- condition walks it: a plain index on Title first would also serve every
-- list ordered by title alone, and its equal titles would then fall by
-- category rather than by author.
CREATE INDEX ChorusSearchOrder ON Chorus (Title, Category DESC) WHERE Title IS NOT NULL;
-- The quick find: the titles beginning with what is typed, with each its
-- sort title, the list's order. Partial, so that only the quick find (which
-- names the condition) reads it.
CREATE INDEX ChorusQuickFind ON Chorus (Title, TitleX) WHERE Title IS NOT NULL;
-- The Bible reference and presentation lists by title: their conditions
-- take a range of the kind index, which cannot give them in title order.
-- Partial, so that only a query naming the range's condition reads them.
CREATE INDEX ChorusBibleRefList ON Chorus (Liturgy, TitleX) WHERE BibleRef<>0 AND PowerPointFile IS NULL;
CREATE INDEX ChorusPowerPointList ON Chorus (Liturgy, BibleRef, TitleX) WHERE PowerPointFile IS NOT NULL;
-- The Not Used list (favourites, neither liturgy nor Bible references) by
-- title: with Title last, equalities on the other three columns make it
-- the plan's choice.
CREATE INDEX ChorusNotUsedList ON Chorus (Songbook, Liturgy, BibleRef, Title) WHERE Songbook=-1 AND Liturgy=0 AND BibleRef=0;

-- The text the full search looks in, indexed by three-character runs so a
-- search reads only the entries holding the literal parts of its pattern.
-- The triggers keep it in step with Chorus.
CREATE VIRTUAL TABLE ChorusText USING fts5(Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title, content='Chorus', content_rowid='Ref', tokenize='trigram');
CREATE TRIGGER ChorusTextInsert AFTER INSERT ON Chorus BEGIN
    INSERT INTO ChorusText (rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES (new.Ref, new.Verse1, new.Verse2, new.Verse3, new.Verse4, new.Verse5, new.Verse6, new.Verse7, new.Verse8, new.Bridge, new.Chorus, new.TitleX, new.Title);
END;
CREATE TRIGGER ChorusTextDelete AFTER DELETE ON Chorus BEGIN
    INSERT INTO ChorusText (ChorusText, rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES ('delete', old.Ref, old.Verse1, old.Verse2, old.Verse3, old.Verse4, old.Verse5, old.Verse6, old.Verse7, old.Verse8, old.Bridge, old.Chorus, old.TitleX, old.Title);
END;
CREATE TRIGGER ChorusTextUpdate AFTER UPDATE OF Ref, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title ON Chorus BEGIN
    INSERT INTO ChorusText (ChorusText, rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES ('delete', old.Ref, old.Verse1, old.Verse2, old.Verse3, old.Verse4, old.Verse5, old.Verse6, old.Verse7, old.Verse8, old.Bridge, old.Chorus, old.TitleX, old.Title);
    INSERT INTO ChorusText (rowid, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, Bridge, Chorus, TitleX, Title) VALUES (new.Ref, new.Verse1, new.Verse2, new.Verse3, new.Verse4, new.Verse5, new.Verse6, new.Verse7, new.Verse8, new.Bridge, new.Chorus, new.TitleX, new.Title);
END;

-- The service plan. PlanNumber is the 1-based position (0 while a row is
-- being removed, halves only while the plan is renumbered).
CREATE TABLE Plan (
    PlanID     INTEGER PRIMARY KEY AUTOINCREMENT,
    Ref        INTEGER,
    PlanNumber REAL,
    PlanName   VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX PlanRef ON Plan (Ref);
-- The plan's own lists read in plan order (PlanNumber, then PlanID: the
-- rowid) rather than sorting the whole plan.
CREATE INDEX PlanOrder ON Plan (PlanNumber);

-- The usage register.
CREATE TABLE Uses (
    Ref      INTEGER PRIMARY KEY,
    Uses     INTEGER NOT NULL DEFAULT 0,
    LastUsed DATETIME
);

-- Text regions, in per cent of the projection size. View 1 is the default.
CREATE TABLE Views (
    View    INTEGER PRIMARY KEY,
    Picture VARCHAR(50) COLLATE NOCASE,
    Height  INTEGER,
    Width   INTEGER,
    Top     INTEGER,
    "Left"  INTEGER,
    Justify INTEGER,
    Font    INTEGER
);

CREATE TABLE Categories (
    Category VARCHAR(20) NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(Category) <= 20),
    Exclude  BOOLEAN NOT NULL DEFAULT 0
);

-- An entry's categories; CatOrder keeps them in the order they were added,
-- so the first row is the entry's main category.
CREATE TABLE CatList (
    CatOrder INTEGER PRIMARY KEY AUTOINCREMENT,
    Ref      INTEGER NOT NULL,
    Cat      VARCHAR(20) NOT NULL COLLATE NOCASE
);
CREATE INDEX CatListRef ON CatList (Ref);

CREATE TABLE Keys (
    "Key"   VARCHAR(3) NOT NULL COLLATE NOCASE PRIMARY KEY,
    Exclude BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Authors (
    Author  VARCHAR(50) NOT NULL COLLATE NOCASE PRIMARY KEY,
    Exclude BOOLEAN NOT NULL DEFAULT 0
);
