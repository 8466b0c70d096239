#pragma once
// Small entry databases for tests, made from data/schema.sql.
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace fixtures {

// The text of data/schema.sql in the source tree.
QString schemaSql();

// Creates a new entry database at path from the schema. Returns false (and
// leaves no file) when that fails.
bool createEntryDatabase(const QString &path);

// Inserts one row into table with bound values; returns the new rowid, or
// -1 on failure. Opens and closes the file on its own, so call it before
// the database is opened exclusively.
qint64 insertRow(const QString &path, const QString &table, const QVariantMap &values);

// Runs one statement on the file (bound positional values).
bool exec(const QString &path, const QString &sql, const QVariantList &values = {});

// One row of a Bible database's table Bible.
struct BibleVerse
{
    int ref;
    QString book;
    int bookref;
    int chapter;
    int verse;
    QString text;
};

// A small Bible: two Old Testament books (Genesis with two chapters,
// Exodus) and one New Testament book (John).
QList<BibleVerse> smallBible();

// Creates a Bible database (.bdb) at path from data/bible-schema.sql with
// the given rows. Returns false (and leaves no file) when that fails.
bool createBible(const QString &path, const QList<BibleVerse> &verses = smallBible());

// A temporary entry database: in a folder of its own that disappears with
// the object, or, where `folder` is named, in that folder (a program
// folder of the test's, which removes it).
class TempDatabase
{
public:
    explicit TempDatabase(const QString &fileName = QStringLiteral("test.sdb"), const QString &folder = QString());
    bool isValid() const { return m_ok; }
    QString path() const { return m_path; }
    // An entry with Title, Author and the given columns; returns its Ref.
    qint64 addEntry(const QString &title, const QString &author = QString(), const QVariantMap &more = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_ok = false;
};

// An empty settings store of its own: XDG_CONFIG_HOME names a new folder
// that disappears with the object. When it goes, XDG_CONFIG_HOME names the
// folder of the newest one still alive, else what it named before the
// first: a setting written afterwards would otherwise make the folder anew
// and leave it behind.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings &) = delete;
    TempSettings &operator=(const TempSettings &) = delete;
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace fixtures
