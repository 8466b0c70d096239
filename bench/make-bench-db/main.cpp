// make-bench-db [--force] [--schema FILE] [--entries N] [--seed S] OUTPUT.sdb
//
// Makes a large entry database for benchmarks: varied titles, authors,
// verses, keys, categories, favourites, plan and usage rows. The same
// arguments always give the same database.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdint>

namespace {

class Rng
{
public:
    explicit Rng(uint64_t seed) : m_state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t next()
    {
        // PCG32: small, fast and the same everywhere.
        const uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    uint64_t m_state;
};

const QStringList kWords = QString::fromLatin1(
    "grace glory light love mercy peace joy hope faith king lord saviour spirit heaven earth morning evening "
    "river mountain shepherd lamb cross crown throne name word song praise voice heart soul hands rock "
    "fountain stream star sun fire wind storm sea shore harvest field garden bread cup table friend father "
    "children people nations kingdom power wonder majesty holy blessed great gentle mighty faithful eternal "
    "risen living precious wonderful beautiful glorious everlasting amazing tender quiet still near far "
    "come sing rejoice shout stand walk rest trust follow seek find lift bow kneel worship praise thank "
    "hear see know call raise carry hold lead guide keep shine rise reign").split(QLatin1Char(' '), Qt::SkipEmptyParts);

const QStringList kFirst = QString::fromLatin1(
    "John Mary Charles Fanny Isaac William Sarah Thomas Anna James Elizabeth Henry Martin Grace Samuel Ruth "
    "Peter Margaret David Frances Joseph Emma Philip Catherine Robert Helen Edward Alice George Lydia")
    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
const QStringList kLast = QString::fromLatin1(
    "Newton Wesley Watts Crosby Heber Toplady Perronet Bridges Havergal Doddridge Montgomery Cowper Bonar "
    "Lyte Elliott Neale Baker Bliss Sankey Gabriel Smith Jones Brown Taylor Wilson Clark Hall Allen Young "
    "King Wright Green Adams Baker Nelson Hill Moore Walker Wood Scott")
    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
const QStringList kKeys = {"C", "D", "E", "F", "G", "A", "Bb", "Eb", "Ab", "Db", "Am", "Em", "Dm", "F#m"};
const QStringList kCategories = {"Advent", "Christmas", "Epiphany", "Lent", "Easter", "Pentecost", "Harvest",
                                 "Communion", "Baptism", "Wedding", "Funeral", "Children", "Youth", "Praise",
                                 "Worship", "Prayer", "Confession", "Creed", "Blessing", "Mission", "Healing",
                                 "Evening", "Morning", "Psalms", "Notice"};

QString capitalised(const QString &w)
{
    return w.left(1).toUpper() + w.mid(1);
}

QString titleX(const QString &title)
{
    QString x;
    for (const QChar c : title) {
        if (QStringLiteral(".,'!?;:\"").contains(c))
            continue;
        x += c.unicode() == 0x00E8 ? QLatin1Char('e') : c;
    }
    return x;
}

QString line(Rng &r)
{
    QStringList words;
    const int n = 4 + r.below(6);
    for (int i = 0; i < n; ++i)
        words << r.pick(kWords);
    QString s = words.join(QLatin1Char(' '));
    s[0] = s[0].toUpper();
    static const QStringList ends = {",", ";", "!", ".", ""};
    return s + r.pick(ends);
}

QString verse(Rng &r, int lines)
{
    QStringList ls;
    for (int i = 0; i < lines; ++i)
        ls << line(r);
    return ls.join(QStringLiteral("\r\n"));
}

// The default display sequence of a new entry.
QString sequenceFor(int verses, bool chorus)
{
    QString s;
    for (int i = 1; i <= verses; ++i) {
        s += QString::number(i);
        if (chorus)
            s += QLatin1Char('C');
    }
    if (chorus && verses == 0)
        s = QStringLiteral("CC");
    return s.isEmpty() ? QStringLiteral("1") : s;
}

class Db
{
public:
    explicit Db(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw QStringLiteral("cannot create ") + path;
    }
    ~Db() { sqlite3_close(m_db); }
    void exec(const QString &sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            const QString m = QString::fromUtf8(msg ? msg : "?");
            sqlite3_free(msg);
            throw m;
        }
    }
    qint64 insert(const char *sql, const QVariantList &values)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw QString::fromUtf8(sqlite3_errmsg(m_db));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i);
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw QString::fromUtf8(sqlite3_errmsg(m_db));
        return sqlite3_last_insert_rowid(m_db);
    }

private:
    sqlite3 *m_db = nullptr;
};

void generate(const QString &path, const QString &schema, int entries, uint64_t seed)
{
    Rng r(seed);
    Db db(path);
    db.exec(schema);
    db.exec(QStringLiteral("BEGIN"));
    db.insert("INSERT INTO Views (View, Height, Width, Top, \"Left\", Justify, Font) VALUES (1, 83, 90, 5, 5, 2, 0)", {});
    for (const QString &c : kCategories)
        db.insert("INSERT INTO Categories (Category) VALUES (?)", {c});

    QStringList authors;
    for (int i = 0; i < 300; ++i)
        authors << r.pick(kFirst) + QLatin1Char(' ') + r.pick(kLast);

    QSet<QString> used;
    QList<qint64> refs;
    for (int n = 0; n < entries; ++n) {
        QString title, author;
        do {
            QStringList words;
            const int count = 2 + r.below(5);
            for (int i = 0; i < count; ++i)
                words << capitalised(r.pick(kWords));
            title = words.join(QLatin1Char(' '));
            if (r.chance(10))
                title += QStringLiteral("!");
            if (r.chance(5))
                title.insert(title.indexOf(QLatin1Char(' ')), QLatin1Char(','));
            author = r.chance(8) ? QString() : r.pick(authors);
        } while (used.contains((title + QLatin1Char('|') + author).toLower()));
        used.insert((title + QLatin1Char('|') + author).toLower());

        const bool liturgy = r.chance(5);
        const bool bible = !liturgy && r.chance(3);
        const bool slides = !liturgy && !bible && r.chance(1);
        const int verses = liturgy ? 1 : (bible || slides ? 0 : 1 + r.below(6));
        const bool chorus = !liturgy && !bible && !slides && r.chance(40);
        QVariantList v;
        v << title << titleX(title) << (chorus ? QVariant(verse(r, 4)) : QVariant());
        for (int i = 1; i <= 7; ++i)
            v << (i <= verses ? QVariant(verse(r, liturgy ? 8 : 4)) : QVariant());
        v << (r.chance(5) ? QVariant(verse(r, 2)) : QVariant());   // ending
        v << author << (r.chance(30) ? QVariant(QStringLiteral("Public Domain")) : QVariant(QStringLiteral("© Example")))
          << (r.chance(20) ? QVariant(r.pick(authors)) : QVariant())
          << (r.chance(70) ? QVariant(r.pick(kKeys)) : QVariant())
          << sequenceFor(verses, chorus) << QVariant() << QStringLiteral("Arial") << 40 << 0 << 16777215 << 0 << 1
          << QVariant() << (bible ? 1000 + r.below(30000) : 0) << 0
          << (slides ? QVariant(title + QStringLiteral(".ppt")) : QVariant()) << (liturgy ? -1 : 0)
          << (r.chance(15) ? -1 : 0) << (r.chance(2) ? -1 : 0);
        if (bible)
            v[25] = v[24].toInt() + r.below(20);
        const qint64 ref = db.insert(
            "INSERT INTO Chorus (Title, TitleX, Chorus, Verse1, Verse2, Verse3, Verse4, Verse5, Verse6, Verse7, Verse8, "
            "Author, Copyright, Music, \"Key\", Sequence, Comments, Font, FontSize, ForeColor, BackColor, Outline, View, "
            "picturefile, BibleRef, BibleEndRef, PowerPointFile, Liturgy, Songbook, \"Mod\") "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            v);
        refs << ref;

        // Categories: the first one is the entry's main category.
        const int cats = r.chance(60) ? 1 + r.below(3) : 0;
        QSet<QString> mine;
        QString first;
        for (int i = 0; i < cats; ++i) {
            const QString c = kCategories.at(r.below(int(kCategories.size()) - 1));   // no notices here
            if (mine.contains(c))
                continue;
            mine.insert(c);
            if (first.isEmpty())
                first = c;
            db.insert("INSERT INTO CatList (Ref, Cat) VALUES (?, ?)", {ref, c});
        }
        if (!first.isEmpty())
            db.insert("UPDATE Chorus SET Category = ?, Plus = ? WHERE Ref = ?", {first, mine.size() > 1 ? -1 : 0, ref});
        if (r.chance(30))
            db.insert("INSERT INTO Uses (Ref, Uses, LastUsed) VALUES (?, ?, ?)",
                      {ref, 1 + r.below(40), QStringLiteral("2023-%1-%2 10:30:00")
                                                  .arg(1 + r.below(12), 2, 10, QLatin1Char('0'))
                                                  .arg(1 + r.below(28), 2, 10, QLatin1Char('0'))});
    }
    // A service plan of twelve items.
    for (int i = 1; i <= 12; ++i)
        db.insert("INSERT INTO Plan (Ref, PlanNumber, PlanName) VALUES (?, ?, ?)",
                  {refs.at(r.below(int(refs.size()))), i, QStringLiteral("Sunday Morning")});
    db.exec(QStringLiteral("INSERT INTO Keys (\"Key\") SELECT DISTINCT \"Key\" FROM Chorus WHERE \"Key\" <> '' "
                           "AND \"Key\" IS NOT NULL; "
                           "INSERT INTO Authors (Author) SELECT DISTINCT Author FROM Chorus WHERE Author <> ''"));
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString schemaFile, output;
    int entries = 20000;
    uint64_t seed = 20000;
    bool force = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--force"))
            force = true;
        else if (a == QLatin1String("--schema") && i + 1 < args.size())
            schemaFile = args.at(++i);
        else if (a == QLatin1String("--entries") && i + 1 < args.size())
            entries = args.at(++i).toInt();
        else if (a == QLatin1String("--seed") && i + 1 < args.size())
            seed = args.at(++i).toULongLong();
        else if (!a.startsWith(QLatin1String("--")) && output.isEmpty())
            output = a;
        else
            output.clear(), i = int(args.size());
    }
    if (output.isEmpty() || schemaFile.isEmpty() || entries <= 0) {
        err << "usage: make-bench-db [--force] --schema FILE [--entries N] [--seed S] OUTPUT.sdb\n";
        return 2;
    }
    if (QFileInfo::exists(output) && !force) {
        err << "make-bench-db: " << output << " exists; use --force to replace it\n";
        return 1;
    }
    QFile sf(schemaFile);
    if (!sf.open(QIODevice::ReadOnly)) {
        err << "make-bench-db: cannot read " << schemaFile << "\n";
        return 1;
    }
    const QString part = output + QStringLiteral(".part");
    QFile::remove(part);
    try {
        generate(part, QString::fromUtf8(sf.readAll()), entries, seed);
    } catch (const QString &why) {
        QFile::remove(part);
        err << "make-bench-db: " << why << "\n";
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(part, output)) {
        err << "make-bench-db: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
