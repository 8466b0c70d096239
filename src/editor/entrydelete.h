#pragma once
// Deleting entries from the entry database: the entry's rows in Chorus,
// Plan and CatList go together, in one transaction, and a presentation
// entry's slide-picture folder goes with it, but only a folder of its own
// inside the program folder's Slides folder.
//
//   EntryDelete::deleteEntries(*gDb, {ref});
//   EntryDelete::removeSlideFolder(ProgramFolder(), ppFile);
#include "platform/dbworkspace.h"

#include <QString>
#include <QVector>

#include <functional>

namespace EntryDelete {

// The question asked before the current entry of a tab is deleted.
QString question(int tab);

// The question of the delete that goes on with the whole list.
QString allQuestion(int others);

// Entries deleted per statement; progress is reported between them.
constexpr int kChunk = 2000;

// Deletes the entries in refs with their plan and category rows, all or
// nothing: the chunks of a long list go in one transaction, and
// progress(done, total) runs after each (the window is painted there).
// Throws the database's error, with nothing deleted.
void deleteEntries(jet::Database &db, const QVector<qint64> &refs,
                   const std::function<void(int done, int total)> &progress = {});

// Whether any of the entries has a numbered row in the plan.
bool anyPlanned(jet::Database &db, const QVector<qint64> &refs);

// The slide-picture folder of a presentation entry: the stored file name,
// without any path before its last backslash, in the program folder's
// Slides folder. Empty when that name is empty, ".", "..", holds a
// separator, or the folder would not lie directly inside Slides.
QString slideFolder(const QString &programFolder, const QString &powerPointFile);

// Deletes the files of the slide folder, then the folder; false when there
// was no such folder of the entry's own to remove.
bool removeSlideFolder(const QString &programFolder, const QString &powerPointFile);

} // namespace EntryDelete
