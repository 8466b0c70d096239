#include "platform/dbworkspace.h"

#include "platform/jetlike.h"
#include "platform/readhelpers.h"
#include "platform/recordset.h"
#include "platform/recordset/walkorders.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace jet {

// ---- SqlParams ----------------------------------------------------------

SqlParams &SqlParams::set(const QString &name, const QVariant &value)
{
    m_named.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value);
    return *this;
}

SqlParams SqlParams::merged(const SqlParams &other) const
{
    SqlParams out = *this;
    out.m_positional += other.m_positional;
    for (auto it = other.m_named.cbegin(); it != other.m_named.cend(); ++it)
        out.m_named.insert(it.key(), it.value());
    return out;
}

// ---- values -------------------------------------------------------------

static const char *kDateFormat = "yyyy-MM-dd hh:mm:ss";

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_bind_int(stmt, index, value.toInt());
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QString s = value.toDateTime().toString(QLatin1String(kDateFormat));
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate: {
        const QString s = value.toDate().startOfDay().toString(QLatin1String(kDateFormat));
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString s = value.toString();
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

static bool isDateType(const char *declType)
{
    if (!declType)
        return false;
    const QByteArray t = QByteArray(declType).toUpper();
    return t.startsWith("DATE") || t.startsWith("TIME");
}

QVariant readColumn(sqlite3_stmt *stmt, int column)
{
    return readColumn(stmt, column, sqlite3_column_decltype(stmt, column));
}

QVariant readColumn(sqlite3_stmt *stmt, int column, const char *declType)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_column_int64(stmt, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_TEXT:
    default: {
        const void *data = sqlite3_column_text16(stmt, column);
        const int bytes = sqlite3_column_bytes16(stmt, column);
        const QString s(static_cast<const QChar *>(data), bytes / 2);
        if (isDateType(declType)) {
            QDateTime dt = QDateTime::fromString(s, QLatin1String(kDateFormat));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid())
                return QVariant(dt);
        }
        return QVariant(s);
    }
    }
}

// ---- watchers of writes ------------------------------------------------

namespace {

struct WriteWatchers {
    QMutex lock;
    QHash<sqlite3 *, QList<WriteWatcher *>> byConnection;
};

WriteWatchers &writeWatchers()
{
    static WriteWatchers w;
    return w;
}

} // namespace

void watchWrites(sqlite3 *db, WriteWatcher *watcher)
{
    WriteWatchers &w = writeWatchers();
    QMutexLocker locker(&w.lock);
    w.byConnection[db].append(watcher);
}

void unwatchWrites(sqlite3 *db, WriteWatcher *watcher)
{
    WriteWatchers &w = writeWatchers();
    QMutexLocker locker(&w.lock);
    auto it = w.byConnection.find(db);
    if (it == w.byConnection.end())
        return;
    it->removeAll(watcher);
    if (it->isEmpty())
        w.byConnection.erase(it);
}

void notifyWrite(sqlite3 *db, const QString &sql, const SqlParams &params)
{
    WriteWatchers &w = writeWatchers();
    QList<WriteWatcher *> watchers;
    {
        QMutexLocker locker(&w.lock);
        if (w.byConnection.isEmpty())
            return;
        watchers = w.byConnection.value(db);
    }
    // A watcher may leave the list (or another one) while it is told.
    for (WriteWatcher *watcher : std::as_const(watchers)) {
        {
            QMutexLocker locker(&w.lock);
            if (!w.byConnection.value(db).contains(watcher))
                continue;
        }
        watcher->beforeWrite(sql, params);
    }
}

// ---- Statement ----------------------------------------------------------

namespace {

// The connections found damaged (statements may run on other threads).
QMutex damageLock;
QSet<sqlite3 *> &damagedConnections()
{
    static QSet<sqlite3 *> damaged;
    return damaged;
}

std::function<void(const Error &)> &damageHandler()
{
    static std::function<void(const Error &)> handler;
    return handler;
}

QString mainFile(sqlite3 *db)
{
    const char *file = sqlite3_db_filename(db, "main");
    return file ? QString::fromUtf8(file) : QString();
}

// Statements that store: those that change the file, and the ends of a
// transaction that make its changes stand.
bool stores(sqlite3_stmt *stmt, const QString &sql)
{
    if (!sqlite3_stmt_readonly(stmt))
        return true;
    const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0);
    return head.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
        || head.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0
        || head.compare(QLatin1String("RELEASE"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool isDamaged(sqlite3 *db)
{
    QMutexLocker locker(&damageLock);
    return db && damagedConnections().contains(db);
}

void setDamageHandler(std::function<void(const Error &)> handler)
{
    damageHandler() = std::move(handler);
}

void forgetDamage(sqlite3 *db)
{
    QMutexLocker locker(&damageLock);
    damagedConnections().remove(db);
}

Statement::Statement(sqlite3 *db, const QString &sql, const SqlParams &params)
    : m_db(db), m_sql(sql), m_params(params)
{
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!m_stmt) // only white space or a comment
        return;
    if (isDamaged(db) && stores(m_stmt, sql)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw makeError(ErrorNumber::CorruptDatabase, mainFile(db));
    }
    const int count = sqlite3_bind_parameter_count(m_stmt);
    int nextPositional = 0;
    int missing = 0;
    for (int i = 1; i <= count; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(m_stmt, i);
        QVariant value;
        bool found = false;
        if (!rawName || rawName[0] == '?') {
            const int at = rawName && rawName[1] ? QByteArray(rawName + 1).toInt() - 1 : nextPositional;
            nextPositional = at + 1;
            if (at >= 0 && at < params.positional().size()) {
                value = params.positional().at(at);
                found = true;
            }
        } else {
            const QString name = QString::fromUtf8(rawName + 1);
            auto it = params.named().constFind(name);
            if (it != params.named().cend()) {
                value = it.value();
                found = true;
            }
        }
        if (!found)
            ++missing;
        bindValue(m_stmt, i, value);
    }
    if (missing > 0) {
        // No destructor runs for a constructor that throws: a statement
        // left prepared would keep the connection, and its lock on the
        // file, from closing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw makeError(ErrorNumber::TooFewParameters, QString::number(missing));
    }
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void Statement::fail(int rc) const
{
    const int ext = sqlite3_extended_errcode(m_db);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    Q_UNUSED(rc);
    if ((ext & 0xff) == SQLITE_CORRUPT) {
        bool first = false;
        {
            QMutexLocker locker(&damageLock);
            first = !damagedConnections().contains(m_db);
            damagedConnections().insert(m_db);
        }
        if (first && damageHandler())
            damageHandler()(fromSqlite(ext, msg, mainFile(m_db)));
    }
    // Failures of the file itself name the file, not the statement.
    switch (ext & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
        if (const char *file = sqlite3_db_filename(m_db, "main"); file && *file)
            throw fromSqlite(ext, msg, QString::fromUtf8(file));
        break;
    default:
        break;
    }
    throw fromSqlite(ext, msg, m_sql);
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    if (!m_stepped) {
        m_stepped = true;
        if (!sqlite3_stmt_readonly(m_stmt) || m_sql.trimmed().startsWith(QLatin1String("rollback"), Qt::CaseInsensitive))
            notifyWrite(m_db, m_sql, m_params);
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QVariant Statement::value(int column) const
{
    return readColumn(m_stmt, column);
}

// ---- Database -----------------------------------------------------------

Database::Database(QSqlDatabase db, const QString &path, bool exclusive, bool readOnly)
    : m_db(db), m_connectionName(db.connectionName()), m_path(path), m_exclusive(exclusive), m_readOnly(readOnly)
{
}

Database::~Database()
{
    close();
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void Database::close()
{
    if (m_connectionName.isEmpty())
        return;
    sqlite3 *const h = handle();
    forgetDamage(h);
    forgetWalkOrders(h);
    bool stillOpen = false;
    if (m_db.isValid()) {
        m_db.close();
        // The driver's close fails while a statement of ours is still on
        // the connection (a close that came in the middle of a search),
        // and forgets the connection all the same: it would stay open,
        // with its lock on the file, for the rest of the process.
        const QSqlError error = m_db.lastError();
        stillOpen = h && error.type() == QSqlError::ConnectionError
            && error.nativeErrorCode() == QString::number(SQLITE_BUSY);
    }
    // Closed this way it goes once its last statement is finalized.
    if (stillOpen)
        sqlite3_close_v2(h);
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    // After the connection: closing a helper's file drops the file's locks.
    if (h)
        closeReadHelpers(h);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

sqlite3 *Database::handle() const
{
    return isOpen() ? sqliteHandle(m_db) : nullptr;
}

sqlite3 *Database::checkedHandle() const
{
    sqlite3 *h = handle();
    if (!h)
        throw makeError(ErrorNumber::ObjectClosed);
    return h;
}

void Database::limitPageCache(int kib)
{
    Statement(checkedHandle(), QStringLiteral("PRAGMA cache_size=-%1").arg(kib), {}).step();
}

int Database::execute(const QString &sql, const SqlParams &params)
{
    sqlite3 *h = checkedHandle();
    Statement st(h, sql, params);
    while (st.step()) {
    }
    return sqlite3_changes(h);
}

QVariant Database::scalar(const QString &sql, const SqlParams &params)
{
    Statement st(checkedHandle(), sql, params);
    if (st.step() && st.columnCount() > 0)
        return st.value(0);
    return QVariant();
}

Recordset Database::openRecordset(const QString &sql, const SqlParams &params, RecordsetType type)
{
    return Recordset::open(shared_from_this(), sql, params, type == Snapshot || m_readOnly);
}

// ---- Workspace ----------------------------------------------------------

Workspace::~Workspace()
{
    close();
}

static void closeDefaultWorkspace()
{
    Workspace::defaultWorkspace().close();
}

Workspace &Workspace::defaultWorkspace()
{
    static Workspace ws;
    // Connections must be gone before Qt's SQL layer is torn down, even
    // when someone still holds a database at exit.
    static const bool hooked = [] {
        if (!QCoreApplication::instance())
            return false;
        qAddPostRoutine(closeDefaultWorkspace);
        return true;
    }();
    Q_UNUSED(hooked);
    return ws;
}

static QString canonical(const QString &path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

std::shared_ptr<Database> Workspace::openDatabase(const QString &path, bool exclusive, bool readOnly)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || fi.isDir())
        throw makeError(ErrorNumber::FileNotFound, path);
    // SQLite takes an empty file for a new database and would write its
    // header into it at the first write: an empty file is no database of
    // ours, and it is left as it was.
    if (fi.size() == 0)
        throw makeError(ErrorNumber::NotADatabase, path);

    static QAtomicInt counter;
    const QString name = QStringLiteral("cantiva-db-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    qdb.setDatabaseName(fi.absoluteFilePath());
    // No waiting on a busy file: a file held by another program must be
    // reported at once.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=0");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    qdb.setConnectOptions(options);

    // The Database owns the connection from here on, so every failure
    // below closes and removes it.
    std::shared_ptr<Database> db(new Database(qdb, fi.absoluteFilePath(), exclusive, readOnly));
    qdb = QSqlDatabase();
    if (!db->m_db.open()) {
        const QSqlError err = db->m_db.lastError();
        db->close();
        bool ok = false;
        const int code = err.nativeErrorCode().toInt(&ok);
        throw fromSqlite(ok ? code : SQLITE_CANTOPEN, err.databaseText(), path);
    }
    sqlite3 *h = db->handle();
    if (!h) {
        db->close();
        throw makeError(ErrorNumber::CannotOpenFile, path);
    }
    registerLike(h);

    try {
        // Reading the schema proves the file is a database at all.
        Statement(h, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}).step();
        // Lists and searches read every row of the entry table: keep up
        // to 2 MB of its pages in memory. A table larger than the cache
        // gains nothing from it when read whole (each page read goes
        // before it is read again), and the system keeps the file's pages
        // too: reading them from there costs a search no more than the
        // noise, while each megabyte kept stays in the program's memory
        // for the rest of the service. The file
        // is never mapped: a file cut short or replaced by another program
        // must read as a damaged database, not fault the process when a
        // mapped page has gone.
        Statement(h, QStringLiteral("PRAGMA cache_size=-%1").arg(Database::kPageCacheKib), {}).step();
        Statement(h, QStringLiteral("PRAGMA mmap_size=0"), {}).step();
        if (exclusive) {
            Statement(h, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), {}).step();
            if (readOnly) {
                // A read now takes a shared lock that is kept: nobody can
                // write the file while we hold it.
                Statement(h, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}).step();
            } else {
                // Opening succeeds even while another program holds the file;
                // a write transaction takes the exclusive lock and keeps it.
                Statement(h, QStringLiteral("BEGIN IMMEDIATE"), {}).step();
                Statement(h, QStringLiteral("COMMIT"), {}).step();
            }
        }
    } catch (const Error &e) {
        // Failures of the file itself carry its name. A file we may not
        // write cannot be opened for writing at all.
        Error out = e;
        if (e.number() == ErrorNumber::ReadOnly)
            out = makeError(ErrorNumber::CannotOpenFile, path);
        else if (e.number() == ErrorNumber::FileInUse || e.number() == ErrorNumber::NotADatabase
                 || e.number() == ErrorNumber::CorruptDatabase || e.number() == ErrorNumber::CannotOpenFile)
            out = makeError(e.number(), path);
        if (sqlite3_get_autocommit(h) == 0)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        db->close();
        throw out;
    }

    m_databases.append(db);
    return db;
}

std::shared_ptr<Database> Workspace::findOpen(const QString &path) const
{
    const QString want = canonical(path);
    for (const auto &w : m_databases) {
        auto db = w.lock();
        if (db && db->isOpen() && canonical(db->name()) == want)
            return db;
    }
    return nullptr;
}

QList<std::shared_ptr<Database>> Workspace::databases() const
{
    QList<std::shared_ptr<Database>> out;
    for (const auto &w : m_databases) {
        auto db = w.lock();
        if (db && db->isOpen())
            out.append(db);
    }
    return out;
}

void Workspace::close()
{
    const auto list = m_databases;
    m_databases.clear();
    for (const auto &w : list) {
        if (auto db = w.lock())
            db->close();
    }
}

} // namespace jet
