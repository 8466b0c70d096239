// new-database [--force | --if-missing] [--schema FILE] OUTPUT.sdb
//
// Makes a new entry database from the schema, with text region 1 (the
// default view) and a few public-domain hymns. An existing OUTPUT is left
// alone (exit 1) unless --force is given; with --if-missing an existing
// OUTPUT counts as done (exit 0).
#include "hymns.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>
#include <unistd.h>

namespace {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

class Db
{
public:
    explicit Db(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot create"));
    }
    ~Db() { sqlite3_close(m_db); }

    void execScript(const QString &sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            const QString m = QString::fromUtf8(msg ? msg : "");
            sqlite3_free(msg);
            fail(m);
        }
    }

    void insert(const QString &table, const QList<QPair<QString, QVariant>> &values)
    {
        QStringList names, marks;
        for (const auto &v : values) {
            names << QLatin1Char('"') + v.first + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i).second;
            if (v.isNull()) {
                sqlite3_bind_null(st, i + 1);
            } else if (v.typeId() == QMetaType::Int) {
                sqlite3_bind_int(st, i + 1, v.toInt());
            } else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    [[noreturn]] void fail(const QString &why) { throw why; }

private:
    sqlite3 *m_db = nullptr;
};

void fill(const QString &path, const QString &schema)
{
    Db db(path);
    db.execScript(schema);
    db.execScript(QStringLiteral("BEGIN"));
    // View 1: the default text region, in per cent of the projection.
    db.insert(QStringLiteral("Views"), {{QStringLiteral("View"), 1},
                                        {QStringLiteral("Height"), 83},
                                        {QStringLiteral("Width"), 90},
                                        {QStringLiteral("Top"), 5},
                                        {QStringLiteral("Left"), 5},
                                        {QStringLiteral("Justify"), 2},
                                        {QStringLiteral("Font"), 0}});
    for (const Hymn &h : starterHymns()) {
        QList<QPair<QString, QVariant>> v{
            {QStringLiteral("Title"), h.title},
            {QStringLiteral("TitleX"), titleX(h.title)},
            {QStringLiteral("Chorus"), h.chorus.isEmpty() ? QVariant() : QVariant(h.chorus)},
            {QStringLiteral("Author"), h.author},
            {QStringLiteral("Copyright"), QStringLiteral("Public Domain")},
            {QStringLiteral("Sequence"), h.sequence},
            {QStringLiteral("Font"), QStringLiteral("Arial")},
            {QStringLiteral("FontSize"), 40},
            {QStringLiteral("ForeColor"), 0},
            {QStringLiteral("BackColor"), 16777215},
            {QStringLiteral("Outline"), 0},
            {QStringLiteral("View"), 1},
            {QStringLiteral("BibleRef"), 0},
            {QStringLiteral("BibleEndRef"), 0},
            {QStringLiteral("StartSlide"), 0},
            {QStringLiteral("EndSlide"), 0},
            {QStringLiteral("TimedSlides"), 0},
            {QStringLiteral("Liturgy"), 0},
            {QStringLiteral("Songbook"), 0},
            {QStringLiteral("Plus"), 0},
            {QStringLiteral("Mod"), 0},
        };
        for (int i = 0; i < h.verses.size(); ++i)
            v << qMakePair(QStringLiteral("Verse%1").arg(i + 1), QVariant(h.verses.at(i)));
        db.insert(QStringLiteral("Chorus"), v);
    }
    db.execScript(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString schemaFile = QStringLiteral(CANTIVA_SCHEMA_FILE);
    QString output;
    bool force = false, ifMissing = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--force"))
            force = true;
        else if (a == QLatin1String("--if-missing"))
            ifMissing = true;
        else if (a == QLatin1String("--schema") && i + 1 < args.size())
            schemaFile = args.at(++i);
        else if (!a.startsWith(QLatin1String("--")) && output.isEmpty())
            output = a;
        else {
            err() << "usage: new-database [--force | --if-missing] [--schema FILE] OUTPUT.sdb\n";
            return 2;
        }
    }
    if (output.isEmpty()) {
        err() << "usage: new-database [--force | --if-missing] [--schema FILE] OUTPUT.sdb\n";
        return 2;
    }
    const QFileInfo out(output);
    if (out.exists() && !force) {
        if (ifMissing)
            return 0;
        err() << "new-database: " << output << " exists; use --force to replace it\n";
        return 1;
    }
    if (out.exists() && !out.isFile()) {
        err() << "new-database: " << output << " is not a file\n";
        return 1;
    }
    QFile sf(schemaFile);
    if (!sf.open(QIODevice::ReadOnly)) {
        err() << "new-database: cannot read " << schemaFile << "\n";
        return 1;
    }
    const QString schema = QString::fromUtf8(sf.readAll());

    // Built beside the target and moved into place at the end, so a failure
    // never leaves half a database under the real name.
    const QString part = out.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);
    try {
        fill(part, schema);
    } catch (const QString &why) {
        QFile::remove(part);
        err() << "new-database: " << why << "\n";
        return 1;
    }
    const QString target = out.absoluteFilePath();
    if (!force) {
        // Put in place only if still missing: a database that appeared
        // meanwhile (another build, the program) is never replaced.
        const bool linked = ::link(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0;
        QFile::remove(part);
        if (!linked) {
            if (ifMissing && QFileInfo::exists(target))
                return 0;
            err() << "new-database: cannot write " << output << "\n";
            return 1;
        }
        QTextStream(stdout) << "Made the entry database " << target << "\n";
        return 0;
    }
    if (out.exists() && !QFile::remove(target)) {
        QFile::remove(part);
        err() << "new-database: cannot replace " << output << "\n";
        return 1;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        err() << "new-database: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
