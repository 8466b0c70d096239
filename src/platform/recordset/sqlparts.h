#pragma once
// The SQL text tools the record set reads queries and statements with: a
// tokenizer (words, brackets, commas, dots; quoted names unquoted), quoting
// of names, the terms of an ORDER BY and the items of a select list.
// SqlParts (platform/recordset.h) cuts a SELECT into the parts callers
// rewrite.
#include "platform/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace jet {

struct Token {
    enum Kind { Word, Open, Close, Comma, Dot, Other } kind = Other;
    QString text;          // as written
    QString word;          // Word: unquoted, for comparisons
    qsizetype begin = 0;
};

bool isWordChar(QChar c);
QString quoteIdent(const QString &name);
// The tokens of s; *ok false where a quoted name is not closed.
QList<Token> tokenize(const QString &s, bool *ok);
// An unquoted word, in any letter case.
bool isWord(const Token &t, const char *word);
// A word that ends a table of a FROM clause (a join, a condition, ...).
bool isJoinWord(const Token &t);
// A FROM clause of one table alone: "<table> [[AS] <alias>]".
bool isOneTable(const QString &from);

// A term of an ORDER BY.
struct OrderTerm {
    QString expr;   // as the query writes it, with any COLLATE
    bool desc = false;
};

// The terms of "ORDER BY a, b DESC"; false for what a window cannot
// follow (NULLS FIRST/LAST, parameters, LIMIT).
bool parseOrderTerms(const QString &order, QVector<OrderTerm> &out);
// The bare column a term names ("C.TitleX COLLATE NOCASE" -> TitleX), or "".
QString termColumn(const QString &expr);
// " ORDER BY ..." of the terms, each the other way round when backward.
QString orderSql(const QVector<OrderTerm> &terms, bool backward);
// The items of a select list that are neither stars nor a column by its
// name, in order; false where the list cannot be read.
bool selectExpressions(const QString &selectList, QStringList &expressions);

} // namespace jet
