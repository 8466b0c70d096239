// SqlParts, the tokenizer the record set reads SQL with, the terms of an
// ORDER BY and the items of a select list.
#include "platform/recordset/sqlparts.h"

#include <algorithm>

namespace jet {

namespace {

struct KeywordHit {
    qsizetype where = -1, group = -1, having = -1, order = -1, limit = -1;
};

} // namespace

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

namespace {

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

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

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

bool isOneTable(const QString &from)
{
    bool ok = false;
    const QList<Token> t = tokenize(from, &ok);
    if (!ok || t.isEmpty() || t.size() > 3)
        return false;
    if (std::any_of(t.cbegin(), t.cend(), [](const Token &w) { return w.kind != Token::Word || isJoinWord(w); }))
        return false;
    return t.size() == 1 || (t.size() == 2 && !isWord(t.at(1), "as")) || (t.size() == 3 && isWord(t.at(1), "as"));
}

// The terms of "ORDER BY a, b DESC"; false for what a window cannot
// follow (NULLS FIRST/LAST, parameters, LIMIT).
bool parseOrderTerms(const QString &order, QVector<OrderTerm> &out)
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
QString termColumn(const QString &expr)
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

QString orderSql(const QVector<OrderTerm> &terms, bool backward)
{
    QStringList list;
    for (const OrderTerm &t : terms)
        list << t.expr + ((t.desc != backward) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return QStringLiteral(" ORDER BY ") + list.join(QStringLiteral(", "));
}

// The items of a select list that are neither stars nor a column by
// its name, in order; false where the list cannot be read.
bool selectExpressions(const QString &selectList, QStringList &expressions)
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

} // namespace jet
