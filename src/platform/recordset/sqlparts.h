#pragma once
// The SQL text tools the record set reads queries and statements with: a
// tokenizer (words, brackets, commas, dots; quoted names unquoted) and
// quoting of names. SqlParts (platform/recordset.h) cuts a SELECT into
// the parts callers rewrite.
#include "platform/recordset.h"

#include <QList>
#include <QString>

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

} // namespace jet
