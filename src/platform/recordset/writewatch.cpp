// Watching writes on the connection. Every set read by rowids is told of a
// statement before it runs (beforeWrite()): after a rollback its values are
// read again. A windowed list (rowidwindows.cpp, windowedjoin.cpp) keeps
// its rows through a statement whose rows can be told before it runs
// (keepThrough() pins or excludes them), or reads every rowid first
// (materialize()). In the Store it keeps watched, and for a windowed list
// what tells a statement that may change its rows: tablesNamed,
// everyWriteMatters, triggersWriting, wordsUsed and rowidAliases; and the
// inserts seen (insertsSeen, insertCeiling).
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <QBitArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace jet {

// Statements that can change the rows of a windowed list: those naming
// its tables, or any where triggers of other tables or foreign keys
// may reach them.
void Recordset::Store::watchListTables(sqlite3 *h)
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

void Recordset::Store::watch(sqlite3 *h)
{
    if (watched)
        return;
    watched = h;
    watchWrites(h, this);
}

void Recordset::Store::beforeWrite(const QString &sql, const SqlParams &given)
{
    // A rollback changes rows without counting as changes: the values
    // read are read again.
    const bool rollback = sql.trimmed().startsWith(QLatin1String("rollback"), Qt::CaseInsensitive);
    if (!windowed) {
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

bool Recordset::Store::isRowidName(const QString &lowerColumn) const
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
bool Recordset::Store::keepThrough(const QString &sql, const SqlParams &given)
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

    if (verb == Insert)
        return keepThroughInsert(t, i);
    return keepThroughChange(sql, given, t, i, verb == Update, tableStart, tableEnd);
}

// An INSERT into the first table: kept through where its rows can be
// left out of the flow by their rowids.
bool Recordset::Store::keepThroughInsert(const QList<Token> &t, qsizetype i)
{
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

// An UPDATE (update) or DELETE of the first table whose table (with
// any alias) is sql's [tableStart, tableEnd) and whose further tokens
// start at t[i]: an UPDATE that sets nothing the list is joined, chosen
// or ordered by changes none of its rows; otherwise the rows it meets
// are pinned or excluded before it runs.
bool Recordset::Store::keepThroughChange(const QString &sql, const SqlParams &given, const QList<Token> &t, qsizetype i,
                                         bool update, qsizetype tableStart, qsizetype tableEnd)
{
    qsizetype where = -1;
    int depth = 0;
    bool setsListed = false;
    int valuesBefore = 0;   // positional values before WHERE
    if (update && (i >= t.size() || !isWord(t.at(i), "set")))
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
        } else if (update && where < 0 && (isWord(t.at(j - 1), "set") || t.at(j - 1).kind == Token::Comma)) {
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
    if (update && !setsListed)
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
    return pinMet(met);
}

// The rows a statement about to run meets (met, first rowids): each
// row of the set among them pinned at its place (a few not read yet
// counted to find it), each of them left out of the flow. False where
// there are too many, or one cannot be placed.
bool Recordset::Store::pinMet(const QVector<qint64> &met)
{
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
            p.set(QStringLiteral("windowrow_"), id);
            Statement in(database().checkedHandle(),
                         QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + windowFrom
                             + (flow.isEmpty() ? QStringLiteral(" WHERE ") : flow + QStringLiteral(" AND "))
                             + keyedQuery.refs.first() + QStringLiteral(".rowid = @windowrow_)"),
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

} // namespace jet
