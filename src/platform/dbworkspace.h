#pragma once
// The database workspace: opens entry (.sdb) and Bible (.bdb) files as
// SQLite databases through Qt SQL, keeps them until the workspace closes,
// and runs SQL on them with bound values only.
//
//   auto &ws = jet::Workspace::defaultWorkspace();
//   std::shared_ptr<jet::Database> db = ws.openDatabase(path, true, false);
//   db->execute("Update Chorus Set Mod=-1 where Ref=?", {ref});
//   jet::Recordset rs = db->openRecordset("Select * from Views order by View");
//
// Every failure is thrown as jet::Error with the engine's error number
// (see jeterrors.h). Booleans are stored as -1 (True) and 0 (False); a bool
// bound as a value becomes -1 or 0. LIKE follows the patterns of jetlike.h.
#include "platform/jeterrors.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

class Recordset;

// Values for the parameters of a statement: positional ("?", in order)
// and/or named (":name", looked up with or without the leading colon).
class SqlParams
{
public:
    SqlParams() = default;
    SqlParams(std::initializer_list<QVariant> values) : m_positional(values) {}
    SqlParams(const QVariantList &values) : m_positional(values) {}
    SqlParams(const QVariantMap &named) : m_named(named) {}

    SqlParams &add(const QVariant &value) { m_positional.append(value); return *this; }
    SqlParams &set(const QString &name, const QVariant &value);

    const QVariantList &positional() const { return m_positional; }
    const QVariantMap &named() const { return m_named; }
    bool isEmpty() const { return m_positional.isEmpty() && m_named.isEmpty(); }

    // Positional values of other follow ours; its named values win.
    SqlParams merged(const SqlParams &other) const;

private:
    QVariantList m_positional;
    QVariantMap m_named;
};

// A prepared statement on a connection; finalised when it goes out of scope.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql, const SqlParams &params);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Steps once: true while a row is available.
    bool step();
    int columnCount() const;
    QVariant value(int column) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    [[noreturn]] void fail(int rc) const;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    SqlParams m_params;
    bool m_stepped = false;
};

// Listeners told before a statement that may change the data of their
// connection first runs (anything but a read-only statement, and a
// ROLLBACK), with its text and the values bound to it. A record set that
// reads its rows as they are needed keeps in place the rows the statement
// will change, or reads the rest of them then, before the rows can change.
class WriteWatcher
{
public:
    virtual ~WriteWatcher() = default;
    virtual void beforeWrite(const QString &sql, const SqlParams &params) = 0;
};
void watchWrites(sqlite3 *db, WriteWatcher *watcher);
void unwatchWrites(sqlite3 *db, WriteWatcher *watcher);
// Tells the watchers of db; statements run through Statement call it
// themselves, raw sqlite3_exec() callers that write or roll back call it.
void notifyWrite(sqlite3 *db, const QString &sql, const SqlParams &params = {});

// A database the engine found damaged while it was open (a page it cannot
// read: "database disk image is malformed"). From then on nothing more is
// written to the file through that connection: a statement that would
// write, or commit, fails with CorruptDatabase (3049) before it runs. The
// handler hears of the first finding on each connection, with the error
// that names the file; it is called from inside the failing statement, so
// it must not run the database itself (the program queues its message).
bool isDamaged(sqlite3 *db);
void setDamageHandler(std::function<void(const Error &)> handler);
// Forgets what was found of a connection that closes.
void forgetDamage(sqlite3 *db);

// Reads column values the way the program expects them: Null as an
// invalid QVariant, whole numbers as int (qlonglong when too large), REAL
// as double, text as QString, dates (columns declared DATE/DATETIME) as
// QDateTime.
QVariant readColumn(sqlite3_stmt *stmt, int column);
// The same for a column read through an expression, declared as declType.
QVariant readColumn(sqlite3_stmt *stmt, int column, const char *declType);

// The SQLite connection under an open Qt connection of the QSQLITE driver;
// null for any other.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Binds one value (bool as -1/0, dates as "yyyy-MM-dd hh:mm:ss").
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

class Database : public std::enable_shared_from_this<Database>
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return m_path; }
    bool isOpen() const;
    bool isReadOnly() const { return m_readOnly; }
    bool isExclusive() const { return m_exclusive; }
    void close();

    // The Qt connection (for QSqlQuery users) and the raw handle.
    QSqlDatabase connection() const { return m_db; }
    sqlite3 *handle() const;

    // The engine's page cache of this connection, in KiB (kPageCacheKib
    // when opened); what it holds stays in the program's memory.
    static constexpr int kPageCacheKib = 2048;
    void limitPageCache(int kib);

    // Runs one action statement; returns the number of rows it changed.
    int execute(const QString &sql, const SqlParams &params = {});
    // Runs a query and returns the first column of its first row
    // (an invalid QVariant when there is no row).
    QVariant scalar(const QString &sql, const SqlParams &params = {});
    // Opens a record set on a query (all rows read at once). A snapshot
    // cannot be changed; a dynaset writes changes back to the tables.
    enum RecordsetType { Dynaset, Snapshot };
    Recordset openRecordset(const QString &sql, const SqlParams &params = {}, RecordsetType type = Dynaset);

    // Throws ObjectClosed when the database is no longer open.
    sqlite3 *checkedHandle() const;

private:
    friend class Workspace;
    Database(QSqlDatabase db, const QString &path, bool exclusive, bool readOnly);
    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_path;
    bool m_exclusive = false;
    bool m_readOnly = false;
};

class Workspace
{
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    // The workspace every part of the program opens its databases through.
    static Workspace &defaultWorkspace();

    // Opens a database file. exclusive: nobody else (no other program, no
    // other connection) may use the file while it stays open. readOnly:
    // nothing can be written through this connection.
    // Errors: FileNotFound (3024), NotADatabase (3343), FileInUse (3045),
    // CannotOpenFile (3051).
    std::shared_ptr<Database> openDatabase(const QString &path, bool exclusive = false, bool readOnly = false);

    // The open database of this file, if any (compares canonical paths).
    std::shared_ptr<Database> findOpen(const QString &path) const;
    QList<std::shared_ptr<Database>> databases() const;

    // Closes every database opened through this workspace. The workspace
    // itself stays usable.
    void close();

private:
    QList<std::weak_ptr<Database>> m_databases;
};

} // namespace jet
