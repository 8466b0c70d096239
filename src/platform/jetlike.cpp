#include "platform/jetlike.h"

#include <QChar>
#include <QList>
#include <QPair>

#include <sqlite3.h>

namespace jet {

static char16_t fold(char16_t c)
{
    return QChar(c).toCaseFolded().unicode();
}

LikePattern::LikePattern(QStringView pattern)
{
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern.at(i).unicode();
        Token t;
        if (c == u'*') {
            if (!m_tokens.isEmpty() && m_tokens.last().kind == Token::Star)
                continue;
            t.kind = Token::Star;
        } else if (c == u'?') {
            t.kind = Token::AnyOne;
        } else if (c == u'#') {
            t.kind = Token::Digit;
        } else if (c == u'[') {
            qsizetype j = i + 1;
            const qsizetype close = pattern.indexOf(u']', j);
            if (close < 0) {
                m_valid = false;
                return;
            }
            if (close == j) {
                // "[]" stands for the empty string: it matches no character.
                i = close;
                continue;
            }
            t.kind = Token::Set;
            if (pattern.at(j) == u'!') {
                t.negated = true;
                ++j;
            }
            while (j < close) {
                const char16_t lo = pattern.at(j).unicode();
                if (j + 2 < close && pattern.at(j + 1) == u'-') {
                    const char16_t hi = pattern.at(j + 2).unicode();
                    const char16_t flo = fold(lo), fhi = fold(hi);
                    if (flo > fhi) {
                        m_valid = false;
                        return;
                    }
                    t.ranges.append({flo, fhi});
                    j += 3;
                } else {
                    t.ranges.append({fold(lo), fold(lo)});
                    ++j;
                }
            }
            i = close;
        } else {
            t.kind = Token::Literal;
            t.ch = fold(c);
        }
        m_tokens.append(t);
    }
}

bool LikePattern::matchOne(const Token &t, char16_t c) const
{
    switch (t.kind) {
    case Token::Literal:
        return fold(c) == t.ch;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= u'0' && c <= u'9';
    case Token::Set: {
        const char16_t f = fold(c);
        bool in = false;
        for (const auto &r : t.ranges) {
            if (f >= r.first && f <= r.second) {
                in = true;
                break;
            }
        }
        return in != t.negated;
    }
    case Token::Star:
        break;
    }
    return false;
}

bool LikePattern::matches(QStringView text) const
{
    if (!m_valid)
        return false;
    // Classic wildcard walk: every token but * takes exactly one character,
    // so on a mismatch we only need to return to the last star.
    qsizetype ti = 0, pi = 0;
    qsizetype starP = -1, starT = 0;
    const qsizetype tn = text.size(), pn = m_tokens.size();
    while (ti < tn) {
        if (pi < pn && m_tokens.at(pi).kind == Token::Star) {
            starP = pi++;
            starT = ti;
        } else if (pi < pn && matchOne(m_tokens.at(pi), text.at(ti).unicode())) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < pn && m_tokens.at(pi).kind == Token::Star)
        ++pi;
    return pi == pn;
}

bool likeMatch(QStringView pattern, QStringView text)
{
    return LikePattern(pattern).matches(text);
}

static QStringView textArg(sqlite3_value *v)
{
    const void *data = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QStringView(static_cast<const char16_t *>(data), bytes / 2);
}

static void deletePattern(void *p)
{
    delete static_cast<LikePattern *>(p);
}

// like(pattern, text): SQLite passes the right-hand side of "X LIKE Y" first.
static void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept with the statement while the pattern
    // argument stays the same, so a list query compiles it once.
    auto *compiled = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled) {
        compiled = new LikePattern(textArg(argv[0]));
        sqlite3_set_auxdata(ctx, 0, compiled, deletePattern);
        // set_auxdata may have destroyed it already when it cannot keep it.
        compiled = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) {
            const LikePattern once(textArg(argv[0]));
            sqlite3_result_int(ctx, once.matches(textArg(argv[1])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, compiled->matches(textArg(argv[1])) ? 1 : 0);
}

bool registerLike(sqlite3 *db)
{
    if (!db)
        return false;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    const bool a = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    const bool b = sqlite3_create_function_v2(db, "jetlike", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    return a && b;
}

} // namespace jet
