#pragma once
// The usage register: the uses queued in memory while entries are shown
// (reportsState().useRefs, reportsState().useDates, reportsState().useCount)
// and their write-out to the table Uses.
#include <QDateTime>

namespace jet {
class Database;
}

namespace UsesRegister {

// Writes every queued use to Uses, in queue order, in one transaction, and
// empties the queue. Entries whose title starts with "#", Bible passages,
// liturgy and presentations are not counted, nor entries deleted since
// they were shown. A use counts again only when it is more than 3 hours
// after the entry's last use; the last use's time never moves back.
// Returns false, with the queue and the table as they were, on any error
// (the next write-out tries again).
bool writeQueue(jet::Database &db);

// Empties the register ("Delete from Uses") and notes when: a row of
// Ref 0 (no entry has it) keeps the time of the clearing. The queue keeps
// its pending uses. Database errors are thrown.
void clear(jet::Database &db, const QDateTime &when);

// Where the register's period starts: when it was last cleared, else its
// earliest use; null when neither is known.
QDateTime periodStart(jet::Database &db);

// The message of Edit, Clear Song Register.
QString clearQuestion();

} // namespace UsesRegister
