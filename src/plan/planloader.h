#pragma once
// Loading a service plan file into the entry database: the plan is
// replaced by the file's lines, each matched to an entry by its key, else
// by its Bible verse range (a missing passage is created when a Bible is
// loaded), else by its presentation file; the line's sequence and look
// are written into the matched entry. Everything happens in one
// transaction: when a step fails nothing is changed.
//
// A line matched by key writes the entry only when the entry is of the
// line's kind (the same presentation file, the same verse range for a
// passage, neither for a song or liturgy); otherwise the key counts as not
// found and the other matches are tried.
#include "plan/planfile.h"

#include <functional>

namespace jet {
class Database;
}

struct PlanLoadOutcome {
    bool bibleNotLoaded = false;       // a verse range matched nothing and no Bible is loaded
    bool presentationMissing = false;  // a presentation name matched nothing
    bool entryMissing = false;         // a line matched nothing
    int linesRefused = 0;              // lines the file reading refused
    bool sequenceChanged = false;      // a matched entry's stored sequence differed
    bool passageCreated = false;       // a Bible passage was created
    int rowsInserted = 0;
    // Any line left out: the plan numbers have gaps to close.
    bool linesLeftOut() const { return bibleNotLoaded || presentationMissing || entryMissing || linesRefused > 0; }
};

class PlanLoader
{
public:
    explicit PlanLoader(jet::Database &db) : m_db(db) {}

    // A Bible is loaded: missing passages can be created.
    bool bibleLoaded = false;
    // Creates the passage entry of a verse range and returns its Ref (0
    // when it could not). Runs inside the load's transaction.
    std::function<int(qint32 bibleRef, qint32 bibleEndRef)> createPassage;
    // Told after each line (lines done, lines in all), inside the load's
    // transaction: the caller keeps the window painted from here, and must
    // not touch the database.
    std::function<void(qsizetype done, qsizetype total)> progress;

    // Applies a file that was read as compatible. The plan rows get
    // `planName` (at most 50 characters) and their line numbers. Database
    // errors are thrown as jet::Error after everything has been undone.
    PlanLoadOutcome apply(const PlanFile::Contents &contents, const QString &planName);

private:
    int matchLine(const PlanFile::Item &item, PlanLoadOutcome &out);
    void writeLook(int ref, const PlanFile::Item &item, PlanLoadOutcome &out);
    jet::Database &m_db;
};

// The first line of the cannot-locate message follows the sequence field of
// the file's last line; the whole message.
QString planCannotLocateMessage(const QString &lastSequenceField);
