#pragma once
// The Bible's state shared by the Bible tab, the list and the projection:
// the Bible open, the passage last made current, and a reference typed on
// the projection. (The tree's own picks are BiblePanel's.)
#include <QString>

struct BiblePassageState
{
    bool loaded = false;          // a Bible is open and its tree loaded
    QString name;                 // the Bible last chosen from the Bible menu
    int lastRef = 0;              // first verse (tree index) of the passage last made current
    int startRef = 0;             // first and last verse index of that passage
    int endRef = 0;
    QString endText;              // text of the passage's last verse node
    bool verseRequest = false;    // loading an entry leaves the text label hidden
    bool verseSetPending = false; // the next load leaves the reference label alone
    short bookEntryState = 0;     // state of the typed book name
    QString bookEntry;            // the book typed so far
    short typedChapter = 0;       // chapter and verse typed on the projection
    short typedVerse = 0;
    bool verseEntry = false;      // the full stop was typed: digits build the verse
};

// The one state object.
BiblePassageState &bibleState();
