#include "common/fixtures.h"

#include "common/testenv.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace fixtures {

QString schemaSql()
{
    QFile f(QDir(testenv::sourceDir()).filePath(QStringLiteral("data/schema.sql")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

bool createEntryDatabase(const QString &path)
{
    const QString schema = schemaSql();
    if (schema.isEmpty() || QFile::exists(path))
        return false;
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, schema.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

static void bind(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        sqlite3_bind_null(st, i);
    else if (v.typeId() == QMetaType::Bool)
        sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, i, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, i, v.toDouble());
    else {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
}

static qint64 run(const QString &path, const QString &sql, const QVariantList &values)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt *st = nullptr;
    qint64 result = -1;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        for (int i = 0; i < values.size(); ++i)
            bind(st, i + 1, values.at(i));
        if (sqlite3_step(st) == SQLITE_DONE)
            result = sqlite3_last_insert_rowid(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

qint64 insertRow(const QString &path, const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    QVariantList vals;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        vals << it.value();
    }
    return run(path, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               vals);
}

bool exec(const QString &path, const QString &sql, const QVariantList &values)
{
    return run(path, sql, values) >= 0;
}

TempDatabase::TempDatabase(const QString &fileName, const QString &folder)
{
    m_path = folder.isEmpty() ? m_dir.filePath(fileName) : QDir(folder).filePath(fileName);
    m_ok = (folder.isEmpty() ? m_dir.isValid() : QDir(folder).exists()) && createEntryDatabase(m_path);
}

QList<BibleVerse> smallBible()
{
    return {
        {1, QStringLiteral("Genesis"), 1000, 1, 1, QStringLiteral("1 - In the beginning.")},
        {2, QStringLiteral("Genesis"), 1000, 1, 2, QStringLiteral("2 - And the earth was without form.")},
        {3, QStringLiteral("Genesis"), 1000, 2, 1, QStringLiteral("1 - Thus the heavens were finished.")},
        {4, QStringLiteral("Exodus"), 2000, 1, 1, QStringLiteral("1 - Now these are the names.")},
        {5, QStringLiteral("John"), 43000, 3, 16, QStringLiteral("16 - For God so loved the world.")},
        {6, QStringLiteral("John"), 43000, 3, 17, QStringLiteral("17 - For God sent not his Son.")},
    };
}

bool createBible(const QString &path, const QList<BibleVerse> &verses)
{
    QFile f(QDir(testenv::sourceDir()).filePath(QStringLiteral("data/bible-schema.sql")));
    if (!f.open(QIODevice::ReadOnly) || QFile::exists(path))
        return false;
    const QByteArray schema = f.readAll();
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, schema.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *st = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "INSERT INTO Bible (Ref, Book, bookref, chapter, verse, Text) VALUES (?,?,?,?,?,?)", -1,
                              &st, nullptr) == SQLITE_OK;
    for (const BibleVerse &v : verses) {
        if (!ok)
            break;
        const QVariantList values = {v.ref, v.book, v.bookref, v.chapter, v.verse, v.text};
        for (int i = 0; i < values.size(); ++i)
            bind(st, i + 1, values.at(i));
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

qint64 TempDatabase::addEntry(const QString &title, const QString &author, const QVariantMap &more)
{
    QVariantMap v = more;
    v.insert(QStringLiteral("Title"), title);
    v.insert(QStringLiteral("Author"), author);
    if (!v.contains(QStringLiteral("TitleX")))
        v.insert(QStringLiteral("TitleX"), title);
    return insertRow(m_path, QStringLiteral("Chorus"), v);
}

namespace {

// The settings folders alive, oldest first, and what XDG_CONFIG_HOME named
// before the first of them.
struct SettingsFolders
{
    QList<const TempSettings *> alive;
    QByteArray before;
    bool wasSet = false;
};

SettingsFolders &settingsFolders()
{
    static SettingsFolders folders;
    return folders;
}

} // namespace

TempSettings::TempSettings()
{
    SettingsFolders &f = settingsFolders();
    if (f.alive.isEmpty()) {
        f.before = qgetenv("XDG_CONFIG_HOME");
        f.wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    }
    if (!m_dir.isValid())
        return;
    f.alive.append(this);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
}

TempSettings::~TempSettings()
{
    SettingsFolders &f = settingsFolders();
    if (!f.alive.removeOne(this))
        return;
    if (!f.alive.isEmpty())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(f.alive.last()->path()));
    else if (f.wasSet)
        qputenv("XDG_CONFIG_HOME", f.before);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace fixtures
