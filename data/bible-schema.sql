-- A Bible database (.bdb): one row per verse, read-only for the program.
-- Ref numbers the verses in reading order from 1. bookref is the book's
-- number times 1000 (Genesis 1000 ... Malachi 39000, Matthew 40000 ...
-- Revelation 66000). Text is the verse number, " - ", then the verse.
-- tools/make-bible builds a file from this script.

CREATE TABLE Bible (
    Ref      INTEGER PRIMARY KEY,
    Book     TEXT    NOT NULL COLLATE NOCASE,
    bookref  INTEGER NOT NULL,
    chapter  INTEGER NOT NULL,
    verse    INTEGER NOT NULL,
    Text     TEXT    NOT NULL COLLATE NOCASE
);

-- The tree load reads the whole table in this order.
CREATE UNIQUE INDEX BibleReadingOrder ON Bible (bookref, chapter, verse);
-- A typed reference looks a verse up by book name, chapter and verse.
CREATE INDEX BibleBookChapterVerse ON Bible (Book, chapter, verse);
