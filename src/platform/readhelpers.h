#pragma once
// Read-only connections of the program's own to the file of a connection
// opened exclusively, for reading parts of a table on other threads while
// that connection's thread reads the rest (recordset/rangedpass.cpp).
//
// The connection opened exclusively holds the file's lock for as long as
// it is open, and a helper takes no lock of its own (it could not get
// one). A helper reads only while the connection it helps runs no write
// (no transaction open, the caller waiting for the read), and its page
// cache is emptied before each read and after it: it never keeps a page
// the connection may have written since.
//
// The helpers of a connection stay open until that connection is closed
// (closeReadHelpers, from Database::close): the system releases every
// lock the process holds on a file when any descriptor of that file is
// closed, so a helper closed while its connection is open would take the
// connection's lock with it.
#include <memory>
#include <vector>

struct sqlite3;

namespace jet {

class ReadHelpers
{
public:
    ~ReadHelpers();
    ReadHelpers(const ReadHelpers &) = delete;
    ReadHelpers &operator=(const ReadHelpers &) = delete;

    // Up to `count` helpers of `main` (opened the first time they are
    // asked for), each with the Like matcher and an empty page cache; null
    // where none can be had: no file (a database in memory), none can be
    // opened, or they are lent already. Held, they are the holder's alone;
    // handed back by letting the pointer go, their caches emptied then.
    static std::shared_ptr<ReadHelpers> lend(sqlite3 *main, int count);

    const std::vector<sqlite3 *> &connections() const { return m_connections; }
    // Empties each helper's page cache.
    void releaseMemory() const;

private:
    ReadHelpers() = default;
    std::vector<sqlite3 *> m_connections;
    std::vector<sqlite3 *> m_broken;   // opened but not made ready: closed with the rest
    friend struct ReadHelpersRegistry;
};

// Closes the helpers of `main`, which has just been closed; those lent out
// close when they are handed back.
void closeReadHelpers(sqlite3 *main);

} // namespace jet
