#pragma once
// The usage register: the uses queued in memory while entries are shown
// (gUseRefs, gUseDates, gUseCount) and their write-out to the table Uses.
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

} // namespace UsesRegister
