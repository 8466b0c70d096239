#pragma once
// A Bible passage entry made for a plan line whose verse range the entry
// database lacks: titled from the labels of its first and last verse
// ("John 3 verse 16 - 18"), with the default look of a new entry.
#include <QString>

namespace jet {
class Database;
}

namespace PlanPassage {

// The passage title from the two verse labels: when they agree up to the
// word "verse", the first label, " - " and the last verse number; else
// both labels joined by " - ".
QString title(const QString &firstLabel, const QString &lastLabel);

// The search key of a title: without . , ' ! ? ; : and double quotes, with
// è as e.
QString titleX(const QString &title);

// Stores the passage; an existing title gets "(Dup)" appended until it is
// free. Returns the new Ref (0 when it could not be stored).
int create(jet::Database &db, const QString &firstLabel, const QString &lastLabel, qint32 first, qint32 last);

} // namespace PlanPassage
