#include "platform/recordset.h"

#include <QBitArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace jet {

// ---- SqlParts -----------------------------------------------------------

namespace {

struct KeywordHit {
    qsizetype where = -1, group = -1, having = -1, order = -1, limit = -1;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Is the keyword (letters, single blanks standing for any white space) at i?
// Returns its length in sql, or 0.
qsizetype keywordAt(const QString &sql, qsizetype i, QLatin1String word)
{
    if (i > 0 && isWordChar(sql.at(i - 1)))
        return 0;
    qsizetype j = i;
    for (qsizetype k = 0; k < word.size(); ++k) {
        if (word.at(k) == QLatin1Char(' ')) {
            if (j >= sql.size() || !sql.at(j).isSpace())
                return 0;
            while (j < sql.size() && sql.at(j).isSpace())
                ++j;
            continue;
        }
        if (j >= sql.size() || sql.at(j).toLower() != QChar(word.at(k)))
            return 0;
        ++j;
    }
    if (j < sql.size() && isWordChar(sql.at(j)))
        return 0;
    return j - i;
}

KeywordHit scan(const QString &sql)
{
    KeywordHit hit;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < sql.size() && sql.at(i) != close)
                ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --depth;
            continue;
        }
        if (depth != 0 || !c.isLetter())
            continue;
        if (hit.where < 0 && hit.order < 0 && hit.group < 0 && keywordAt(sql, i, QLatin1String("where")))
            hit.where = i;
        else if (hit.group < 0 && hit.order < 0 && keywordAt(sql, i, QLatin1String("group by")))
            hit.group = i;
        else if (hit.having < 0 && hit.order < 0 && keywordAt(sql, i, QLatin1String("having")))
            hit.having = i;
        else if (hit.order < 0 && keywordAt(sql, i, QLatin1String("order by")))
            hit.order = i;
        else if (hit.limit < 0 && keywordAt(sql, i, QLatin1String("limit")))
            hit.limit = i;
    }
    return hit;
}

} // namespace

SqlParts SqlParts::split(const QString &sql)
{
    SqlParts p;
    const KeywordHit hit = scan(sql);
    qsizetype middleStart = hit.group >= 0 ? hit.group : hit.having;
    qsizetype tailStart = hit.order >= 0 ? hit.order : hit.limit;
    qsizetype headEnd = sql.size();
    for (qsizetype x : {hit.where, middleStart, tailStart})
        if (x >= 0)
            headEnd = std::min(headEnd, x);
    p.head = sql.left(headEnd).trimmed();
    if (hit.where >= 0) {
        const qsizetype start = hit.where + 5;
        qsizetype end = sql.size();
        for (qsizetype x : {middleStart, tailStart})
            if (x >= 0)
                end = std::min(end, x);
        p.condition = sql.mid(start, end - start).trimmed();
    }
    if (middleStart >= 0) {
        const qsizetype end = tailStart >= 0 ? tailStart : sql.size();
        p.middle = sql.mid(middleStart, end - middleStart).trimmed();
    }
    if (tailStart >= 0)
        p.order = sql.mid(tailStart).trimmed();
    return p;
}

QString SqlParts::join() const
{
    QString s = head;
    if (!condition.isEmpty())
        s += QStringLiteral(" where ") + condition;
    if (!middle.isEmpty())
        s += QLatin1Char(' ') + middle;
    if (!order.isEmpty())
        s += QLatin1Char(' ') + order;
    return s;
}

QString SqlParts::withCriterion(const QString &extra) const
{
    QString s = head + QStringLiteral(" where ");
    if (!condition.isEmpty())
        s += QLatin1Char('(') + condition + QStringLiteral(") and ");
    s += QLatin1Char('(') + extra + QLatin1Char(')');
    if (!middle.isEmpty())
        s += QLatin1Char(' ') + middle;
    return s;
}

// ---- text form ----------------------------------------------------------

QString displayText(const QVariant &value, bool yesNo)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (yesNo)
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

// ---- storage ------------------------------------------------------------

// Two types of this file stay outside its unnamed namespace, as Recordset::Store
// holds them.
enum class Affinity { None, Integer, YesNo, Real, Date, Text };

// A query whose rows can be told apart by the rowids of its tables: its
// select list, its FROM clause and the tables of that clause as the query
// names them (alias, or table name).
struct KeyedQuery {
    QString selectList;
    QString from;
    QStringList refs;      // as written, for "<ref>.rowid"
    QStringList tables;    // table names, unquoted
    QStringList aliases;   // names the select list gives with AS
    bool distinct = false; // SELECT DISTINCT
};

namespace {

Affinity affinityOf(const QByteArray &declType)
{
    const QByteArray t = declType.toUpper();
    if (t.isEmpty())
        return Affinity::None;
    if (t.contains("BOOL") || t == "BIT" || t.contains("YESNO"))
        return Affinity::YesNo;
    if (t.contains("INT"))
        return Affinity::Integer;
    if (t.startsWith("DATE") || t.startsWith("TIME"))
        return Affinity::Date;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT"))
        return Affinity::Text;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUMERIC")
        || t.contains("DECIMAL"))
        return Affinity::Real;
    return Affinity::None;
}

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// ---- rows read by key ---------------------------------------------------

struct Token {
    enum Kind { Word, Open, Close, Comma, Dot, Other } kind = Other;
    QString text;          // as written
    QString word;          // Word: unquoted, for comparisons
    qsizetype begin = 0;
};

QList<Token> tokenize(const QString &s, bool *ok)
{
    QList<Token> out;
    *ok = true;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.begin = i;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n && s.at(j) != close)
                ++j;
            if (j >= n) {
                *ok = false;
                return out;
            }
            t.kind = Token::Word;
            t.text = s.mid(i, j - i + 1);
            t.word = s.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && s.at(j) != QLatin1Char('\''))
                ++j;
            t.text = s.mid(i, j - i + 1);
            i = j + 1;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            t.kind = c.isDigit() ? Token::Other : Token::Word;
            t.text = t.word = s.mid(i, j - i);
            i = j;
        } else {
            t.kind = c == QLatin1Char('(')   ? Token::Open
                   : c == QLatin1Char(')') ? Token::Close
                   : c == QLatin1Char(',') ? Token::Comma
                   : c == QLatin1Char('.') ? Token::Dot
                                           : Token::Other;
            t.text = c;
            ++i;
        }
        out.append(t);
    }
    return out;
}

bool isWord(const Token &t, const char *word)
{
    return t.kind == Token::Word && t.word.compare(QLatin1String(word), Qt::CaseInsensitive) == 0
        && !t.text.startsWith(QLatin1Char('"')) && !t.text.startsWith(QLatin1Char('['))
        && !t.text.startsWith(QLatin1Char('`'));
}

bool isJoinWord(const Token &t)
{
    for (const char *w : {"left", "inner", "outer", "cross", "natural", "join", "on", "using", "indexed", "not",
                          "right", "full", "where", "group", "order", "limit", "window", "having"})
        if (isWord(t, w))
            return true;
    return false;
}

// Parses "SELECT [DISTINCT] <list> FROM <tables joined>" (the head of
// SqlParts). Fails for subqueries or table functions in FROM, RIGHT and
// FULL joins (whose first table may be missing from a row), a table named
// twice, parameters outside the condition and the order, and compound
// selects. Whether the rows of a DISTINCT query can be told apart by their
// rowids is for the caller to prove.
bool parseKeyedQuery(const QString &head, KeyedQuery &q)
{
    bool ok = false;
    const QList<Token> tokens = tokenize(head, &ok);
    if (!ok || tokens.size() < 4 || !isWord(tokens.at(0), "select"))
        return false;
    q.distinct = isWord(tokens.at(1), "distinct");
    const qsizetype listAt = q.distinct ? 2 : 1;
    qsizetype fromAt = -1;
    int depth = 0;
    for (qsizetype i = listAt; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (t.kind == Token::Open)
            ++depth;
        else if (t.kind == Token::Close)
            --depth;
        else if (depth == 0 && isWord(t, "from")) {
            fromAt = i;
            break;
        }
    }
    if (fromAt < listAt + 1)
        return false;
    q.selectList = head.mid(tokens.at(listAt).begin, tokens.at(fromAt).begin - tokens.at(listAt).begin).trimmed();
    for (qsizetype i = listAt; i + 1 < fromAt; ++i)
        if (isWord(tokens.at(i), "as") && tokens.at(i + 1).kind == Token::Word)
            q.aliases << tokens.at(i + 1).word;
    q.from = head.mid(tokens.at(fromAt).begin + 4).trimmed();
    for (const QChar c : std::as_const(head))
        if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$'))
            return false;

    bool expectTable = true;
    depth = 0;
    for (qsizetype i = fromAt + 1; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (expectTable) {
            if (t.kind != Token::Word || isJoinWord(t))
                return false;
            QString table = t.word;
            QString ref = t.text;
            if (i + 2 < tokens.size() && tokens.at(i + 1).kind == Token::Dot) {
                table = tokens.at(i + 2).word;
                ref = tokens.at(i + 2).text;
                i += 2;
            }
            if (i + 1 < tokens.size() && tokens.at(i + 1).kind == Token::Open)
                return false;   // a table function
            if (i + 2 < tokens.size() && isWord(tokens.at(i + 1), "as") && tokens.at(i + 2).kind == Token::Word) {
                ref = tokens.at(i + 2).text;
                i += 2;
            } else if (i + 1 < tokens.size() && tokens.at(i + 1).kind == Token::Word && !isJoinWord(tokens.at(i + 1))) {
                ref = tokens.at(i + 1).text;
                i += 1;
            }
            for (const QString &known : std::as_const(q.tables))
                if (known.compare(table, Qt::CaseInsensitive) == 0)
                    return false;
            q.tables << table;
            q.refs << ref;
            expectTable = false;
            continue;
        }
        if (t.kind == Token::Open) {
            ++depth;
            continue;
        }
        if (t.kind == Token::Close) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (isWord(t, "select") || isWord(t, "union") || isWord(t, "intersect") || isWord(t, "except")
            || isWord(t, "right") || isWord(t, "full") || isWord(t, "values"))
            return false;
        if (t.kind == Token::Comma || isWord(t, "join"))
            expectTable = true;
    }
    return !expectTable && !q.tables.isEmpty();
}

} // namespace

struct Recordset::Store : WriteWatcher {
    struct Column {
        QString name;
        QString table;     // origin table, empty for an expression
        QString origin;    // origin column
        Affinity affinity = Affinity::None;
        QByteArray declType;
        bool updatable = false;
        int factor = -1;   // keyed sets: the table of the query it comes from
        QString readAs;    // keyed sets read apart: how a read selects it
        QString textApart; // ... and whether it is a text to read from its row apart
        QByteArray schema; // of the origin table
    };
    std::shared_ptr<Database> db;
    QString sql;
    SqlParams params;
    SqlParts parts;
    bool readOnly = false;
    QVector<Column> columns;
    QHash<QString, int> byName;                 // lower-case name -> first index
    QHash<QString, int> keyColumn;              // lower-case table -> key column index
    QHash<QString, QString> keyName;            // lower-case table -> key column name
    QString insertTable;                        // first table whose key is listed
    QVector<int> identityColumns;
    QVector<QVector<QVariant>> rows;            // values; keyed sets: read rows only
    QVector<bool> deleted;
    QVector<qsizetype> order;                   // live rows in set order
    QVector<qsizetype> positionOf;              // row -> order index (-1 deleted)
    bool positionsDirty = false;
    QVector<QString> identity;                  // cached per row
    Bookmark lastModified = -1;

    // Keyed sets: every row known by the rowids of the query's tables
    // (kNoRow where an outer join found none), values read a page at a time.
    static constexpr qint64 kNoRow = std::numeric_limits<qint64>::min();
    static constexpr qsizetype kPageRows = 64;
    static constexpr qsizetype kKeptPages = 24;
    // Stale: read before a write on the connection, to be read again.
    enum RowState : uchar { Unread, Read, Held, Stale };
    bool keyed = false;
    KeyedQuery keyedQuery;
    int keyWidth = 0;
    QVector<qint64> keys;                       // keyWidth per row
    QVector<uchar> state;                       // per row
    QList<qsizetype> keptPages;                 // oldest first
    QHash<qsizetype, qsizetype> pageBytes;      // kept pages: about how much their values take
    static constexpr qsizetype kKeptBytes = 64 * 1024 * 1024;
    // Values are read by column where the select list can be split
    // (columnsApart): a read takes only the columns its rows lack (a
    // list's position those of the rows of its page, the current row its
    // own). A text of a table column is read from its row in part and
    // kept only up to kKeptTextMax + 1 characters (partial marks such
    // cells): more than any list or box shows. Asked for whole, it is read
    // whole then, and not kept. So reading every column a row lacks costs
    // about as much as reading one: a column stored after a text of
    // megabytes is reached through that text's pages either way, once a
    // read.
    static constexpr qsizetype kKeptTextMax = 32768;
    bool columnsApart = false;
    int encoding = -1;                          // of texts: 0 UTF-8, 1 UTF-16le, 2 UTF-16be
    QVector<QBitArray> known;                   // per row: the columns read
    QHash<qsizetype, QBitArray> partial;        // rows with texts kept in part
    qint64 stamp = -1;                          // changes on the connection when the pages were read

    // Windowed sets: a list the database gives in the order of an index
    // (no sort of every row) is counted at open, and its rowids are read a
    // window of positions at a time (order holds kUnresolved for positions
    // not read yet). Until the rest is read, the rows are the ones the
    // query gives now: before any statement that may change the tables of
    // the list runs on the connection, every rowid is read (materialize()),
    // so the set keeps the rows it had when it was opened. Only for
    // databases opened exclusively: no other connection writes.
    static constexpr qsizetype kUnresolved = -1;
    static constexpr qsizetype kWindowRows = 128;
    // A sorted list of at most one row in this many of its first table's
    // is sorted by the database rather than put in order by an index walk.
    static constexpr qint64 kFewSortedShare = 16;
    struct OrderTerm {
        QString expr;   // as the query writes it, with any COLLATE
        bool desc = false;
    };
    // The order's values of a row (copies of the database's).
    using SortValues = std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>>;
    bool lazy = false;
    sqlite3 *watched = nullptr;
    QString lazyFrom;                           // the first table alone
    QString lazyCondition;                      // " WHERE ..." or ""
    QVector<OrderTerm> terms;                   // the full order; the last is the first table's rowid
    QString forwardOrder, backwardOrder;        // " ORDER BY ..."
    QHash<qint64, qint64> pairedRow;            // first rowid -> second table's rowid (joins)
    QHash<qint64, qsizetype> rowOfKey;          // first rowid -> row, while lazy
    QRegularExpression tablesNamed;             // the list's tables, as words
    bool everyWriteMatters = false;
    QSet<QString> triggersWriting;              // lower-case tables whose triggers write the list's tables
    QSet<QString> wordsUsed;                    // lower-case words of the join, condition and order
    QSet<QString> rowidAliases;                 // lower-case INTEGER PRIMARY KEY columns of the list's tables
    // Writes while windowed. A statement that may change rows of the list
    // (through it or not) does not end the window where the rows it meets
    // can be told before it runs: each row of the set it meets is kept at
    // its place (pinned), out of the rows the query gives from then on;
    // each row it meets that the set does not hold is left out of them
    // (excluded), and so are rows inserted from then on (by rowid, above
    // insertCeiling). The set is then its pinned rows at their places and,
    // in the positions between them, in order, the rows the query gives
    // without the excluded ones (the flow). Rows added through the set
    // are pinned at its end. A deleted row of the set stays pinned (with
    // the values last read) until the set deletes it itself.
    QSet<qsizetype> pinnedRows;
    QSet<qint64> excludedIds;                   // first rowids out of the flow (the pinned ones too)
    bool insertsSeen = false;
    qint64 insertCeiling = 0;                   // rows inserted since the first insert have higher rowids
    static constexpr qsizetype kMaxExcluded = 512;
    static constexpr int kMaxCounted = 16;      // rows not yet read a write may pin (each counted)

    ~Store() override
    {
        if (watched)
            unwatchWrites(watched, this);
    }

    qsizetype position(qsizetype row)
    {
        if (positionsDirty) {
            positionOf.fill(-1, rows.size());
            for (qsizetype i = 0; i < order.size(); ++i)
                if (order[i] >= 0)
                    positionOf[order[i]] = i;
            positionsDirty = false;
        }
        return row >= 0 && row < positionOf.size() ? positionOf[row] : -1;
    }

    QString identityOf(const QVector<QVariant> &values) const
    {
        QString s;
        for (int c : identityColumns) {
            const QVariant &v = values.at(c);
            s += v.isNull() ? QStringLiteral("\x01") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
            s += QChar(0x1f);
        }
        return s;
    }

    QString rowIdentity(qsizetype row)
    {
        if (identity.size() < rows.size())
            identity.resize(rows.size());
        if (identity[row].isNull())
            identity[row] = identityOf(rows[row]);
        return identity[row];
    }

    Database &database() const
    {
        if (!db || !db->isOpen())
            throw makeError(ErrorNumber::ObjectClosed);
        return *db;
    }

    // ---- keyed sets ----

    qint64 changesNow() const
    {
        sqlite3 *h = db ? db->handle() : nullptr;
        return h ? sqlite3_total_changes64(h) : -1;
    }

    // Reads the rowids of every row. False when the query cannot be read
    // this way (the caller reads it whole).
    bool openKeyed(sqlite3 *h, bool windowed)
    {
        if (!parts.middle.isEmpty() || !parseKeyedQuery(parts.head, keyedQuery))
            return false;
        // An order by a name the select list gives may mean something
        // else without that list.
        if (!parts.order.isEmpty()) {
            bool ok = false;
            // So may a column number.
            for (const Token &t : tokenize(parts.order, &ok))
                if ((t.kind == Token::Word && keyedQuery.aliases.contains(t.word, Qt::CaseInsensitive))
                    || (t.kind == Token::Other && t.text.at(0).isDigit()))
                    return false;
            if (!ok)
                return false;
        }
        keyWidth = int(keyedQuery.refs.size());
        // A DISTINCT query whose rows are told apart by their rowids is the
        // same query without DISTINCT, less the repeats of a row of the
        // first table joined twice to the same values.
        bool repeats = false;
        if (keyedQuery.distinct && !distinctByRowids(h, repeats))
            return false;
        QString sql = QStringLiteral("SELECT ") + rowidList() + QStringLiteral(" FROM ") + keyedQuery.from;
        if (!parts.condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + parts.condition;
        if (!parts.order.isEmpty())
            sql += QLatin1Char(' ') + parts.order;
        try {
            // Rows the database sorts (rather than reading them in the order
            // of an index) come with their ties in no particular order: the
            // first table's rowid decides between them.
            const bool sorted = !parts.order.isEmpty() && !parts.order.contains(QLatin1String("limit"), Qt::CaseInsensitive);
            const QStringList plan = sorted ? planOf(h, sql) : QStringList();
            if (windowed && sorted && !repeats && (openLazy(h, plan) || openJoinOrdered(h)))
                return true;
            const bool sortedWhole = plan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY"));
            if (sortedWhole)
                sql += QLatin1Char(',') + keyedQuery.refs.first() + QStringLiteral(".rowid");
            if (!(sortedWhole && readSortedApart(h)) && !(sorted && readJoinApart(h, plan))) {
                keys.clear();
                Statement st(h, sql, params);
                sqlite3_stmt *s = st.handle();
                while (st.step())
                    for (int k = 0; k < keyWidth; ++k)
                        keys.append(sqlite3_column_type(s, k) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(s, k));
            }
            if (repeats)
                dropRepeats(h);
        } catch (const Error &) {
            keys.clear();
            return false;
        }
        const qsizetype count = keys.size() / keyWidth;
        rows.resize(count);
        state.fill(Unread, count);
        keyed = true;
        return true;
    }


    // ---- distinct rows read by key ----

    // Can the rows of this DISTINCT query be told apart by their rowids?
    // They can where its select list gives the first table's rowid (so two
    // rows from different rows of the first table differ) and, for a join,
    // the second table is left-joined on that rowid and the list gives
    // only columns of the two tables (two rows of one row of the first
    // table differ where the values of the second's columns do). repeats
    // tells whether a row of the first table may be joined twice: the
    // order then must name of the second table only columns the list
    // gives, as rows that DISTINCT takes for one have the same values.
    bool distinctByRowids(sqlite3 *h, bool &repeats)
    {
        repeats = false;
        if (keyWidth > 2)
            return false;
        const QString alias = rowidAliasOf(h, keyedQuery.tables.first());
        bool rowidListed = false;
        for (const Column &c : std::as_const(columns)) {
            if (c.table.compare(keyedQuery.tables.first(), Qt::CaseInsensitive) != 0)
                continue;
            const QString origin = c.origin.toLower();
            if ((!alias.isEmpty() && origin == alias) || origin == QLatin1String("rowid") || origin == QLatin1String("oid")
                || origin == QLatin1String("_rowid_"))
                rowidListed = true;
        }
        if (!rowidListed)
            return false;
        if (keyWidth == 1)
            return true;
        JoinShape shape;
        QStringList expressions;
        if (!splitJoin(h, shape, true) || !joinedOnFirstRowid(h, shape)
            || !selectExpressions(keyedQuery.selectList, expressions) || !expressions.isEmpty())
            return false;
        QStringList secondListed;
        for (const Column &c : std::as_const(columns)) {
            const int factor = c.origin.isEmpty() ? -1 : factorOf(c.table);
            if (factor < 0)
                return false;
            if (factor == 1)
                secondListed << c.origin;
        }
        QHash<qint64, QVector<qint64>> secondRows;
        repeats = !readSecondTable(h, shape.secondColumn, secondRows);
        for (auto it = secondRows.cbegin(); it != secondRows.cend() && !repeats; ++it)
            repeats = it->size() > 1;
        if (!repeats)
            return true;
        // Of the second table the order names only columns listed.
        QStringList named;
        if (!secondTableNamed(h, parts.order, shape.refNames, named))
            return false;
        for (const QString &column : std::as_const(named))
            if (!secondListed.contains(column, Qt::CaseInsensitive))
                return false;
        return true;
    }

    // Drops the rows of the keys read whose first rowid and values of the
    // second table's listed columns came before (DISTINCT keeps the first
    // of them). Whether two rows of the second table have the same values
    // is asked of the database, as DISTINCT compares them (Nulls alike,
    // texts by their columns' collation).
    void dropRepeats(sqlite3 *h)
    {
        const qsizetype count = keys.size() / keyWidth;
        QHash<qint64, int> seen;
        for (qsizetype r = 0; r < count; ++r)
            ++seen[keys.at(r * keyWidth)];
        QStringList listed;
        for (const Column &c : std::as_const(columns))
            if (factorOf(c.table) == 1)
                listed << keyedQuery.refs.at(1) + QLatin1Char('.') + quoteIdent(c.origin);
        // With no column of the second table listed, every further row of
        // a first row is a repeat.
        QString same;
        if (!listed.isEmpty())
            same = QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT ") + listed.join(QLatin1Char(','))
                + QStringLiteral(" FROM ") + quoteIdent(keyedQuery.tables.at(1)) + QStringLiteral(" AS ")
                + keyedQuery.refs.at(1) + QStringLiteral(" WHERE ") + keyedQuery.refs.at(1)
                + QStringLiteral(".rowid IN (?,?))");
        QHash<qint64, QVector<qint64>> kept;   // first rowid -> second rowids kept
        QVector<qint64> out;
        out.reserve(keys.size());
        for (qsizetype r = 0; r < count; ++r) {
            const qint64 first = keys.at(r * keyWidth), second = keys.at(r * keyWidth + 1);
            if (first != kNoRow && seen.value(first) > 1) {
                QVector<qint64> &before = kept[first];
                bool repeat = false;
                for (qint64 earlier : std::as_const(before)) {
                    if (earlier == kNoRow || second == kNoRow) {
                        repeat = earlier == second;
                    } else if (same.isEmpty()) {
                        repeat = true;
                    } else {
                        Statement st(h, same, {earlier, second});
                        repeat = st.step() && sqlite3_column_int64(st.handle(), 0) == 1;
                    }
                    if (repeat)
                        break;
                }
                if (repeat)
                    continue;
                before.append(second);
            }
            out.append(first);
            out.append(second);
        }
        keys = out;
    }

    // ---- windowed sets ----

    // The terms of "ORDER BY a, b DESC"; false for what a window cannot
    // follow (NULLS FIRST/LAST, parameters, LIMIT).
    static bool parseOrderTerms(const QString &order, QVector<OrderTerm> &out)
    {
        bool ok = false;
        const QList<Token> tokens = tokenize(order, &ok);
        if (!ok || tokens.size() < 3 || !isWord(tokens.at(0), "order") || !isWord(tokens.at(1), "by"))
            return false;
        int depth = 0;
        qsizetype start = 2;
        for (qsizetype i = 2; i <= tokens.size(); ++i) {
            if (i < tokens.size()) {
                const Token &t = tokens.at(i);
                if (isWord(t, "nulls") || isWord(t, "limit") || t.text.startsWith(QLatin1Char('$'))
                    || t.text == QLatin1String("?") || t.text == QLatin1String(":") || t.text == QLatin1String("@"))
                    return false;
                if (t.kind == Token::Open)
                    ++depth;
                else if (t.kind == Token::Close)
                    --depth;
                if (depth != 0 || t.kind != Token::Comma)
                    continue;
            }
            qsizetype end = i;   // one past the term's last token
            OrderTerm term;
            if (end - start >= 2 && (isWord(tokens.at(end - 1), "asc") || isWord(tokens.at(end - 1), "desc"))) {
                term.desc = isWord(tokens.at(end - 1), "desc");
                --end;
            }
            if (end <= start)
                return false;
            const Token &last = tokens.at(end - 1);
            term.expr = order.mid(tokens.at(start).begin, last.begin + last.text.size() - tokens.at(start).begin);
            out.append(term);
            start = i + 1;
        }
        return !out.isEmpty();
    }

    // The bare column a term names ("C.TitleX COLLATE NOCASE" -> TitleX).
    static QString termColumn(const QString &expr)
    {
        bool ok = false;
        QList<Token> t = tokenize(expr, &ok);
        if (!ok)
            return QString();
        if (t.size() >= 2 && isWord(t.at(t.size() - 2), "collate"))
            t.resize(t.size() - 2);
        if (t.size() == 1 && t.at(0).kind == Token::Word)
            return t.at(0).word;
        if (t.size() == 3 && t.at(0).kind == Token::Word && t.at(1).kind == Token::Dot && t.at(2).kind == Token::Word)
            return t.at(2).word;
        return QString();
    }

    QString orderSql(bool backward) const
    {
        QStringList list;
        for (const OrderTerm &t : terms)
            list << t.expr + ((t.desc != backward) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        return QStringLiteral(" ORDER BY ") + list.join(QStringLiteral(", "));
    }

    static bool sortsItself(const QStringList &plan)
    {
        for (const QString &step : plan)
            if (step.startsWith(QLatin1String("USE TEMP B-TREE")))
                return true;
        return false;
    }

    // The parts of a list of one table left-joined to a second by one
    // equality whose condition (and order, unless told) names nothing of
    // the second table.
    struct JoinShape {
        QString firstFrom;      // the FROM clause of the first table alone
        QString firstColumn;    // its column joined on, as written
        QString secondColumn;
        QStringList refNames;   // the two tables as the query names them
    };

    // The lower-case name of a table's INTEGER PRIMARY KEY (its rowid by
    // another name), or "".
    static QString rowidAliasOf(sqlite3 *h, const QString &table)
    {
        Statement info(h, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
        int pks = 0;
        QString alias;
        while (info.step()) {
            if (info.value(2).toInt() > 0) {
                ++pks;
                alias = info.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
                    ? info.value(0).toString().toLower()
                    : QString();
            }
        }
        return pks == 1 ? alias : QString();
    }

    // Is the join on the first table's rowid (or its INTEGER PRIMARY KEY)?
    bool joinedOnFirstRowid(sqlite3 *h, const JoinShape &shape) const
    {
        if (shape.firstColumn.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const QString column = tokenize(shape.firstColumn, &ok).value(0).word;
        const QString alias = rowidAliasOf(h, keyedQuery.tables.first());
        return !alias.isEmpty() && alias.compare(column, Qt::CaseInsensitive) == 0;
    }

    // Statements that can change the rows of a windowed list: those naming
    // its tables, or any where triggers of other tables or foreign keys
    // may reach them.
    void watchListTables(sqlite3 *h)
    {
        QStringList names;
        for (const QString &t : std::as_const(keyedQuery.tables))
            names << QRegularExpression::escape(t);
        tablesNamed = QRegularExpression(QStringLiteral("\\b(") + names.join(QLatin1Char('|')) + QStringLiteral(")\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        {
            // The tables a trigger writes, after INSERT INTO, REPLACE INTO,
            // UPDATE [OR ...] and DELETE FROM.
            static const QRegularExpression writes(
                QStringLiteral("\\b(?:insert(?:\\s+or\\s+\\w+)?\\s+into|replace\\s+into|update(?:\\s+or\\s+\\w+)?|delete\\s+from)"
                               "\\s+[\"\\[`]?(\\w+)"),
                QRegularExpression::CaseInsensitiveOption);
            Statement triggers(h, QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type='trigger'"), SqlParams());
            while (triggers.step()) {
                const QString on = triggers.value(0).toString();
                bool writesList = false;
                for (auto m = writes.globalMatch(triggers.value(1).toString()); m.hasNext();)
                    if (keyedQuery.tables.contains(m.next().captured(1), Qt::CaseInsensitive))
                        writesList = true;
                if (!writesList)
                    continue;
                triggersWriting.insert(on.toLower());
                if (!keyedQuery.tables.contains(on, Qt::CaseInsensitive))
                    everyWriteMatters = true;
            }
            Statement keys(h, QStringLiteral("PRAGMA foreign_keys"), SqlParams());
            if (keys.step() && keys.value(0).toInt() != 0)
                everyWriteMatters = true;
            for (const QString &table : std::as_const(keyedQuery.tables)) {
                Statement info(h, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
                QStringList pks;
                bool integer = false;
                while (info.step()) {
                    if (info.value(2).toInt() > 0) {
                        pks << info.value(0).toString().toLower();
                        integer = info.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                    }
                }
                if (pks.size() == 1 && integer)
                    rowidAliases.insert(pks.first());
            }
            bool words = false;
            for (const Token &t : tokenize(keyedQuery.from + QLatin1Char(' ') + parts.condition + QLatin1Char(' ') + forwardOrder, &words))
                if (t.kind == Token::Word)
                    wordsUsed.insert(t.word.toLower());
            if (!words)
                everyWriteMatters = true;
        }

    }

    // Opens a list read by windows; false where it cannot be (the caller
    // reads every rowid). plan is that of the query of the list's rowids.
    bool openLazy(sqlite3 *h, const QStringList &plan)
    {
        if (keyWidth > 2 || plan.isEmpty() || sortsItself(plan))
            return false;
        QVector<OrderTerm> userTerms;
        if (!parseOrderTerms(parts.order, userTerms))
            return false;
        const QString ref0 = keyedQuery.refs.first();
        bool ok = false;
        const QString ref0Name = tokenize(ref0, &ok).value(0).word;
        if (!ok || ref0Name.isEmpty())
            return false;
        QString from = keyedQuery.from;
        // First rowids joined by more than one row of the second table,
        // with those rows (in rowid order, as the join gives them).
        QHash<qint64, QVector<qint64>> joinedTwice;
        if (keyWidth == 2) {
            // A left join on the first table's rowid: the list is the
            // first table's rows, each with the one row of the second that
            // joins it, or none; a few first rows joined by more than one
            // give a row for each, pinned at their places.
            JoinShape shape;
            if (!splitJoin(h, shape))
                return false;
            if (!joinedOnFirstRowid(h, shape))
                return false;
            const QStringList firstPlan = planOf(h, QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ")
                                                        + shape.firstFrom
                                                        + (parts.condition.isEmpty() ? QString()
                                                                                     : QStringLiteral(" WHERE ") + parts.condition)
                                                        + QLatin1Char(' ') + parts.order);
            if (normalisedPlan(firstPlan, QString()) != normalisedPlan(plan, shape.refNames.at(1)))
                return false;
            QHash<qint64, QVector<qint64>> secondRows;
            if (!readSecondTable(h, shape.secondColumn, secondRows))
                return false;
            for (auto it = secondRows.cbegin(); it != secondRows.cend(); ++it) {
                if (it->size() > 1)
                    joinedTwice.insert(it.key(), *it);
                else
                    pairedRow.insert(it.key(), it->first());
            }
            if (joinedTwice.size() > kMaxCounted) {
                pairedRow.clear();
                return false;
            }
            from = shape.firstFrom;
        }
        lazyFrom = from;
        lazyCondition = parts.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.condition;
        const QString base = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + lazyFrom + lazyCondition;
        const QStringList basePlan = planOf(h, base + QLatin1Char(' ') + parts.order);
        if (sortsItself(basePlan))
            return false;

        // Ties go as the index the rows are read by gives them: by its
        // further columns, then by rowid.
        QString index;
        for (const QString &step : basePlan) {
            if (!step.startsWith(QStringLiteral("SCAN ") + ref0Name + QLatin1Char(' '))
                && !step.startsWith(QStringLiteral("SEARCH ") + ref0Name + QLatin1Char(' ')))
                continue;
            for (const QLatin1String using_ : {QLatin1String(" USING COVERING INDEX "), QLatin1String(" USING INDEX ")}) {
                const qsizetype at = step.indexOf(using_);
                if (at >= 0 && index.isEmpty()) {
                    index = step.mid(at + using_.size());
                    index = index.left(index.indexOf(QLatin1Char(' ')) < 0 ? index.size() : index.indexOf(QLatin1Char(' ')));
                }
            }
        }
        struct IndexColumn {
            QString name, collation;
            bool desc = false;
        };
        QVector<IndexColumn> indexColumns;
        if (!index.isEmpty()) {
            Statement info(h, QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key=1 ORDER BY seqno"),
                           {index});
            while (info.step()) {
                if (info.value(0).toInt() < 0)
                    return false;   // an expression
                indexColumns.append({info.value(1).toString(), info.value(3).toString(), info.value(2).toInt() != 0});
            }
        }
        qsizetype lastNamed = -1;
        for (qsizetype c = 0; c < indexColumns.size(); ++c)
            for (const OrderTerm &t : userTerms)
                if (termColumn(t.expr).compare(indexColumns.at(c).name, Qt::CaseInsensitive) == 0)
                    lastNamed = c;
        bool found = false;
        for (bool reversed : {false, true}) {
            terms = userTerms;
            for (qsizetype c = lastNamed + 1; c < indexColumns.size(); ++c) {
                const IndexColumn &ic = indexColumns.at(c);
                terms.append({ref0 + QLatin1Char('.') + quoteIdent(ic.name)
                                  + (ic.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + ic.collation),
                              ic.desc != reversed});
            }
            terms.append({ref0 + QStringLiteral(".rowid"), reversed});
            const QStringList full = planOf(h, base + orderSql(false));
            if (!sortsItself(full) && normalisedPlan(full, QString()) == normalisedPlan(basePlan, QString())
                && !sortsItself(planOf(h, base + orderSql(true)))) {
                found = true;
                break;
            }
        }
        if (!found) {
            terms.clear();
            pairedRow.clear();
            return false;
        }
        forwardOrder = orderSql(false);
        backwardOrder = orderSql(true);

        watchListTables(h);
        // The first rows joined more than once that the list holds. Where
        // the list has a condition (its rows are met one by one to count
        // them), the count counts the rows before each of them too.
        QVector<qint64> twice;
        std::vector<SortValues> twiceValues;
        QString countedBefore;
        const auto fail = [this] {
            order.clear();
            rows.clear();
            state.clear();
            deleted.clear();
            keys.clear();
            positionOf.clear();
            terms.clear();
            pairedRow.clear();
            pinnedRows.clear();
            excludedIds.clear();
            return false;
        };
        if (!joinedTwice.isEmpty()) {
            QStringList ids;
            for (auto it = joinedTwice.cbegin(); it != joinedTwice.cend(); ++it)
                ids << QString::number(it.key());
            const QString rowid = ref0 + QStringLiteral(".rowid");
            Statement st(h,
                         QStringLiteral("SELECT ") + rowid + QStringLiteral(" FROM ") + lazyFrom
                             + (lazyCondition.isEmpty() ? QStringLiteral(" WHERE ") : lazyCondition + QStringLiteral(" AND "))
                             + rowid + QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
                         params);
            while (st.step())
                twice.append(sqlite3_column_int64(st.handle(), 0));
            for (qsizetype g = 0; g < twice.size() && !lazyCondition.isEmpty(); ++g) {
                twiceValues.push_back(sortValues(twice.at(g)));
                if (twiceValues.back().empty())
                    return fail();
                countedBefore += QStringLiteral(",sum(CASE WHEN ") + relation(twiceValues.back(), 0, false, false, int(g))
                    + QStringLiteral(" THEN 1 ELSE 0 END)");
            }
        }
        QVector<const SortValues *> groups;
        for (const SortValues &v : twiceValues)
            groups << &v;
        QVector<qsizetype> before(twice.size(), -1);
        const auto counted = [&](Statement &st) {
            if (!st.step())
                return qsizetype(0);
            for (int g = 0; g < int(twiceValues.size()); ++g)
                before[g] = sqlite3_column_int64(st.handle(), 1 + g);
            return qsizetype(sqlite3_column_int64(st.handle(), 0));
        };
        // Counted along the partial index the list is read by, where it is
        // one: it holds little more than the list's rows (the database
        // would rather count along an index of all of them).
        qsizetype count = -1;
        {
            Statement partial(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=?"), {index});
            if (!index.isEmpty() && partial.step() && !SqlParts::split(partial.value(0).toString()).condition.isEmpty()) {
                try {
                    count = counted(*boundStatement(QStringLiteral("SELECT count(*)") + countedBefore + QStringLiteral(" FROM ")
                                                        + lazyFrom + QStringLiteral(" INDEXED BY ") + quoteIdent(index) + lazyCondition,
                                                    params, groups, true));
                } catch (const Error &) {
                }
            }
        }
        if (count < 0)
            count = counted(*boundStatement(QStringLiteral("SELECT count(*)") + countedBefore + QStringLiteral(" FROM ") + lazyFrom
                                                + lazyCondition,
                                            params, groups, true));
        order.fill(kUnresolved, count);
        positionsDirty = false;

        // Each row joined more than once gives a row of the list for each
        // row of the second table (in rowid order, as the join gives them),
        // pinned: after the list's first rows before it and the further
        // rows of those joined more than once before it.
        qsizetype extra = 0;
        QVector<QPair<qsizetype, qint64>> places;   // first rows before it, its rowid
        for (qsizetype g = 0; g < twice.size(); ++g) {
            if (before[g] < 0)
                before[g] = countedPosition(twice.at(g));
            if (before[g] < 0 || before[g] >= count)
                return fail();
            places.append({before[g], twice.at(g)});
            extra += joinedTwice.value(twice.at(g)).size() - 1;
        }
        if (twice.size() + extra > kMaxExcluded)
            return fail();
        std::sort(places.begin(), places.end());
        order.fill(kUnresolved, count + extra);
        qsizetype further = 0;
        for (const auto &[at, id] : std::as_const(places)) {
            qsizetype pos = at + further;
            const QVector<qint64> &second = joinedTwice.value(id);
            for (qint64 r : second)
                pinnedRows.insert(addRow(pos++, id, r));
            further += second.size() - 1;
            excludedIds.insert(id);
        }
        keyed = true;
        lazy = true;
        stamp = changesNow();
        watch(h);
        return true;
    }

    // A list of one table left-joined to a second on the first's rowid,
    // ordered by columns of the second alone, all one way (the entry list
    // by its plan order), opened windowed. Its rows without a value to
    // order by (no row of the second table, or Nulls) come first going up
    // (last going down), among themselves by the first table's rowid; the
    // others, one for each row of the second table, sorted. The first
    // table's rows that no row of the second joins are the flow, read by
    // rowid; the rows with a row of the second (few: at most
    // kMaxExcluded) are pinned at their places. False where it cannot be
    // opened so (the caller reads every rowid).
    bool openJoinOrdered(sqlite3 *h)
    {
        if (keyWidth != 2)
            return false;
        QVector<OrderTerm> userTerms;
        JoinShape shape;
        if (!parseOrderTerms(parts.order, userTerms) || !splitJoin(h, shape, true) || !joinedOnFirstRowid(h, shape))
            return false;
        // Bare columns of the second table, all one way.
        QStringList secondColumns;
        {
            Statement info(h, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {keyedQuery.tables.at(1)});
            while (info.step())
                secondColumns << info.value(0).toString();
        }
        QStringList valued, byTerms;
        for (const OrderTerm &t : std::as_const(userTerms)) {
            bool ok = false;
            QList<Token> tk = tokenize(t.expr, &ok);
            if (!ok || t.desc != userTerms.first().desc)
                return false;
            if (tk.size() >= 2 && isWord(tk.at(tk.size() - 2), "collate"))
                tk.resize(tk.size() - 2);
            if (tk.size() == 3 && tk.at(1).kind == Token::Dot
                && tk.at(0).word.compare(shape.refNames.at(1), Qt::CaseInsensitive) == 0)
                tk = tk.mid(2);
            if (tk.size() != 1 || tk.at(0).kind != Token::Word || !secondColumns.contains(tk.at(0).word, Qt::CaseInsensitive))
                return false;
            valued << QLatin1Char('(') + t.expr + QStringLiteral(") IS NOT NULL");
            byTerms << t.expr + (t.desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        }
        const bool desc = userTerms.first().desc;
        const QString ref0 = keyedQuery.refs.at(0), ref1 = keyedQuery.refs.at(1);
        pairedRow.clear();

        // The flow: the first table's rows by rowid, with no sort.
        lazyFrom = shape.firstFrom;
        lazyCondition = parts.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.condition;
        terms = {OrderTerm{ref0 + QStringLiteral(".rowid"), false}};
        forwardOrder = orderSql(false);
        backwardOrder = orderSql(true);
        const auto fail = [this] {
            terms.clear();
            excludedIds.clear();
            return false;
        };
        if (sortsItself(planOf(h, QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + lazyFrom + lazyCondition
                                      + forwardOrder)))
            return fail();

        // The rows with a row of the second table, in the list's order
        // (ties by the first table's rowid, then the second's).
        struct Joined {
            qint64 first, second;
        };
        QVector<Joined> valuedRows, unvaluedRows;
        {
            const QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid,") + ref1 + QStringLiteral(".rowid,(")
                + valued.join(QStringLiteral(" OR ")) + QStringLiteral(") FROM ") + quoteIdent(keyedQuery.tables.at(1))
                + QStringLiteral(" AS ") + ref1 + QStringLiteral(" CROSS JOIN ") + quoteIdent(keyedQuery.tables.at(0))
                + QStringLiteral(" AS ") + ref0 + QStringLiteral(" WHERE ") + ref0 + QStringLiteral(".rowid=") + ref1
                + QLatin1Char('.') + shape.secondColumn
                + (parts.condition.isEmpty() ? QString() : QStringLiteral(" AND (") + parts.condition + QLatin1Char(')'))
                + QStringLiteral(" ORDER BY ") + byTerms.join(QLatin1Char(',')) + QLatin1Char(',') + ref0
                + QStringLiteral(".rowid,") + ref1 + QStringLiteral(".rowid");
            try {
                Statement st(h, sql, params);
                while (st.step()) {
                    const Joined j{sqlite3_column_int64(st.handle(), 0), sqlite3_column_int64(st.handle(), 1)};
                    (sqlite3_column_int(st.handle(), 2) ? valuedRows : unvaluedRows).append(j);
                    excludedIds.insert(j.first);
                    if (valuedRows.size() + unvaluedRows.size() > kMaxExcluded)
                        return fail();
                }
            } catch (const Error &) {
                return fail();
            }
        }
        if (unvaluedRows.size() > kMaxCounted)
            return fail();
        // Counted as the first table's rows less those joined (a count the
        // database keeps quick, with no filter of rowids).
        qsizetype flowCount = 0;
        {
            Statement st(h, QStringLiteral("SELECT count(*) FROM ") + lazyFrom + lazyCondition, params);
            if (st.step())
                flowCount = sqlite3_column_int64(st.handle(), 0) - excludedIds.size();
        }
        const qsizetype n = flowCount + valuedRows.size() + unvaluedRows.size();
        order.fill(kUnresolved, n);
        positionsDirty = false;
        const qsizetype valuedStart = desc ? 0 : n - valuedRows.size();
        const qsizetype unvaluedStart = desc ? valuedRows.size() : 0;
        for (qsizetype i = 0; i < valuedRows.size(); ++i)
            pinnedRows.insert(addRow(valuedStart + i, valuedRows.at(i).first, valuedRows.at(i).second));
        for (qsizetype k = 0; k < unvaluedRows.size(); ++k) {
            // After the rows of the flow with lower rowids: those of the
            // first table less the joined ones (counted along an index).
            const qint64 id = unvaluedRows.at(k).first;
            qsizetype before = 0;
            SqlParams p = params;
            p.set(QStringLiteral("lazyrow_"), id);
            Statement st(h,
                         QStringLiteral("SELECT count(*) FROM ") + lazyFrom
                             + (lazyCondition.isEmpty() ? QStringLiteral(" WHERE ") : lazyCondition + QStringLiteral(" AND "))
                             + QLatin1Char('+') + ref0 + QStringLiteral(".rowid < @lazyrow_"),
                         p);
            if (st.step())
                before = sqlite3_column_int64(st.handle(), 0);
            for (qint64 x : std::as_const(excludedIds))
                if (x < id)
                    --before;
            pinnedRows.insert(addRow(unvaluedStart + before + k, unvaluedRows.at(k).first, unvaluedRows.at(k).second));
        }
        watchListTables(h);
        keyed = true;
        lazy = true;
        stamp = changesNow();
        watch(h);
        return true;
    }

    // A new row of the set at a position, known by its first rowid.
    qsizetype addResolved(qsizetype pos, qint64 id)
    {
        const qsizetype row = addRow(pos, id, id == kNoRow ? kNoRow : pairedRow.value(id, kNoRow));
        if (id != kNoRow)
            rowOfKey.insert(id, row);
        return row;
    }
    qsizetype addRow(qsizetype pos, qint64 id, qint64 second)
    {
        const qsizetype row = rows.size();
        rows.append(QVector<QVariant>());
        state.append(Unread);
        deleted.append(false);
        keys.append(id);
        if (keyWidth == 2)
            keys.append(second);
        positionOf.append(pos);
        order[pos] = row;
        return row;
    }

    // The positions of the pinned rows, in order.
    QVector<qsizetype> pinnedPositions()
    {
        QVector<qsizetype> out;
        out.reserve(pinnedRows.size());
        for (qsizetype row : std::as_const(pinnedRows)) {
            const qsizetype p = position(row);
            if (p >= 0)
                out.append(p);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // What keeps the flow to the rows the set holds: " AND ..." or "".
    QString flowFilter() const
    {
        QString f;
        const QString id = QLatin1Char('+') + keyedQuery.refs.first() + QStringLiteral(".rowid");
        if (insertsSeen)
            f += QStringLiteral(" AND ") + id + QStringLiteral(" <= ") + QString::number(insertCeiling);
        if (!excludedIds.isEmpty()) {
            QStringList ids;
            for (qint64 x : std::as_const(excludedIds))
                ids << QString::number(x);
            f += QStringLiteral(" AND ") + id + QStringLiteral(" NOT IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return f;
    }

    // " WHERE ..." of the flow, or "".
    QString flowWhere() const
    {
        const QString f = flowFilter();
        if (parts.condition.isEmpty())
            return f.isEmpty() ? QString() : QStringLiteral(" WHERE ") + f.mid(5);
        return QStringLiteral(" WHERE (") + parts.condition + QLatin1Char(')') + f;
    }

    // The position of the flow's row at index j: after the pinned rows
    // standing before it.
    static qsizetype setPosition(qsizetype j, const QVector<qsizetype> &pins)
    {
        qsizetype s = j;
        for (qsizetype p : pins) {
            if (p > s)
                break;
            ++s;
        }
        return s;
    }

    // Reads the rowids of positions [start, end) (from the far end for
    // the back half of the list): the flow's rows between the pinned ones.
    void readPositions(qsizetype start, qsizetype end)
    {
        const qsizetype n = order.size();
        const QVector<qsizetype> pins = pinnedPositions();
        const auto flowIndex = [&pins](qsizetype s) {
            return s - (std::lower_bound(pins.cbegin(), pins.cend(), s) - pins.cbegin());
        };
        const auto pinned = [&pins](qsizetype s) { return std::binary_search(pins.cbegin(), pins.cend(), s); };
        const qsizetype flowCount = n - pins.size();
        const qsizetype j0 = flowIndex(start), j1 = flowIndex(end);
        if (j1 > j0) {
            bool backward = j0 > flowCount - j1;
            QString where = flowWhere();
            QString window = QStringLiteral(" LIMIT %1 OFFSET %2").arg(j1 - j0).arg(backward ? flowCount - j1 : j0);
            // A list in rowid order goes on from a row of the flow read
            // next to the window, rather than skipping the rows before it
            // (a table's rows are far wider than an index's).
            const QString rowid = keyedQuery.refs.first() + QStringLiteral(".rowid");
            if (terms.size() == 1 && !terms.first().desc && terms.first().expr == rowid) {
                qsizetype before = start - 1, after = end;
                while (before >= 0 && pinned(before))
                    --before;
                while (after < n && pinned(after))
                    ++after;
                const auto known = [this](qsizetype p) {
                    return order[p] != kUnresolved && keyOf(order[p])[0] != kNoRow ? keyOf(order[p])[0] : kNoRow;
                };
                const qint64 from = before >= 0 ? known(before) : kNoRow;
                const qint64 to = from == kNoRow && after < n ? known(after) : kNoRow;
                if (from != kNoRow || to != kNoRow) {
                    backward = from == kNoRow;
                    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + rowid
                        + (backward ? QStringLiteral(" < ") + QString::number(to) : QStringLiteral(" > ") + QString::number(from));
                    window = QStringLiteral(" LIMIT %1").arg(j1 - j0);
                }
            }
            QString sql = QStringLiteral("SELECT ") + rowid + QStringLiteral(" FROM ") + lazyFrom + where
                + (backward ? backwardOrder : forwardOrder);
            if (j0 > 0 || j1 < flowCount)
                sql += window;
            Statement st(database().checkedHandle(), sql, params);
            sqlite3_stmt *s = st.handle();
            qsizetype pos = backward ? end - 1 : start;
            const qsizetype step = backward ? -1 : 1;
            while (pos >= start && pos < end) {
                if (pinned(pos)) {
                    pos += step;
                    continue;
                }
                if (!st.step())
                    break;
                if (order[pos] == kUnresolved)
                    addResolved(pos, sqlite3_column_int64(s, 0));
                pos += step;
            }
        }
        // Rows the query no longer gives (it cannot change while the set
        // is windowed): they read as Nulls.
        for (qsizetype p = start; p < end; ++p)
            if (order[p] == kUnresolved)
                addResolved(p, kNoRow);
    }

    // The row at a position, its window read when not yet known.
    qsizetype rowAt(qsizetype pos)
    {
        if (order[pos] == kUnresolved) {
            const qsizetype start = pos - pos % kWindowRows;
            readPositions(start, std::min(order.size(), start + kWindowRows));
        }
        return order[pos];
    }

    // Reads every rowid not read yet; the set is an ordinary keyed set
    // from then on.
    void materialize()
    {
        if (!lazy)
            return;
        try {
            if (order.contains(kUnresolved))
                readPositions(0, order.size());
        } catch (const Error &) {
            for (qsizetype p = 0; p < order.size(); ++p)
                if (order[p] == kUnresolved)
                    addResolved(p, kNoRow);
        }
        lazy = false;
        rowOfKey = {};
        pinnedRows = {};
        excludedIds = {};
    }

    void watch(sqlite3 *h)
    {
        if (watched)
            return;
        watched = h;
        watchWrites(h, this);
    }

    void beforeWrite(const QString &sql, const SqlParams &given) override
    {
        // A rollback changes rows without counting as changes: the values
        // read are read again.
        const bool rollback = sql.trimmed().startsWith(QLatin1String("rollback"), Qt::CaseInsensitive);
        if (!lazy) {
            if (rollback)
                stamp = -2;
            return;
        }
        // A rollback may take back what was written before the set was
        // opened: its rows are read before.
        if (rollback || ((everyWriteMatters || tablesNamed.match(sql).hasMatch()) && !keepThrough(sql, given)))
            materialize();
        if (rollback)
            stamp = -2;
    }

    bool isRowidName(const QString &lowerColumn) const
    {
        return lowerColumn == QLatin1String("rowid") || lowerColumn == QLatin1String("oid")
            || lowerColumn == QLatin1String("_rowid_") || rowidAliases.contains(lowerColumn);
    }

    // Makes the set ready for a statement naming its tables, so that it
    // keeps its rows through it still windowed; false where it cannot (the
    // caller reads every rowid first). Nothing needs doing for a statement
    // writing a table of no list (triggers of such tables that write the
    // list's tables set everyWriteMatters), or the second table of a join
    // (the list's rows are the first table's, each with the row of the
    // second it had), or an UPDATE of the first table that sets no column
    // the list is joined, chosen or ordered by. The rows an UPDATE or
    // DELETE of the first table meets are pinned or excluded before it runs
    // (a few rows not read yet are counted to find their places); the rows
    // of an INSERT that gives no rowid of its own are left out by their
    // rowids. A table whose triggers write the list's tables, and
    // statements whose rows cannot be told, end the window.
    bool keepThrough(const QString &sql, const SqlParams &given)
    {
        if (everyWriteMatters)
            return false;
        bool ok = false;
        const QList<Token> t = tokenize(sql, &ok);
        if (!ok || t.isEmpty())
            return false;
        enum { Update, Delete, Insert } verb;
        qsizetype i = 1;
        if (isWord(t.at(0), "update")) {
            verb = Update;
        } else if (isWord(t.at(0), "delete") && t.size() > 2 && isWord(t.at(1), "from")) {
            verb = Delete;
            i = 2;
        } else if (isWord(t.at(0), "insert")) {
            verb = Insert;
            // OR REPLACE deletes the rows in its way, OR ROLLBACK may take
            // back more than the statement.
            if (i + 1 < t.size() && isWord(t.at(i), "or")) {
                if (!isWord(t.at(i + 1), "ignore") && !isWord(t.at(i + 1), "abort") && !isWord(t.at(i + 1), "fail"))
                    return false;
                i += 2;
            }
            if (i >= t.size() || !isWord(t.at(i), "into"))
                return false;
            ++i;
        } else {
            return false;
        }
        // The table: one name (and an alias).
        if (i >= t.size() || t.at(i).kind != Token::Word || isJoinWord(t.at(i)) || isWord(t.at(i), "or")
            || (i + 1 < t.size() && t.at(i + 1).kind == Token::Dot))
            return false;
        const QString table = t.at(i).word;
        const qsizetype tableStart = t.at(i).begin;
        ++i;
        if (i + 1 < t.size() && isWord(t.at(i), "as"))
            i += 2;
        const qsizetype tableEnd = i < t.size() ? t.at(i).begin : sql.size();
        const int factor = factorOf(table);
        if (factor < 0)
            return true;
        if (triggersWriting.contains(table.toLower()))
            return false;
        if (factor > 0)
            return true;

        if (verb == Insert) {
            // Its own list of columns, with no rowid among them (or
            // DEFAULT VALUES); no upsert, which may change rows of the set.
            if (i + 1 < t.size() && isWord(t.at(i), "default") && isWord(t.at(i + 1), "values")) {
            } else if (i < t.size() && t.at(i).kind == Token::Open) {
                for (++i; i < t.size() && t.at(i).kind != Token::Close; ++i)
                    if (t.at(i).kind == Token::Word && isRowidName(t.at(i).word.toLower()))
                        return false;
            } else {
                return false;
            }
            for (const Token &k : t)
                if (isWord(k, "conflict"))
                    return false;
            qint64 top = 0;
            {
                Statement st(database().checkedHandle(),
                             QStringLiteral("SELECT max(rowid) FROM ") + quoteIdent(keyedQuery.tables.first()), SqlParams());
                if (st.step())
                    top = sqlite3_column_int64(st.handle(), 0);
            }
            // New rowids come above the highest one (not reusing one of the
            // set's rows) unless that is the largest there is.
            if (top == std::numeric_limits<qint64>::max())
                return false;
            if (!insertsSeen) {
                insertsSeen = true;
                insertCeiling = top;
            } else if (top < insertCeiling) {
                return false;
            }
            return true;
        }

        qsizetype where = -1;
        int depth = 0;
        bool setsListed = false;
        int valuesBefore = 0;   // positional values before WHERE
        if (verb == Update && (i >= t.size() || !isWord(t.at(i), "set")))
            return false;
        for (qsizetype j = i; j < t.size(); ++j) {
            const Token &k = t.at(j);
            if (k.text == QLatin1String("?")) {
                // "?NNN" numbers its values: not told apart here.
                if (j + 1 < t.size() && t.at(j + 1).begin == k.begin + 1 && t.at(j + 1).text.at(0).isDigit())
                    return false;
                if (where < 0)
                    ++valuesBefore;
            }
            if (k.kind == Token::Open)
                ++depth;
            else if (k.kind == Token::Close)
                --depth;
            if (depth != 0)
                continue;
            if (isWord(k, "where")) {
                if (where >= 0)
                    return false;
                where = j;
            } else if (isWord(k, "returning") || isWord(k, "from") || isWord(k, "order") || isWord(k, "limit")) {
                return false;
            } else if (verb == Update && where < 0 && (isWord(t.at(j - 1), "set") || t.at(j - 1).kind == Token::Comma)) {
                // A column set.
                if (k.kind != Token::Word)
                    return false;
                const QString column = k.word.toLower();
                if (isRowidName(column))
                    return false;   // the row goes to another rowid
                if (wordsUsed.contains(column))
                    setsListed = true;
            }
        }
        if (verb == Update && !setsListed)
            return true;

        // The rows it meets, as they stand now.
        SqlParams whereParams(given.named());
        for (const QVariant &v : given.positional().mid(valuesBefore))
            whereParams.add(v);
        QVector<qint64> met;
        try {
            Statement st(database().checkedHandle(),
                         QStringLiteral("SELECT rowid FROM ") + sql.mid(tableStart, tableEnd - tableStart)
                             + (where >= 0 ? QLatin1Char(' ') + sql.mid(t.at(where).begin) : QString()),
                         whereParams);
            while (st.step()) {
                met.append(sqlite3_column_int64(st.handle(), 0));
                if (met.size() > kMaxExcluded)
                    return false;
            }
        } catch (const Error &) {
            return false;
        }
        int counted = 0;
        for (const qint64 id : std::as_const(met)) {
            if (excludedIds.contains(id))
                continue;
            if (excludedIds.size() >= kMaxExcluded)
                return false;
            qsizetype row = -1;
            if (const auto it = rowOfKey.constFind(id); it != rowOfKey.cend() && position(*it) >= 0) {
                row = *it;   // read: a row of the flow
            } else {
                // Not read yet: a row of the flow, or none of the set.
                const QString flow = flowWhere();
                SqlParams p = params;
                p.set(QStringLiteral("lazyrow_"), id);
                Statement in(database().checkedHandle(),
                             QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + lazyFrom
                                 + (flow.isEmpty() ? QStringLiteral(" WHERE ") : flow + QStringLiteral(" AND "))
                                 + keyedQuery.refs.first() + QStringLiteral(".rowid = @lazyrow_)"),
                             p);
                if (!in.step() || sqlite3_column_int64(in.handle(), 0) == 0) {
                    excludedIds.insert(id);
                    continue;
                }
                if (++counted > kMaxCounted)
                    return false;
                const qsizetype pos = countedPosition(id);
                if (pos < 0 || pos >= order.size())
                    return false;
                row = rowAt(pos);
                if (keyOf(row)[0] != id)
                    return false;
            }
            pinnedRows.insert(row);
            excludedIds.insert(id);
        }
        return true;
    }

    // Named values that stand for the order's terms in statements.
    // (A statement about several rows names the values of each apart.)
    static QString termName(int term, int group = -1)
    {
        return group < 0 ? QStringLiteral("@lazykey%1_").arg(term) : QStringLiteral("@lazykey%1_%2_").arg(term).arg(group);
    }

    // The order's values of the row with this first rowid.
    std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> sortValues(qint64 id)
    {
        QStringList exprs;
        for (const OrderTerm &t : terms)
            exprs << t.expr;
        Statement st(database().checkedHandle(),
                     QStringLiteral("SELECT ") + exprs.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + lazyFrom
                         + QStringLiteral(" WHERE ") + keyedQuery.refs.first() + QStringLiteral(".rowid=?"),
                     {id});
        std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> out;
        if (!st.step())
            return out;
        for (int c = 0; c < terms.size(); ++c)
            out.emplace_back(sqlite3_value_dup(sqlite3_column_value(st.handle(), c)), sqlite3_value_free);
        return out;
    }

    // "Comes before (after) the row whose values are these" in the set's
    // order, from term i on; the rowid last, equal too when orEqual.
    QString relation(const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values, int i,
                     bool after, bool orEqual, int group = -1) const
    {
        const OrderTerm &t = terms.at(i);
        const QString k = termName(i, group);
        const bool greater = after != t.desc;
        if (i == terms.size() - 1)
            return t.expr + (greater ? QStringLiteral(" >") : QStringLiteral(" <")) + (orEqual ? QStringLiteral("= ") : QStringLiteral(" ")) + k;
        const bool null = sqlite3_value_type(values.at(i).get()) == SQLITE_NULL;
        // Nulls come first in an ascending order.
        QString strict;
        if (greater)
            strict = null ? t.expr + QStringLiteral(" IS NOT NULL") : t.expr + QStringLiteral(" > ") + k;
        else
            strict = null ? QStringLiteral("0") : QLatin1Char('(') + t.expr + QStringLiteral(" IS NULL OR ") + t.expr + QStringLiteral(" < ") + k + QLatin1Char(')');
        const QString equal = null ? t.expr + QStringLiteral(" IS NULL") : t.expr + QStringLiteral(" = ") + k;
        return QLatin1Char('(') + strict + QStringLiteral(" OR (") + equal + QStringLiteral(" AND ")
            + relation(values, i + 1, after, orEqual, group) + QStringLiteral("))");
    }

    // A statement with the order's values bound to their names.
    std::unique_ptr<Statement> boundStatement(const QString &sql, const SqlParams &given,
                                              const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values)
    {
        return boundStatement(sql, given, QVector<const SortValues *>{&values}, false);
    }
    // ... the values of several rows, group g's named termName(i, g).
    std::unique_ptr<Statement> boundStatement(const QString &sql, const SqlParams &given, const QVector<const SortValues *> &groups,
                                              bool grouped)
    {
        SqlParams all = given;
        for (int g = 0; g < groups.size(); ++g)
            for (int i = 0; i < int(groups.at(g)->size()); ++i)
                all.set(termName(i, grouped ? g : -1).mid(1), QVariant());
        auto st = std::make_unique<Statement>(database().checkedHandle(), sql, all);
        for (int g = 0; g < groups.size(); ++g) {
            for (int i = 0; i < int(groups.at(g)->size()); ++i) {
                const int at = sqlite3_bind_parameter_index(st->handle(), termName(i, grouped ? g : -1).toUtf8().constData());
                if (at > 0)
                    sqlite3_bind_value(st->handle(), at, groups.at(g)->at(i).get());
            }
        }
        return st;
    }

    // The position of the row with this first rowid, read or one of the
    // flow, by counting the rows of the flow before it (or after it); -1
    // when it is not in the set.
    qsizetype countedPosition(qint64 id)
    {
        if (const auto it = rowOfKey.constFind(id); it != rowOfKey.cend())
            return position(*it);
        const auto values = sortValues(id);
        if (values.empty())
            return -1;
        const QString flow = flowWhere();
        const QString where = flow.isEmpty() ? QStringLiteral(" WHERE ") : flow + QStringLiteral(" AND ");
        const qsizetype flowCount = order.size() - pinnedPositions().size();
        // Counted from the nearer end, as a sample of the flow's rows
        // (spread over their rowids) tells: the rows of the flow before it,
        // or those after it taken from the rows of the flow but itself.
        bool fromEnd = false;
        {
            const QString rowid = keyedQuery.refs.first() + QStringLiteral(".rowid");
            // (Apart: the database reads min and max alone from the ends of
            // the table, but not both at once.)
            Statement ends(database().checkedHandle(),
                           QStringLiteral("SELECT (SELECT min(") + rowid + QStringLiteral(") FROM ") + lazyFrom
                               + QStringLiteral("), (SELECT max(") + rowid + QStringLiteral(") FROM ") + lazyFrom + QLatin1Char(')'),
                           SqlParams());
            const qint64 lo = ends.step() ? sqlite3_column_int64(ends.handle(), 0) : 0;
            const qint64 hi = sqlite3_column_int64(ends.handle(), 1);
            constexpr int kSampled = 31;
            if (flowCount > 4 * kWindowRows && hi - lo > 4 * kWindowRows) {
                QStringList ids;
                for (int s = 0; s < kSampled; ++s)
                    ids << QString::number(lo + qint64(double(hi - lo) * (s + 0.5) / kSampled));
                auto st = boundStatement(QStringLiteral("SELECT count(*), total(CASE WHEN ") + relation(values, 0, false, false)
                                             + QStringLiteral(" THEN 1 ELSE 0 END) FROM ") + lazyFrom + where + rowid
                                             + QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
                                         params, values);
                if (st->step())
                    fromEnd = sqlite3_column_double(st->handle(), 1) * 2 > double(sqlite3_column_int64(st->handle(), 0));
            }
        }
        // Counted in parts that an index range can serve: the rows equal
        // to it in the terms before one and before (after) it in that one.
        QStringList pieces;
        QString equal;
        for (int i = 0; i < terms.size(); ++i) {
            const OrderTerm &t = terms.at(i);
            const QString k = termName(i);
            const bool null = sqlite3_value_type(values.at(i).get()) == SQLITE_NULL;
            const QString prefix = equal.isEmpty() ? QString() : equal + QStringLiteral(" AND ");
            // Nulls come first in an ascending order.
            const bool greater = fromEnd != t.desc;
            if (i == terms.size() - 1) {
                pieces << prefix + t.expr + (greater ? QStringLiteral(" > ") : QStringLiteral(" < ")) + k;
                break;
            }
            if (greater)
                pieces << prefix + (null ? t.expr + QStringLiteral(" IS NOT NULL") : t.expr + QStringLiteral(" > ") + k);
            else if (!null)
                pieces << prefix + t.expr + QStringLiteral(" IS NULL") << prefix + t.expr + QStringLiteral(" < ") + k;
            equal = prefix + (null ? t.expr + QStringLiteral(" IS NULL") : t.expr + QStringLiteral(" = ") + k);
        }
        qsizetype counted = 0;
        for (const QString &piece : std::as_const(pieces)) {
            auto st = boundStatement(QStringLiteral("SELECT count(*) FROM ") + lazyFrom + where + QLatin1Char('(') + piece
                                         + QLatin1Char(')'),
                                     params, values);
            if (st->step())
                counted += sqlite3_column_int64(st->handle(), 0);
        }
        const qsizetype before = fromEnd ? flowCount - 1 - counted : counted;
        return pinnedRows.isEmpty() ? before : setPosition(before, pinnedPositions());
    }

    // A statement over the list's tables, given as "SELECT <what> <tail>",
    // whose tail may name a column by the name the select list gives it.
    std::unique_ptr<Statement> criterionStatement(const QString &what, const QString &tail, const SqlParams &all,
                                                  const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &anchor)
    {
        try {
            return boundStatement(QStringLiteral("SELECT ") + what + tail, all, anchor);
        } catch (const Error &e) {
            if (e.number() == ErrorNumber::TooFewParameters)
                throw;
            return boundStatement(QStringLiteral("SELECT ") + what + QLatin1Char(',') + keyedQuery.selectList + tail, all,
                                  anchor);
        }
    }

    // findPosition() of a windowed set: the first row meeting the
    // criterion from `from` on (back), in the set's order, by the
    // database: of the flow, by its order from the first row of the flow
    // there on, and of the pinned rows there; -2 when the answer cannot be
    // trusted (the set is then read whole and the caller walks it).
    int lazyFindPosition(const QString &criterion, const SqlParams &given, int from, int direction)
    {
        const qsizetype n = order.size();
        const bool inside = from >= 0 && from < n;
        const QVector<qsizetype> pins = pinnedPositions();
        const auto pinned = [&pins](qsizetype s) { return std::binary_search(pins.cbegin(), pins.cend(), s); };
        qsizetype at = from;
        while (inside && at >= 0 && at < n && pinned(at))
            at += direction;
        const bool flowThere = inside && at >= 0 && at < n;
        const qsizetype flowIndex = flowThere ? at - (std::lower_bound(pins.cbegin(), pins.cend(), at) - pins.cbegin()) : -1;
        const qsizetype flowCount = n - pins.size();
        std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> anchor;
        QString bound;
        if (flowThere && !(direction > 0 && flowIndex == 0) && !(direction < 0 && flowIndex == flowCount - 1)) {
            const qint64 id = keyOf(rowAt(at))[0];
            if (id == kNoRow)
                return -2;
            anchor = sortValues(id);
            if (anchor.empty())
                return -2;
            bound = QStringLiteral(" AND ") + relation(anchor, 0, direction > 0, true);
        }
        const QString ref0 = keyedQuery.refs.first();
        const QString tail = QStringLiteral(" FROM ") + keyedQuery.from + QStringLiteral(" WHERE ")
            + (parts.condition.isEmpty() ? QString() : QLatin1Char('(') + parts.condition + QStringLiteral(") AND "))
            + QLatin1Char('(') + criterion + QLatin1Char(')') + flowFilter() + bound
            + (direction > 0 ? forwardOrder : backwardOrder) + QStringLiteral(" LIMIT 1");
        std::unique_ptr<Statement> st = criterionStatement(rowidList(), tail, params.merged(given), anchor);
        const bool stepped = st->step();
        if (!inside)
            return -1;
        qsizetype found = -1;
        if (stepped && flowThere) {
            QVector<qint64> key(keyWidth);
            for (int k = 0; k < keyWidth; ++k)
                key[k] = sqlite3_column_type(st->handle(), k) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(st->handle(), k);
            st.reset();
            found = countedPosition(key[0]);
            // The row the set holds there, with the rows it was read with.
            if (found < 0 || found >= n || !std::equal(key.cbegin(), key.cend(), keyOf(rowAt(found))))
                return -2;
        }
        st.reset();

        // Pinned rows before it that meet the criterion (as the tables
        // have them now; a row gone from them meets none).
        QVector<qsizetype> candidates;
        QStringList ids;
        for (qsizetype p : pins) {
            const bool ahead = direction > 0 ? p >= from && (found < 0 || p < found) : p <= from && (found < 0 || p > found);
            const qint64 id = keyOf(order[p])[0];
            if (ahead && id != kNoRow) {
                candidates << p;
                ids << QString::number(id);
            }
        }
        if (candidates.isEmpty())
            return int(found);
        std::unique_ptr<Statement> met = criterionStatement(
            rowidList(),
            QStringLiteral(" FROM ") + keyedQuery.from + QStringLiteral(" WHERE (") + criterion + QStringLiteral(") AND ") + ref0
                + QStringLiteral(".rowid IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'),
            given, {});
        QVector<qint64> metKeys;
        while (met->step())
            for (int k = 0; k < keyWidth; ++k)
                metKeys.append(sqlite3_column_type(met->handle(), k) == SQLITE_NULL ? kNoRow
                                                                                    : sqlite3_column_int64(met->handle(), k));
        for (qsizetype c = 0; c < candidates.size(); ++c) {
            const qsizetype p = direction > 0 ? candidates.at(c) : candidates.at(candidates.size() - 1 - c);
            const qint64 *key = keyOf(order[p]);
            for (qsizetype f = 0; f + keyWidth <= metKeys.size(); f += keyWidth)
                if (std::equal(key, key + keyWidth, metKeys.constData() + f))
                    return int(p);
        }
        return int(found);
    }

    // The steps of the database's plan for sql, as EXPLAIN QUERY PLAN
    // words them.
    QStringList planOf(sqlite3 *h, const QString &sql) const
    {
        QStringList steps;
        Statement plan(h, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        while (plan.step())
            steps << plan.value(3).toString();
        return steps;
    }

    // The names of the second table's columns a text gives (after the
    // second's name, or alone where the second has such a column; the
    // second's own name alone too), as written; false where the text
    // cannot be read.
    bool secondTableNamed(sqlite3 *h, const QString &text, const QStringList &refNames, QStringList &named) const
    {
        QStringList secondNames{refNames.at(1), keyedQuery.tables.at(1)};
        {
            Statement info(h, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {keyedQuery.tables.at(1)});
            while (info.step())
                secondNames << info.value(0).toString();
        }
        bool ok = false;
        const QList<Token> used = tokenize(text, &ok);
        if (!ok)
            return false;
        for (qsizetype i = 0; i < used.size(); ++i) {
            const Token &t = used.at(i);
            if (t.kind != Token::Word)
                continue;
            if (i + 2 < used.size() && used.at(i + 1).kind == Token::Dot) {
                if (secondNames.at(0).compare(t.word, Qt::CaseInsensitive) == 0
                    || secondNames.at(1).compare(t.word, Qt::CaseInsensitive) == 0)
                    named << used.at(i + 2).word;
                i += 2;   // a column of the table named
                continue;
            }
            if (secondNames.contains(t.word, Qt::CaseInsensitive))
                named << t.word;
        }
        return true;
    }

    // A sorted list of one table left-joined to a second by one equality
    // (the entry list: "Chorus C left join Plan P on P.Ref=C.Ref"), whose
    // condition and order name nothing of the second table, is read as two
    // lists: the first table's rows alone, in the query's order, and the
    // second table's rows whole, by the value they join on. So the second
    // table is not looked up once for every row of the first. The rows and
    // their order are the join's: the first table's rows are read by the
    // join's own plan (false otherwise), and a row of the first table takes
    // the rows of the second in rowid order, as the join's look-up finds
    // them. Only whole numbers are paired: false where a value joined on is
    // anything else.
    bool splitJoin(sqlite3 *h, JoinShape &shape, bool orderOnSecond = false)
    {
        if (keyWidth != 2)
            return false;
        bool ok = false;
        const QList<Token> from = tokenize(keyedQuery.from, &ok);
        qsizetype left = -1, on = -1;
        for (qsizetype i = 0; ok && i < from.size(); ++i) {
            if (isWord(from.at(i), "left") && left < 0)
                left = i;
            else if (isWord(from.at(i), "on") && on < 0)
                on = i;
            else if (from.at(i).kind == Token::Open || from.at(i).kind == Token::Comma || isWord(from.at(i), "using"))
                return false;
        }
        // <table> [alias] left [outer] join <table> [alias] on <a>.<x> = <b>.<y>
        if (!ok || left < 1 || on < 0 || from.size() != on + 8)
            return false;
        qsizetype j = left + 1;
        if (isWord(from.at(j), "outer"))
            ++j;
        if (!isWord(from.at(j), "join"))
            return false;
        QStringList refNames;
        for (const QString &ref : std::as_const(keyedQuery.refs))
            refNames << tokenize(ref, &ok).value(0).word;
        const auto isRef = [&](const Token &t, int k) {
            return t.kind == Token::Word && t.word.compare(refNames.at(k), Qt::CaseInsensitive) == 0;
        };
        const Token &a = from.at(on + 1), &x = from.at(on + 3), &b = from.at(on + 5), &y = from.at(on + 7);
        if (from.at(on + 2).kind != Token::Dot || from.at(on + 6).kind != Token::Dot
            || from.at(on + 4).text != QLatin1String("=") || x.kind != Token::Word || y.kind != Token::Word)
            return false;
        QString firstColumn, secondColumn;
        if (isRef(a, 0) && isRef(b, 1)) {
            firstColumn = x.text;
            secondColumn = y.text;
        } else if (isRef(a, 1) && isRef(b, 0)) {
            firstColumn = y.text;
            secondColumn = x.text;
        } else {
            return false;
        }
        // Nothing of the second table in the condition or the order: no
        // name qualified by it, no name of its columns.
        QStringList named;
        if (!secondTableNamed(h, parts.condition + QLatin1Char(' ') + (orderOnSecond ? QString() : parts.order), refNames, named)
            || !named.isEmpty())
            return false;
        shape.firstFrom = keyedQuery.from.left(from.at(left).begin).trimmed();
        shape.firstColumn = firstColumn;
        shape.secondColumn = secondColumn;
        shape.refNames = refNames;
        return true;
    }

    // Plan steps compared without those of the table skipped and without
    // telling a covering index from another.
    static QStringList normalisedPlan(const QStringList &steps, const QString &skip)
    {
        QStringList out;
        for (QString step : steps) {
            if (!skip.isEmpty()
                && (step == QStringLiteral("SCAN ") + skip || step.startsWith(QStringLiteral("SCAN ") + skip + QLatin1Char(' '))
                    || step.startsWith(QStringLiteral("SEARCH ") + skip + QLatin1Char(' '))
                    || step.startsWith(QStringLiteral("BLOOM FILTER ON ") + skip + QLatin1Char(' '))))
                continue;
            out << step.replace(QLatin1String("COVERING INDEX"), QLatin1String("INDEX"));
        }
        return out;
    }

    // The second table of a join whole: its rowids (in rowid order) by the
    // whole number they join on; false where a value is anything else.
    bool readSecondTable(sqlite3 *h, const QString &secondColumn, QHash<qint64, QVector<qint64>> &out) const
    {
        Statement st(h, QStringLiteral("SELECT rowid,") + secondColumn + QStringLiteral(" FROM ")
                            + quoteIdent(keyedQuery.tables.at(1)) + QStringLiteral(" ORDER BY rowid"),
                     SqlParams());
        sqlite3_stmt *s = st.handle();
        while (st.step()) {
            const int type = sqlite3_column_type(s, 1);
            if (type == SQLITE_NULL)
                continue;
            if (type != SQLITE_INTEGER)
                return false;
            out[sqlite3_column_int64(s, 1)].append(sqlite3_column_int64(s, 0));
        }
        return true;
    }

    // The keys of the rows a row of the first table gives in a left join:
    // one for each row of the second joined to it, in their order, or one
    // with none.
    void appendJoined(qint64 id, const QVector<qint64> *second)
    {
        if (!second) {
            keys.append(id);
            keys.append(kNoRow);
            return;
        }
        for (qint64 row : *second) {
            keys.append(id);
            keys.append(row);
        }
    }

    bool readJoinApart(sqlite3 *h, const QStringList &joinPlan)
    {
        JoinShape shape;
        if (!splitJoin(h, shape))
            return false;
        const QString &firstColumn = shape.firstColumn, &secondColumn = shape.secondColumn;
        const QStringList &refNames = shape.refNames;
        // The first table alone, by the join's plan.
        QString first = QStringLiteral("SELECT ") + keyedQuery.refs.at(0) + QStringLiteral(".rowid,")
            + keyedQuery.refs.at(0) + QLatin1Char('.') + firstColumn + QStringLiteral(" FROM ") + shape.firstFrom;
        if (!parts.condition.isEmpty())
            first += QStringLiteral(" WHERE ") + parts.condition;
        first += QLatin1Char(' ') + parts.order;
        const QStringList firstPlan = planOf(h, first);
        if (firstPlan.isEmpty() || normalisedPlan(firstPlan, QString()) != normalisedPlan(joinPlan, refNames.at(1)))
            return false;
        if (firstPlan.contains(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
            first += QLatin1Char(',') + keyedQuery.refs.at(0) + QStringLiteral(".rowid");

        // The second table whole: its rowids by the value they join on.
        QHash<qint64, QVector<qint64>> secondRows;
        if (!readSecondTable(h, secondColumn, secondRows))
            return false;
        Statement st(h, first, params);
        sqlite3_stmt *s = st.handle();
        while (st.step()) {
            const qint64 id = sqlite3_column_int64(s, 0);
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_NULL && type != SQLITE_INTEGER)
                return false;
            const auto found = type == SQLITE_NULL ? secondRows.cend() : secondRows.constFind(sqlite3_column_int64(s, 1));
            appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
        }
        return true;
    }

    // A list the database sorts whole (its ties by the first table's
    // rowid) whose order an index gives: its rows are read in no order,
    // by the plan that serves its condition best (a text index, say), and
    // put in the list's order without sorting them: by walking that index
    // over every row of the first table and keeping the rows read, or, for
    // a few rows, by the database sorting just those. A partial index
    // serves where its condition holds for every row read. False where
    // no index gives the order (the caller reads the list as it is).
    bool readSortedApart(sqlite3 *h)
    {
        if (keyWidth > 2)
            return false;
        QVector<OrderTerm> userTerms;
        if (!parseOrderTerms(parts.order, userTerms))
            return false;
        QString firstFrom = keyedQuery.from, firstColumn, secondColumn;
        if (keyWidth == 2) {
            JoinShape shape;
            if (!splitJoin(h, shape))
                return false;
            firstFrom = shape.firstFrom;
            firstColumn = shape.firstColumn;
            secondColumn = shape.secondColumn;
        }
        const QString ref0 = keyedQuery.refs.first();
        const QString order = QLatin1Char(' ') + parts.order + QLatin1Char(',') + ref0 + QStringLiteral(".rowid");

        // The walk: every row of the first table (or of a partial index
        // over it) in the list's order, with no sort.
        QStringList walkConditions{QString()};
        {
            Statement partial(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL"),
                              {keyedQuery.tables.first()});
            while (partial.step()) {
                const SqlParts p = SqlParts::split(partial.value(0).toString());
                if (!p.condition.isEmpty())
                    walkConditions << p.condition;
            }
        }
        QString walk;
        for (const QString &condition : std::as_const(walkConditions)) {
            const QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + firstFrom
                + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) + order;
            try {
                if (!sortsItself(planOf(h, sql))) {
                    walk = sql;
                    break;
                }
            } catch (const Error &) {
            }
        }
        if (walk.isEmpty())
            return false;
        // A few rows are sorted by the database, given by their rowids.
        const QString fewSorted = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid FROM ") + firstFrom
            + QStringLiteral(" WHERE ") + ref0 + QStringLiteral(".rowid IN (SELECT value FROM json_each(?))") + order;
        bool canSortFew = true;
        try {
            Statement check(h, fewSorted, {QStringLiteral("[]")});
        } catch (const Error &) {
            canSortFew = false;
        }

        // The rows, in no order: first rowid -> the value joined on.
        QHash<qint64, QVariant> hits;
        QString json = QStringLiteral("[");
        {
            QString sql = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid");
            if (keyWidth == 2)
                sql += QLatin1Char(',') + ref0 + QLatin1Char('.') + firstColumn;
            sql += QStringLiteral(" FROM ") + firstFrom;
            if (!parts.condition.isEmpty())
                sql += QStringLiteral(" WHERE ") + parts.condition;
            Statement st(h, sql, params);
            sqlite3_stmt *s = st.handle();
            while (st.step()) {
                const qint64 id = sqlite3_column_int64(s, 0);
                QVariant joined;
                if (keyWidth == 2) {
                    const int type = sqlite3_column_type(s, 1);
                    if (type != SQLITE_NULL && type != SQLITE_INTEGER)
                        return false;
                    if (type == SQLITE_INTEGER)
                        joined = qint64(sqlite3_column_int64(s, 1));
                }
                hits.insert(id, joined);
            }
        }
        keys.clear();
        if (hits.isEmpty())
            return true;
        QHash<qint64, QVector<qint64>> secondRows;
        if (keyWidth == 2 && !readSecondTable(h, secondColumn, secondRows))
            return false;
        auto add = [&](qint64 id) {
            if (keyWidth == 1) {
                keys.append(id);
                return;
            }
            const QVariant joined = hits.value(id);
            const auto found = joined.isNull() ? secondRows.cend() : secondRows.constFind(joined.toLongLong());
            appendJoined(id, found == secondRows.cend() ? nullptr : &*found);
        };
        qint64 tableRows = 0;   // about: the highest rowid
        {
            Statement st(h, QStringLiteral("SELECT max(") + ref0 + QStringLiteral(".rowid) FROM ") + firstFrom, SqlParams());
            if (st.step())
                tableRows = sqlite3_column_int64(st.handle(), 0);
        }
        qsizetype kept = 0;
        if (canSortFew && qint64(hits.size()) * kFewSortedShare <= tableRows) {
            for (auto it = hits.cbegin(); it != hits.cend(); ++it) {
                if (json.size() > 1)
                    json += QLatin1Char(',');
                json += QString::number(it.key());
            }
            json += QLatin1Char(']');
            Statement st(h, fewSorted, {json});
            while (st.step()) {
                add(sqlite3_column_int64(st.handle(), 0));
                ++kept;
            }
        } else {
            Statement st(h, walk, SqlParams());
            sqlite3_stmt *s = st.handle();
            while (kept < hits.size() && st.step()) {
                const qint64 id = sqlite3_column_int64(s, 0);
                if (hits.contains(id)) {
                    add(id);
                    ++kept;
                }
            }
        }
        // Every row read must have been met (a partial index's condition
        // held for it); otherwise the list is read as it is.
        if (kept != hits.size()) {
            keys.clear();
            return false;
        }
        return true;
    }

    QString rowidList() const
    {
        QStringList ids;
        for (const QString &ref : keyedQuery.refs)
            ids << ref + QStringLiteral(".rowid");
        return ids.join(QLatin1Char(','));
    }

    int factorOf(const QString &table) const
    {
        for (int k = 0; k < keyedQuery.tables.size(); ++k)
            if (keyedQuery.tables.at(k).compare(table, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    }

    const qint64 *keyOf(qsizetype row) const { return keys.constData() + row * keyWidth; }

    // Forgets the pages read before a write on the connection.
    void checkStamp()
    {
        const qint64 now = changesNow();
        if (now == stamp)
            return;
        for (qsizetype page : std::as_const(keptPages)) {
            const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
            for (qsizetype r = page * kPageRows; r < end; ++r)
                if (state[r] == Read)
                    state[r] = Stale;
        }
        stamp = now;
    }

    void dropPage(qsizetype page)
    {
        const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
        for (qsizetype r = page * kPageRows; r < end; ++r) {
            if (state[r] == Read || state[r] == Stale) {
                rows[r] = QVector<QVariant>();
                state[r] = Unread;
                if (r < known.size())
                    known[r] = QBitArray();
                partial.remove(r);
            }
        }
        pageBytes.remove(page);
    }

    // ---- columns read apart ----

    // The items of a select list that are neither stars nor a column by
    // its name, in order; false where the list cannot be read.
    static bool selectExpressions(const QString &selectList, QStringList &expressions)
    {
        bool ok = false;
        const QList<Token> t = tokenize(selectList, &ok);
        if (!ok)
            return false;
        int depth = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= t.size(); ++i) {
            if (i < t.size()) {
                if (t.at(i).kind == Token::Open)
                    ++depth;
                else if (t.at(i).kind == Token::Close)
                    --depth;
                if (depth != 0 || t.at(i).kind != Token::Comma)
                    continue;
            }
            const QList<Token> item = t.mid(start, i - start);
            start = i + 1;
            if (item.isEmpty())
                return false;
            const bool star = item.last().text == QLatin1String("*")
                && (item.size() == 1 || (item.size() == 3 && item.at(1).kind == Token::Dot));
            qsizetype name = item.size() >= 3 && item.at(1).kind == Token::Dot ? 3 : 1;
            if (name < item.size() && isWord(item.at(name), "as"))
                ++name;
            if (name < item.size() && item.at(name).kind == Token::Word)
                ++name;
            const bool column = item.at(0).kind == Token::Word && name == item.size()
                && (item.size() < 3 || item.at(1).kind != Token::Dot || item.at(2).kind == Token::Word);
            if (!star && !column) {
                const Token &last = item.last();
                expressions << selectList.mid(item.first().begin, last.begin + last.text.size() - item.first().begin);
            }
        }
        return true;
    }

    // Splits the select list into one expression per column, so that a
    // read can take only the columns asked for, and a text of a table
    // column only up to kKeptTextMax characters. False where the list
    // cannot be split so that the database gives the same columns (the
    // whole list is read then, as written).
    bool splitColumns(sqlite3 *h)
    {
        QStringList expressions;
        if (!selectExpressions(keyedQuery.selectList, expressions))
            return false;
        QStringList list;
        qsizetype nextExpression = 0;
        for (Column &c : columns) {
            c.factor = c.table.isEmpty() || c.origin.isEmpty() ? -1 : factorOf(c.table);
            if (c.factor >= 0)
                c.readAs = keyedQuery.refs.at(c.factor) + QLatin1Char('.') + quoteIdent(c.origin);
            else if (nextExpression < expressions.size())
                c.readAs = expressions.at(nextExpression++);
            else
                return false;
            list << c.readAs;
        }
        if (nextExpression != expressions.size())
            return false;
        try {
            Statement check(h, QStringLiteral("SELECT ") + list.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                   + keyedQuery.from,
                            SqlParams());
            sqlite3_stmt *s = check.handle();
            if (check.columnCount() != columns.size())
                return false;
            for (int i = 0; i < columns.size(); ++i) {
                const Column &c = columns.at(i);
                if (QString::fromUtf8(sqlite3_column_table_name(s, i)).compare(c.table, Qt::CaseInsensitive) != 0
                    || QString::fromUtf8(sqlite3_column_origin_name(s, i)).compare(c.origin, Qt::CaseInsensitive) != 0
                    || QByteArray(sqlite3_column_decltype(s, i)) != c.declType)
                    return false;
            }
        } catch (const Error &) {
            return false;
        }
        // A text of a table column is read from its row apart (readTextStart()),
        // so that the database loads no more of it than is kept; dates as
        // the database gives them.
        for (Column &c : columns) {
            if (c.factor < 0)
                continue;
            if (c.affinity == Affinity::Date) {
                c.readAs = QStringLiteral("CASE WHEN typeof(%1)='text' THEN substr(%1,1,%2) ELSE %1 END")
                               .arg(c.readAs)
                               .arg(kKeptTextMax + 1);
            } else {
                c.textApart = QStringLiteral("typeof(%1)='text'").arg(c.readAs);
                c.readAs = QStringLiteral("CASE WHEN typeof(%1)='text' THEN NULL ELSE %1 END").arg(c.readAs);
            }
        }
        return true;
    }

    // Open handles on the texts of a read, one a column.
    struct TextHandles {
        QHash<int, sqlite3_blob *> open;
        ~TextHandles()
        {
            for (sqlite3_blob *b : std::as_const(open))
                if (b)
                    sqlite3_blob_close(b);
        }
    };

    // The start of a text stored in a table's row (the first kKeptTextMax
    // + 1 characters when there are more), read from the row in part:
    // a text of megabytes is neither loaded nor converted whole.
    QVariant readTextStart(TextHandles &handles, int column, qint64 rowid)
    {
        const Column &c = columns.at(column);
        sqlite3 *h = database().checkedHandle();
        if (encoding < 0) {
            Statement st(h, QStringLiteral("PRAGMA encoding"), SqlParams());
            const QString e = st.step() ? st.value(0).toString() : QString();
            encoding = e.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0   ? 1
                : e.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0 ? 2
                                                                                 : 0;
        }
        sqlite3_blob *&blob = handles.open[column];
        const int rc = blob ? sqlite3_blob_reopen(blob, rowid)
                            : sqlite3_blob_open(h, c.schema.constData(), c.table.toUtf8().constData(),
                                                c.origin.toUtf8().constData(), rowid, 0, &blob);
        const int bytes = rc == SQLITE_OK ? sqlite3_blob_bytes(blob) : 0;
        // Enough bytes for kKeptTextMax + 1 characters of any encoding.
        const int take = int(std::min<qint64>(bytes, 4 * (kKeptTextMax + 1))) & (encoding ? ~1 : ~0);
        QByteArray data(take, Qt::Uninitialized);
        if (rc != SQLITE_OK || (take > 0 && sqlite3_blob_read(blob, data.data(), take, 0) != SQLITE_OK)) {
            // Read by the database instead.
            Statement st(h,
                         QStringLiteral("SELECT substr(%1,1,%2) FROM %3 WHERE rowid=?")
                             .arg(quoteIdent(c.origin))
                             .arg(kKeptTextMax + 1)
                             .arg(quoteIdent(c.table)),
                         {rowid});
            return st.step() ? readColumn(st.handle(), 0, c.declType.constData()) : QVariant();
        }
        QString text;
        if (encoding == 0) {
            text = QString::fromUtf8(data);
        } else {
            text.resize(take / 2);
            const uchar *p = reinterpret_cast<const uchar *>(data.constData());
            for (int i = 0; i < take / 2; ++i)
                text[i] = QChar(encoding == 1 ? ushort(p[2 * i] | p[2 * i + 1] << 8) : ushort(p[2 * i] << 8 | p[2 * i + 1]));
        }
        if (bytes > take || overKept(text)) {
            // Cut after kKeptTextMax + 1 characters (a character cut at the
            // end of what was read goes with the rest).
            qsizetype points = 0, at = 0;
            while (at < text.size() && points <= kKeptTextMax) {
                at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
                ++points;
            }
            text.truncate(at);
        }
        // An empty text is not a Null.
        return text.isNull() ? QStringLiteral("") : text;
    }

    // Is a text kept only in part (its first kKeptTextMax + 1 characters)?
    bool isPartial(qsizetype row, int column) const
    {
        const auto it = partial.constFind(row);
        return it != partial.cend() && it->testBit(column);
    }

    // More than kKeptTextMax characters (code points, as the database
    // counts them)?
    static bool overKept(const QString &text)
    {
        if (text.size() <= kKeptTextMax)
            return false;
        qsizetype points = 0;
        for (const QChar c : text)
            if (!c.isLowSurrogate())
                ++points;
        return points > kKeptTextMax;
    }

    // A column's whole value as stored now, for a text kept in part; the
    // part when its row is gone.
    QVariant wholeValue(qsizetype row, int column)
    {
        const Column &c = columns.at(column);
        const qint64 id = c.factor >= 0 ? keyOf(row)[c.factor] : kNoRow;
        if (id != kNoRow) {
            Statement st(database().checkedHandle(),
                         QStringLiteral("SELECT ") + quoteIdent(c.origin) + QStringLiteral(" FROM ") + quoteIdent(c.table)
                             + QStringLiteral(" WHERE rowid=?"),
                         {id});
            if (st.step())
                return readColumn(st.handle(), 0, c.declType.constData());
        }
        return rows[row].at(column);
    }

    // Reads the given columns of the given rows by their first table's
    // rowid; a row is matched by all its rowids, else by the first one
    // alone, else it has left its tables and keeps the values last read
    // (Nulls when there are none). A stale row forgets which columns it
    // knew.
    void readRows(const QVector<qsizetype> &wanted, QBitArray wantedColumns)
    {
        const int n = int(columns.size());
        if (known.size() < rows.size())
            known.resize(rows.size());
        if (!columnsApart)
            wantedColumns.fill(true, n);
        QVector<int> read;
        for (int c = 0; c < n; ++c)
            if (wantedColumns.testBit(c))
                read << c;
        QVector<qint64> firstIds;
        for (qsizetype r : wanted)
            if (keyOf(r)[0] != kNoRow && !firstIds.contains(keyOf(r)[0]))
                firstIds << keyOf(r)[0];
        QVector<QVector<QVariant>> found;
        QVector<qint64> foundKeys;
        if (!firstIds.isEmpty()) {
            QString list = keyedQuery.selectList;
            QString rest;
            // Where the test of whether a column's value is text apart comes,
            // after the values and the rowids.
            QVector<int> textTest(read.size(), -1);
            if (columnsApart) {
                QStringList exprs, tests;
                for (qsizetype j = 0; j < read.size(); ++j) {
                    const Column &c = columns.at(read.at(j));
                    exprs << c.readAs;
                    if (!c.textApart.isEmpty()) {
                        textTest[j] = int(read.size()) + keyWidth + int(tests.size());
                        tests << c.textApart;
                    }
                }
                list = exprs.join(QLatin1Char(','));
                rest = tests.isEmpty() ? QString() : QLatin1Char(',') + tests.join(QLatin1Char(','));
            }
            QString sql = QStringLiteral("SELECT ") + list + QLatin1Char(',') + rowidList() + rest + QStringLiteral(" FROM ")
                + keyedQuery.from + QStringLiteral(" WHERE ") + keyedQuery.refs.first() + QStringLiteral(".rowid IN (");
            QVariantList ids;
            for (int i = 0; i < firstIds.size(); ++i) {
                sql += i ? QStringLiteral(",?") : QStringLiteral("?");
                ids << firstIds.at(i);
            }
            sql += QLatin1Char(')');
            Statement st(database().checkedHandle(), sql, ids);
            sqlite3_stmt *s = st.handle();
            const int m = int(read.size());
            TextHandles texts;
            while (st.step()) {
                for (int k = 0; k < keyWidth; ++k)
                    foundKeys.append(sqlite3_column_type(s, m + k) == SQLITE_NULL ? kNoRow
                                                                                  : sqlite3_column_int64(s, m + k));
                const qint64 *rowids = foundKeys.constData() + foundKeys.size() - keyWidth;
                QVector<QVariant> values(m);
                for (int j = 0; j < m; ++j) {
                    const int c = read.at(j);
                    if (textTest.at(j) >= 0 && sqlite3_column_int(s, textTest.at(j)) != 0)
                        values[j] = readTextStart(texts, c, rowids[columns.at(c).factor]);
                    else
                        values[j] = readColumn(s, j, columns.at(c).declType.constData());
                }
                found.append(std::move(values));
            }
        }
        for (qsizetype r : wanted) {
            const qint64 *key = keyOf(r);
            qsizetype match = -1;
            for (qsizetype f = 0; f < found.size() && match < 0; ++f)
                if (std::equal(key, key + keyWidth, foundKeys.constData() + f * keyWidth))
                    match = f;
            for (qsizetype f = 0; f < found.size() && match < 0; ++f)
                if (foundKeys.at(f * keyWidth) == key[0])
                    match = f;
            if (state[r] == Unread || rows[r].size() != n)
                rows[r] = QVector<QVariant>(n);
            if (state[r] != Read || known[r].size() != n)
                known[r] = QBitArray(n);
            if (match < 0) {
                // Gone: whatever was read stays, for every column.
                known[r].fill(true);
                state[r] = Read;
                continue;
            }
            const QVector<QVariant> &values = found.at(match);
            for (qsizetype j = 0; j < read.size(); ++j) {
                const int c = read.at(j);
                const bool part = columnsApart && columns.at(c).factor >= 0 && values.at(j).typeId() == QMetaType::QString
                    && overKept(values.at(j).toString());
                if (part || isPartial(r, c)) {
                    QBitArray &bits = partial[r];
                    if (bits.size() != n)
                        bits.resize(n);
                    bits.setBit(c, part);
                }
                rows[r][c] = values.at(j);
                known[r].setBit(c);
            }
            state[r] = Read;
        }
    }

    // A value of a row: read with the other values the rows of its page
    // lack (by position, for a list), or with the other values its row
    // lacks (the current row's).
    const QVariant &cell(qsizetype row, int column, bool byPosition)
    {
        if (!keyed || state[row] == Held)
            return rows[row].at(column);
        checkStamp();
        if (known.size() < rows.size())
            known.resize(rows.size());
        const int n = int(columns.size());
        if (state[row] == Read && known[row].size() == n && known[row].testBit(column))
            return rows[row].at(column);
        const qsizetype page = row / kPageRows;
        if (byPosition) {
            // The rows of the page that lack any column, and the columns
            // not every one of them has.
            const QBitArray every(n, true);
            QVector<qsizetype> wanted;
            QBitArray everyHas = every;
            const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
            for (qsizetype r = page * kPageRows; r < end; ++r) {
                if (deleted[r] || state[r] == Held)
                    continue;
                const bool read = state[r] == Read && known[r].size() == n;
                if (read && known[r] == every)
                    continue;
                wanted << r;
                everyHas &= read ? known[r] : QBitArray(n);
            }
            if (!wanted.contains(row)) {
                wanted << row;
                everyHas.fill(false);
            }
            readRows(wanted, every & ~everyHas);
            keepPage(page);
            return rows[row].at(column);
        }
        return rowValues(row).at(column);
    }

    // Every value of a row (texts kept in part as such), read when not
    // at hand.
    const QVector<QVariant> &rowValues(qsizetype row)
    {
        if (!keyed || state[row] == Held)
            return rows[row];
        checkStamp();
        if (known.size() < rows.size())
            known.resize(rows.size());
        const int n = int(columns.size());
        if (state[row] != Read || known[row].size() != n || known[row].count(true) != n) {
            QBitArray missing(n, true);
            if (state[row] == Read && known[row].size() == n)
                missing = ~known[row];
            readRows({row}, missing);
            keepPage(row / kPageRows);
        }
        return rows[row];
    }

    // A value as a list or a box shows it: a text cut to maxChars
    // characters (*cut tells), read whole only when what is kept is not
    // enough.
    QVariant shownValue(qsizetype row, int column, const QVariant &kept, bool part, qsizetype maxChars, bool *cut)
    {
        if (cut)
            *cut = false;
        if (kept.typeId() != QMetaType::QString)
            return kept;
        QString text = part && maxChars > kKeptTextMax ? wholeValue(row, column).toString() : kept.toString();
        if (text.size() <= maxChars)
            return text;
        if (cut)
            *cut = true;
        text.truncate(maxChars);
        return text;
    }

    void keepPage(qsizetype page)
    {
        keptPages.removeOne(page);
        keptPages.append(page);
        qsizetype bytes = 0;
        const qsizetype end = std::min(rows.size(), (page + 1) * kPageRows);
        for (qsizetype r = page * kPageRows; r < end; ++r)
            for (const QVariant &v : std::as_const(rows[r]))
                bytes += v.typeId() == QMetaType::QString ? 2 * v.toString().size()
                    : v.typeId() == QMetaType::QByteArray ? v.toByteArray().size()
                                                           : 16;
        pageBytes.insert(page, bytes);
        qsizetype total = 0;
        for (qsizetype b : std::as_const(pageBytes))
            total += b;
        while (keptPages.size() > kKeptPages || (keptPages.size() > 1 && total > kKeptBytes)) {
            const qsizetype oldest = keptPages.takeFirst();
            total -= pageBytes.value(oldest);
            dropPage(oldest);
        }
    }

    // Rows other than `row` that hold the row of the table at `factor`
    // whose rowid was `before`, just written through `row`: they take its
    // rowid now and are read again when next asked for.
    QSet<qsizetype> copiesWritten(qsizetype row, int factor, qint64 before)
    {
        QSet<qsizetype> out;
        const qint64 now = keys[row * keyWidth + factor];
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r == row || deleted[r] || state[r] == Held || keys[r * keyWidth + factor] != before)
                continue;
            keys[r * keyWidth + factor] = now;
            if (state[r] == Read)
                state[r] = Stale;
            if (r < identity.size())
                identity[r] = QString();
            out.insert(r);
        }
        return out;
    }

    // After a write through this set (checkStamp() ran before it): the
    // row is read again when next asked for, the other pages stay.
    void rowWritten(qsizetype row)
    {
        stamp = changesNow();
        if (!keyed || state[row] == Held)
            return;
        if (state[row] == Read)
            state[row] = Stale;
        keepPage(row / kPageRows);
    }
};

// ---- Recordset ----------------------------------------------------------

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

Recordset Recordset::open(std::shared_ptr<Database> db, const QString &sql, const SqlParams &params, bool readOnly)
{
    if (!db)
        throw makeError(ErrorNumber::ObjectClosed);
    sqlite3 *h = db->checkedHandle();
    auto store = std::make_shared<Store>();
    store->db = db;
    store->sql = sql;
    store->params = params;
    store->parts = SqlParts::split(sql);
    store->readOnly = readOnly;

    Statement st(h, sql, params);
    sqlite3_stmt *stmt = st.handle();
    const int n = st.columnCount();
    store->columns.resize(n);
    for (int i = 0; i < n; ++i) {
        Store::Column &c = store->columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.table = QString::fromUtf8(sqlite3_column_table_name(stmt, i));
        c.origin = QString::fromUtf8(sqlite3_column_origin_name(stmt, i));
        c.declType = QByteArray(sqlite3_column_decltype(stmt, i));
        c.schema = QByteArray(sqlite3_column_database_name(stmt, i));
        c.affinity = affinityOf(c.declType);
        const QString lower = c.name.toLower();
        if (!store->byName.contains(lower))
            store->byName.insert(lower, i);
    }
    // Which tables can be written: those whose primary key is listed.
    QHash<QString, QString> pkOf;
    for (int i = 0; i < n; ++i) {
        const QString table = store->columns[i].table;
        if (table.isEmpty() || pkOf.contains(table.toLower()))
            continue;
        QString pk;
        int pkCount = 0;
        Statement info(h, QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), {table});
        while (info.step()) {
            if (info.value(1).toInt() > 0) {
                ++pkCount;
                pk = info.value(0).toString();
            }
        }
        pkOf.insert(table.toLower(), pkCount == 1 ? pk : QString());
    }
    for (int i = 0; i < n; ++i) {
        const Store::Column &c = store->columns[i];
        const QString t = c.table.toLower();
        if (t.isEmpty() || store->keyColumn.contains(t))
            continue;
        const QString pk = pkOf.value(t);
        if (!pk.isEmpty() && c.origin.compare(pk, Qt::CaseInsensitive) == 0) {
            store->keyColumn.insert(t, i);
            store->keyName.insert(t, pk);
            if (store->insertTable.isEmpty())
                store->insertTable = c.table;
        }
    }
    for (int i = 0; i < n; ++i) {
        Store::Column &c = store->columns[i];
        const QString t = c.table.toLower();
        c.updatable = !readOnly && !t.isEmpty() && store->keyColumn.contains(t);
        if (store->keyColumn.value(t, -1) == i || !store->keyColumn.contains(t))
            store->identityColumns.append(i);
    }

    // A list of the entry table is read by rowids; its values when needed.
    if (!readOnly && store->openKeyed(h, db->isExclusive())) {
        store->watch(h);
        store->columnsApart = store->splitColumns(h);
    }
    else {
        while (st.step()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = readColumn(stmt, i);
            store->rows.append(std::move(row));
        }
    }
    if (!store->lazy) {
        const qsizetype count = store->rows.size();
        store->deleted.fill(false, count);
        store->order.resize(count);
        for (qsizetype i = 0; i < count; ++i)
            store->order[i] = i;
        store->positionsDirty = true;
    }

    Recordset rs;
    rs.m_store = store;
    if (!store->order.isEmpty()) {
        rs.m_where = Where::Row;
        rs.m_row = store->rowAt(0);
    } else {
        rs.m_where = Where::Eof;
    }
    return rs;
}

bool Recordset::isOpen() const { return m_store != nullptr; }
bool Recordset::isReadOnly() const { return !m_store || m_store->readOnly || m_store->insertTable.isEmpty(); }
QString Recordset::sql() const { return m_store ? m_store->sql : QString(); }
SqlParams Recordset::params() const { return m_store ? m_store->params : SqlParams(); }

int Recordset::fieldCount() const { return m_store ? int(m_store->columns.size()) : 0; }

QString Recordset::fieldName(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    return m_store->columns[index].name;
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    return m_store->byName.value(name.toLower(), -1);
}

bool Recordset::bof() const
{
    if (!m_store)
        return true;
    return m_where == Where::Bof || m_store->order.isEmpty();
}

bool Recordset::eof() const
{
    if (!m_store)
        return true;
    return m_where == Where::Eof || m_store->order.isEmpty();
}

int Recordset::recordCount() const
{
    return m_store ? int(m_store->order.size()) : 0;
}

bool Recordset::hasCurrent() const
{
    return m_store && m_where == Where::Row && m_row >= 0 && !m_store->deleted.value(m_row, true);
}

qsizetype Recordset::currentOrderIndex() const
{
    if (!hasCurrent())
        return -1;
    return m_store->position(m_row);
}

int Recordset::absolutePosition() const
{
    return int(currentOrderIndex());
}

void Recordset::requireCurrent() const
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_where == Where::Row && m_row >= 0 && m_store->deleted.value(m_row, false))
        throw makeError(ErrorNumber::RecordDeleted);
    if (!hasCurrent())
        throw makeError(ErrorNumber::NoCurrentRecord);
}

bool Recordset::beforeLeave(int action)
{
    if (m_observer && !m_observer->recordsetBeforeLeave(action))
        return false;
    discardPendingEdit();
    return true;
}

void Recordset::afterMove()
{
    m_noMatch = false;
    if (m_observer)
        m_observer->recordsetAfterMove();
}

void Recordset::discardPendingEdit()
{
    m_editMode = EditNone;
    m_buffer.clear();
    m_bufferPartial.clear();
    m_dirty.clear();
}

void Recordset::moveTo(qsizetype orderIndex)
{
    const qsizetype n = m_store->order.size();
    m_deletedAt = -1;
    if (orderIndex < 0) {
        m_where = Where::Bof;
        m_row = -1;
    } else if (orderIndex >= n) {
        m_where = Where::Eof;
        m_row = -1;
    } else {
        m_where = Where::Row;
        m_row = m_store->rowAt(orderIndex);
    }
}

void Recordset::setAbsolutePosition(int position)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (position < 0 || position >= m_store->order.size())
        throw makeError(ErrorNumber::InvalidArgument);
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(position);
    afterMove();
}

void Recordset::moveFirst()
{
    if (!m_store || m_store->order.isEmpty())
        throw makeError(ErrorNumber::NoCurrentRecord);
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(0);
    afterMove();
}

void Recordset::moveLast()
{
    if (!m_store || m_store->order.isEmpty())
        throw makeError(ErrorNumber::NoCurrentRecord);
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(m_store->order.size() - 1);
    afterMove();
}

void Recordset::moveNext()
{
    if (!m_store || eof())
        throw makeError(ErrorNumber::NoCurrentRecord);
    qsizetype target;
    if (m_where == Where::Bof)
        target = 0;
    else if (m_deletedAt >= 0 && !hasCurrent())
        target = m_deletedAt;           // the row after the deleted one took its place
    else
        target = currentOrderIndex() + 1;
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(target);
    afterMove();
}

void Recordset::movePrevious()
{
    if (!m_store || bof())
        throw makeError(ErrorNumber::NoCurrentRecord);
    qsizetype target;
    if (m_where == Where::Eof)
        target = m_store->order.size() - 1;
    else if (m_deletedAt >= 0 && !hasCurrent())
        target = m_deletedAt - 1;
    else
        target = currentOrderIndex() - 1;
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(target);
    afterMove();
}

void Recordset::move(int rows)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (rows == 0) {
        requireCurrent();
        return;
    }
    qsizetype from;
    if (hasCurrent())
        from = currentOrderIndex();
    else if (m_deletedAt >= 0)
        from = rows > 0 ? m_deletedAt - 1 : m_deletedAt;
    else if (m_where == Where::Bof && rows > 0)
        from = -1;
    else if (m_where == Where::Eof && rows < 0)
        from = m_store->order.size();
    else
        throw makeError(ErrorNumber::NoCurrentRecord);
    qsizetype target = from + rows;
    if (!beforeLeave(int(Leave::Move)))
        return;
    moveTo(target);
    afterMove();
}

// ---- finds --------------------------------------------------------------

qsizetype Recordset::findStart(int direction, bool fromStart) const
{
    const qsizetype n = m_store->order.size();
    if (fromStart)
        return direction > 0 ? 0 : n - 1;
    if (hasCurrent())
        return currentOrderIndex() + direction;
    if (m_deletedAt >= 0)
        return direction > 0 ? m_deletedAt : m_deletedAt - 1;
    if (m_where == Where::Bof)
        return direction > 0 ? 0 : -1;
    return direction > 0 ? n : n - 1;
}

int Recordset::findPosition(const QString &criterion, const SqlParams &params, int from, int direction) const
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    Store &store = *m_store;
    Database &db = store.database();
    const qsizetype n = store.order.size();
    try {
        if (store.lazy) {
            const int at = store.lazyFindPosition(criterion, params, from, direction);
            if (at != -2)
                return at;
            store.materialize();
        }
        if (store.keyed) {
            // The rows of the tables that meet it, by their rowids; then the
            // first of them in the set's order. The set's rows are the ones
            // it holds, whatever their values are now.
            const int w = store.keyWidth;
            const QString tail = QStringLiteral(" FROM ") + store.keyedQuery.from + QStringLiteral(" WHERE (")
                + criterion + QLatin1Char(')');
            std::unique_ptr<Statement> st;
            int first = 0;
            try {
                st = std::make_unique<Statement>(db.checkedHandle(), QStringLiteral("SELECT ") + store.rowidList() + tail,
                                                 params);
            } catch (const Error &e) {
                if (e.number() == ErrorNumber::TooFewParameters)
                    throw;
                // The criterion names a column by the name the select list
                // gives it.
                first = int(store.columns.size());
                st = std::make_unique<Statement>(db.checkedHandle(),
                                                 QStringLiteral("SELECT ") + store.keyedQuery.selectList
                                                     + QLatin1Char(',') + store.rowidList() + tail,
                                                 params);
            }
            sqlite3_stmt *s = st->handle();
            auto hashOf = [w](const qint64 *k) {
                quint64 h = 1469598103934665603ULL;
                for (int i = 0; i < w; ++i)
                    h = (h ^ quint64(k[i])) * 1099511628211ULL;
                return h;
            };
            QVector<qint64> matchKeys;
            QMultiHash<quint64, qsizetype> byHash;
            while (st->step()) {
                const qsizetype at = matchKeys.size();
                for (int k = first; k < first + w; ++k)
                    matchKeys.append(sqlite3_column_type(s, k) == SQLITE_NULL ? Store::kNoRow : sqlite3_column_int64(s, k));
                byHash.insert(hashOf(matchKeys.constData() + at), at);
            }
            if (matchKeys.isEmpty())
                return -1;
            for (qsizetype i = from; i >= 0 && i < n; i += direction) {
                const qint64 *key = store.keyOf(store.order[i]);
                const quint64 h = hashOf(key);
                for (auto it = byHash.constFind(h); it != byHash.cend() && it.key() == h; ++it)
                    if (std::equal(key, key + w, matchKeys.constData() + it.value()))
                        return int(i);
            }
            return -1;
        }
        QSet<QString> matching;
        Statement st(db.checkedHandle(), store.parts.withCriterion(criterion), store.params.merged(params));
        const int columns = st.columnCount();
        if (columns != store.columns.size())
            throw makeError(ErrorNumber::UnknownField, criterion);
        QVector<QVariant> values(columns);
        while (st.step()) {
            for (int c : store.identityColumns)
                values[c] = st.value(c);
            matching.insert(store.identityOf(values));
        }
        for (qsizetype i = from; i >= 0 && i < n; i += direction)
            if (matching.contains(store.rowIdentity(store.order[i])))
                return int(i);
        return -1;
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::TooFewParameters)
            throw makeError(ErrorNumber::UnknownField, criterion);
        throw;
    }
}

void Recordset::find(const QString &criterion, const SqlParams &params, int direction, bool fromStart)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    // A start outside the rows still runs the criterion: a wrong one is
    // reported the same.
    const int at = findPosition(criterion, params, int(findStart(direction, fromStart)), direction);
    if (at >= 0) {
        if (!beforeLeave(int(Leave::Find)))
            return;
        moveTo(at);
        afterMove();
        return;
    }
    m_noMatch = true;
}

void Recordset::findFirst(const QString &criterion, const SqlParams &params) { find(criterion, params, +1, true); }
void Recordset::findLast(const QString &criterion, const SqlParams &params) { find(criterion, params, -1, true); }
void Recordset::findNext(const QString &criterion, const SqlParams &params) { find(criterion, params, +1, false); }
void Recordset::findPrevious(const QString &criterion, const SqlParams &params) { find(criterion, params, -1, false); }

// ---- bookmarks ----------------------------------------------------------

Recordset::Bookmark Recordset::bookmark() const
{
    requireCurrent();
    return m_row;
}

void Recordset::setBookmark(Bookmark b)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (b < 0 || b >= m_store->rows.size() || m_store->deleted[b])
        throw makeError(ErrorNumber::InvalidBookmark);
    if (!beforeLeave(int(Leave::Bookmark)))
        return;
    m_deletedAt = -1;
    m_where = Where::Row;
    m_row = b;
    afterMove();
}

Recordset::Bookmark Recordset::lastModified() const
{
    if (!m_store || m_store->lastModified < 0)
        throw makeError(ErrorNumber::NoCurrentRecord);
    return m_store->lastModified;
}

// ---- values -------------------------------------------------------------

QVariant Recordset::value(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw makeError(ErrorNumber::ItemNotFound);
    return value(i);
}

QVariant Recordset::value(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode != EditNone)
        return bufferPartial(index) ? m_store->wholeValue(m_row, index) : m_buffer.at(index);
    requireCurrent();
    const QVariant &v = m_store->cell(m_row, index, false);
    return m_store->isPartial(m_row, index) ? m_store->wholeValue(m_row, index) : v;
}

QVariant Recordset::value(int index, qsizetype maxChars, bool *cut) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode != EditNone)
        return m_store->shownValue(m_row, index, m_buffer.at(index), bufferPartial(index), maxChars, cut);
    requireCurrent();
    const QVariant v = m_store->cell(m_row, index, false);
    return m_store->shownValue(m_row, index, v, m_store->isPartial(m_row, index), maxChars, cut);
}

QVariant Recordset::valueAt(int position, int index) const
{
    if (!m_store || position < 0 || position >= m_store->order.size() || index < 0
        || index >= m_store->columns.size())
        return QVariant();
    const qsizetype row = m_store->rowAt(position);
    const QVariant &v = m_store->cell(row, index, true);
    return m_store->isPartial(row, index) ? m_store->wholeValue(row, index) : v;
}

QVariant Recordset::valueAt(int position, int index, qsizetype maxChars, bool *cut) const
{
    if (cut)
        *cut = false;
    if (!m_store || position < 0 || position >= m_store->order.size() || index < 0
        || index >= m_store->columns.size())
        return QVariant();
    const qsizetype row = m_store->rowAt(position);
    const QVariant v = m_store->cell(row, index, true);
    return m_store->shownValue(row, index, v, m_store->isPartial(row, index), maxChars, cut);
}

bool Recordset::bufferPartial(int index) const
{
    return m_editMode == EditInProgress && index < m_bufferPartial.size() && m_bufferPartial.testBit(index);
}

static bool parseNumber(const QString &text, double &out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

QVariant Recordset::coerce(int index, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const Affinity a = m_store->columns[index].affinity;
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    switch (a) {
    case Affinity::YesNo: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0)
                return -1;
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0)
                return 0;
            double d;
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
            return d != 0 ? -1 : 0;
        }
        return v.toDouble() != 0 ? -1 : 0;
    }
    case Affinity::Integer: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        double d;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                throw makeError(ErrorNumber::ConversionError);
        }
        const double r = std::nearbyint(d); // halves to even
        if (r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())
            return int(r);
        return qlonglong(r);
    }
    case Affinity::Real: {
        double d;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
            return d;
        }
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            throw makeError(ErrorNumber::ConversionError);
        return d;
    }
    case Affinity::Date: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(text, Qt::ISODate);
            if (!dt.isValid())
                throw makeError(ErrorNumber::ConversionError);
            return dt;
        }
        throw makeError(ErrorNumber::ConversionError);
    }
    case Affinity::Text:
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return displayText(v);
    case Affinity::None:
        break;
    }
    return v;
}

bool Recordset::isFieldUpdatable(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        return false;
    const auto &c = m_store->columns[index];
    if (!c.updatable)
        return false;
    if (m_editMode == EditAdd)
        return c.table.compare(m_store->insertTable, Qt::CaseInsensitive) == 0;
    return true;
}

bool Recordset::isYesNoField(int index) const
{
    return m_store && index >= 0 && index < m_store->columns.size()
        && m_store->columns[index].affinity == Affinity::YesNo;
}

std::shared_ptr<Database> Recordset::database() const
{
    return m_store ? m_store->db : nullptr;
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw makeError(ErrorNumber::ItemNotFound);
    setValue(i, value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    if (!isFieldUpdatable(index))
        throw makeError(ErrorNumber::FieldNotUpdatable);
    const QVariant v = coerce(index, value);
    // The same table column may be listed twice ("C.*, C.Ref as Ref").
    const auto &col = m_store->columns[index];
    for (int i = 0; i < m_store->columns.size(); ++i) {
        const auto &other = m_store->columns[i];
        if (i == index
            || (other.table.compare(col.table, Qt::CaseInsensitive) == 0
                && other.origin.compare(col.origin, Qt::CaseInsensitive) == 0)) {
            m_buffer[i] = v;
            m_dirty[i] = i == index;
            if (i < m_bufferPartial.size())
                m_bufferPartial.clearBit(i);
        }
    }
}

// ---- changes ------------------------------------------------------------

void Recordset::edit()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    requireCurrent();
    m_buffer = m_store->rowValues(m_row);
    m_bufferPartial = m_store->partial.value(m_row);
    m_dirty.fill(false, m_buffer.size());
    m_editMode = EditInProgress;
}

void Recordset::addNew()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    if (m_observer && !m_observer->recordsetBeforeLeave(int(Leave::AddNew)))
        return;
    const int n = int(m_store->columns.size());
    m_buffer = QVector<QVariant>(n);
    m_dirty.fill(false, n);
    // Show the table's default values in the new row, as the insert will.
    Database &db = m_store->database();
    Statement info(db.checkedHandle(), QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?)"),
                   {m_store->insertTable});
    QHash<QString, QString> defaults;
    while (info.step())
        if (!info.value(1).isNull())
            defaults.insert(info.value(0).toString().toLower(), info.value(1).toString());
    for (int i = 0; i < n; ++i) {
        const auto &c = m_store->columns[i];
        if (c.table.compare(m_store->insertTable, Qt::CaseInsensitive) != 0)
            continue;
        const QString d = defaults.value(c.origin.toLower());
        if (d.isEmpty())
            continue;
        QVariant v;
        if (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')) && d.size() >= 2)
            v = d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        else {
            bool ok = false;
            const qlonglong l = d.toLongLong(&ok);
            if (ok)
                v = (l >= std::numeric_limits<int>::min() && l <= std::numeric_limits<int>::max()) ? QVariant(int(l)) : QVariant(l);
            else {
                const double dv = d.toDouble(&ok);
                if (ok)
                    v = dv;
            }
        }
        m_buffer[i] = v;
    }
    m_editMode = EditAdd;
    if (m_observer)
        m_observer->recordsetAfterMove();
}

void Recordset::readBackRow(qsizetype row, const QString &table)
{
    Database &db = m_store->database();
    const QString t = table.toLower();
    const int keyCol = m_store->keyColumn.value(t, -1);
    if (keyCol < 0)
        return;
    QStringList cols;
    QVector<int> targets;
    for (int i = 0; i < m_store->columns.size(); ++i) {
        if (m_store->columns[i].table.toLower() == t) {
            cols << quoteIdent(m_store->columns[i].origin);
            targets << i;
        }
    }
    Statement st(db.checkedHandle(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(cols.join(QLatin1Char(',')), quoteIdent(table), quoteIdent(m_store->keyName.value(t))),
                 {m_store->rows[row].at(keyCol)});
    if (st.step())
        for (int k = 0; k < targets.size(); ++k)
            m_store->rows[row][targets[k]] = st.value(k);
    if (row < m_store->identity.size())
        m_store->identity[row] = QString();
}

void Recordset::update()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    Database &db = m_store->database();
    sqlite3 *h = db.checkedHandle();
    const int n = int(m_store->columns.size());
    if (m_store->keyed)
        m_store->checkStamp();

    if (m_editMode == EditAdd) {
        const QString table = m_store->insertTable;
        QStringList names, marks;
        QVariantList values;
        for (int i = 0; i < n; ++i) {
            if (!m_dirty[i])
                continue;
            names << quoteIdent(m_store->columns[i].origin);
            marks << QStringLiteral("?");
            values << m_buffer[i];
        }
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdent(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        db.execute(sql, values);
        const qlonglong rowid = sqlite3_last_insert_rowid(h);
        QVector<QVariant> row(n);
        // Read the stored row back (defaults, the new key).
        QStringList cols;
        QVector<int> targets;
        for (int i = 0; i < n; ++i) {
            if (m_store->columns[i].table.compare(table, Qt::CaseInsensitive) == 0) {
                cols << quoteIdent(m_store->columns[i].origin);
                targets << i;
            }
        }
        Statement st(h, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1Char(',')), quoteIdent(table)),
                     {rowid});
        if (st.step())
            for (int k = 0; k < targets.size(); ++k)
                row[targets[k]] = st.value(k);
        m_store->rows.append(row);
        m_store->deleted.append(false);
        m_store->order.append(m_store->rows.size() - 1);
        if (m_store->keyed) {
            // Added rows keep the values read back, as they were stored.
            m_store->state.append(Store::Held);
            for (int k = 0; k < m_store->keyWidth; ++k)
                m_store->keys.append(m_store->keyedQuery.tables.at(k).compare(table, Qt::CaseInsensitive) == 0
                                         ? rowid
                                         : Store::kNoRow);
            m_store->stamp = m_store->changesNow();
            if (m_store->lazy) {
                // Kept at the end, out of the flow (its rowid is above the
                // ceiling of inserts).
                const qsizetype added = m_store->rows.size() - 1;
                m_store->pinnedRows.insert(added);
                if (m_store->keys.at(added * m_store->keyWidth) != Store::kNoRow)
                    m_store->rowOfKey.insert(m_store->keys.at(added * m_store->keyWidth), added);
            }
        }
        m_store->positionsDirty = true;
        m_store->lastModified = m_store->rows.size() - 1;
        discardPendingEdit();
        if (m_observer)
            m_observer->recordsetRowsChanged();
        return;
    }

    // Edit: one UPDATE per table, by the key the row had.
    const qsizetype row = m_row;
    QSet<qsizetype> copies;   // other rows of the set showing a row written
    if (row < 0 || row >= m_store->rows.size() || m_store->deleted[row])
        throw makeError(ErrorNumber::NoCurrentRecord);
    const QVector<QVariant> stored = m_store->rowValues(row);
    QHash<QString, QPair<QStringList, QVariantList>> perTable;
    QStringList tableOrder;
    for (int i = 0; i < n; ++i) {
        if (!m_dirty[i])
            continue;
        const QString t = m_store->columns[i].table;
        if (!perTable.contains(t.toLower()))
            tableOrder << t;
        auto &entry = perTable[t.toLower()];
        entry.first << quoteIdent(m_store->columns[i].origin) + QStringLiteral(" = ?");
        entry.second << m_buffer[i];
    }
    if (!tableOrder.isEmpty()) {
        const bool several = tableOrder.size() > 1;
        if (several)
            db.execute(QStringLiteral("SAVEPOINT recordset_update"));
        try {
            for (const QString &t : tableOrder) {
                auto entry = perTable.value(t.toLower());
                const int keyCol = m_store->keyColumn.value(t.toLower());
                entry.second << stored.at(keyCol);
                const int changed = db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                                   .arg(quoteIdent(t), entry.first.join(QLatin1Char(',')),
                                                        quoteIdent(m_store->keyName.value(t.toLower()))),
                                               entry.second);
                // The row has left its table since it was read: nothing
                // was stored, and the edit must not pass for stored.
                if (changed == 0)
                    throw makeError(ErrorNumber::RecordDeleted);
            }
            if (several)
                db.execute(QStringLiteral("RELEASE recordset_update"));
        } catch (...) {
            if (several) {
                sqlite3_exec(h, "ROLLBACK TO recordset_update", nullptr, nullptr, nullptr);
                sqlite3_exec(h, "RELEASE recordset_update", nullptr, nullptr, nullptr);
            }
            throw;
        }
        if (m_store->keyed && m_store->state[row] != Store::Held) {
            // A changed key may move the row to another rowid.
            for (const QString &t : tableOrder) {
                const int keyCol = m_store->keyColumn.value(t.toLower());
                const int factor = m_store->factorOf(t);
                if (factor < 0)
                    continue;
                const qint64 before = m_store->keys[row * m_store->keyWidth + factor];
                if (m_dirty[keyCol]) {
                    const QVariant rowid = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?")
                                                         .arg(quoteIdent(t), quoteIdent(m_store->keyName.value(t.toLower()))),
                                                     {m_buffer[keyCol]});
                    m_store->keys[row * m_store->keyWidth + factor] = rowid.isNull() ? Store::kNoRow : rowid.toLongLong();
                }
                // Other rows of the set showing the same row of the table
                // (an entry twice in the plan) show what was stored too.
                if (before != Store::kNoRow)
                    copies += m_store->copiesWritten(row, factor, before);
            }
            m_store->rowWritten(row);
        } else {
            // The key may have changed: take it from the buffer before reading back.
            for (const QString &t : tableOrder) {
                const int keyCol = m_store->keyColumn.value(t.toLower());
                const QVariant before = stored.at(keyCol);
                m_store->rows[row][keyCol] = m_buffer[keyCol];
                readBackRow(row, t);
                if (before.isNull())
                    continue;
                for (qsizetype r = 0; r < m_store->rows.size(); ++r) {
                    if (r == row || m_store->deleted[r] || m_store->rows[r].size() <= keyCol
                        || m_store->rows[r].at(keyCol) != before)
                        continue;
                    m_store->rows[r][keyCol] = m_buffer[keyCol];
                    readBackRow(r, t);
                    copies.insert(r);
                }
            }
            m_store->stamp = m_store->changesNow();
        }
    }
    m_store->lastModified = row;
    discardPendingEdit();
    if (m_observer) {
        m_observer->recordsetRowChanged(int(m_store->position(row)));
        for (qsizetype r : std::as_const(copies))
            if (const qsizetype at = m_store->position(r); at >= 0)
                m_observer->recordsetRowChanged(int(at));
    }
}

void Recordset::cancelUpdate()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    discardPendingEdit();
}

void Recordset::deleteRecord()
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (isReadOnly())
        throw makeError(ErrorNumber::ReadOnly);
    requireCurrent();
    if (m_observer && !m_observer->recordsetBeforeLeave(int(Leave::Delete)))
        return;
    discardPendingEdit();
    Database &db = m_store->database();
    const QString t = m_store->insertTable;
    const int keyCol = m_store->keyColumn.value(t.toLower());
    const QVariant key = m_store->cell(m_row, keyCol, false);
    if (m_store->keyed)
        m_store->checkStamp();
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdent(t), quoteIdent(m_store->keyName.value(t.toLower()))),
               {key});
    m_store->stamp = m_store->changesNow();
    const qsizetype pos = m_store->position(m_row);
    m_store->deleted[m_row] = true;
    m_store->pinnedRows.remove(m_row);
    m_store->order.remove(pos);
    m_store->positionsDirty = true;
    m_deletedAt = pos;
    if (m_observer)
        m_observer->recordsetRowsChanged();
}

Recordset Recordset::clone() const
{
    Recordset c;
    c.m_store = m_store;
    if (m_store && !m_store->order.isEmpty()) {
        c.m_where = Where::Row;
        c.m_row = m_store->rowAt(0);
    } else {
        c.m_where = Where::Eof;
    }
    return c;
}

void Recordset::close()
{
    discardPendingEdit();
    m_store.reset();
    m_where = Where::Eof;
    m_row = -1;
    m_deletedAt = -1;
}

} // namespace jet
