#pragma once
// The order in which a walk along an index met the rows of a table, kept
// with the connection for the next list that walks the same way. A search
// puts its hits in the list's order by walking the index of the order's
// head over every row of the table (onepass.cpp, sortedrows.cpp), a third
// of a search of a large table; the walk meets the same rows in the same
// order until something changes the database: a row written through the
// connection (its count of changes), the schema (an index made or dropped,
// the file vacuumed), or the file written by another connection. Each is
// looked at before a kept order is used.
//
// Kept only for a database opened exclusively (no other program writes
// it) and read outside a transaction (a rollback takes back rows the walk
// met, and the count of changes does not go back), two walks a connection
// at most; forgotten when the connection closes (Database::close).
//
// The number of rows of a list read by windows (counted at open, a scan of
// every row of a large list) is kept the same way, for the next open of
// the same list: a tab or Show All chosen again.
#include <QBitArray>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

struct WalkOrder {
    // The rowid of each row met, in the walk's order: `low` and the
    // offsets from it where they fit in 32 bits (half the memory), else
    // the rowids themselves.
    qint64 low = 0;
    QVector<quint32> offsets;
    QVector<qint64> rowids;
    // Of a walk that tells heads apart: true where a row's head differs
    // from the head of the row met before it (and for the first row).
    QBitArray newHead;

    qsizetype size() const { return rowids.isEmpty() ? offsets.size() : rowids.size(); }
    qint64 rowid(qsizetype i) const { return rowids.isEmpty() ? low + qint64(offsets.at(i)) : rowids.at(i); }
};

// The order of `walk` (a statement of no parameters whose first column is
// the rowid) on the connection of `db`: the one kept where nothing has
// changed since, else read whole (and kept where the database is opened
// exclusively). `headDiffers`, where given, is asked of each row in turn
// whether its head differs from the head of the row before it (of the
// first row the answer is not used). Errors of the statements go on
// (jet::Error).
std::shared_ptr<const WalkOrder> walkOrder(sqlite3 *h, bool exclusive, const QString &walk,
                                           const std::function<bool(sqlite3_stmt *)> &headDiffers);

class SqlParams;

// The count of `count` (a statement whose first column is the number)
// with `params` on the connection of `db`: the one kept where nothing has
// changed since, else `read()` (and kept where the database is opened
// exclusively and the statement calls no function that may answer
// otherwise another time). Errors of `read` go on.
qsizetype rowCount(sqlite3 *h, bool exclusive, const QString &count, const SqlParams &params,
                   const std::function<qsizetype()> &read);

// Drops what was kept of the connection (it closes).
void forgetWalkOrders(sqlite3 *h);

} // namespace jet
