// Reading a query's select list and FROM clause into a KeyedQuery.
#include "platform/recordset/keyedquery.h"
#include "platform/recordset/sqlparts.h"

namespace jet {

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

} // namespace jet
