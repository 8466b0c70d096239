#pragma once
// Like patterns as the entry database has always used them:
//   *      any run of characters (also none, also line breaks)
//   ?      exactly one character
//   #      exactly one digit 0-9
//   [abc]  one of the listed characters; [a-z] a range; [!a-c] none of them
//   []     nothing (matches the empty string)
// Letter case is ignored. Inside brackets *, ? and # stand for themselves.
// A pattern that cannot be read (a lone "[", a range like [z-a]) matches
// nothing and raises no error.
//
// On every connection opened through jet::Workspace the SQL operator LIKE
// (and the function jetlike(pattern, text)) follows these rules:
//   ... WHERE Title LIKE :pattern        with pattern "*grace*"
// A Null on either side gives Null, as any comparison with Null does.
#include <QList>
#include <QPair>
#include <QStringView>
#include <QtGlobal>

struct sqlite3;

namespace jet {

class LikePattern
{
public:
    explicit LikePattern(QStringView pattern);
    bool isValid() const { return m_valid; }
    bool matches(QStringView text) const;
    // The same for UTF-8 text; false in *decided when the pattern cannot
    // be matched on UTF-8 directly (the caller then converts the text).
    bool matchesUtf8(const char *text, qsizetype bytes, bool *decided) const;

private:
    // Patterns of literal characters and stars only ("*grace*",
    // "*love*grace*") are matched as runs of text found in turn.
    void prepareRuns();
    void prepareNeeded();
    template <class Ch, class Fold>
    bool runsMatch(const Ch *text, qsizetype n, Fold fold) const;
    struct Token {
        enum Kind { Literal, AnyOne, Digit, Set, Star } kind = Literal;
        char16_t ch = 0;                                 // Literal, folded
        bool negated = false;                            // Set
        QList<QPair<char16_t, char16_t>> ranges;         // Set, folded bounds
        quint64 ascii[2] = {0, 0};                       // the ASCII characters it takes, as bits
        // ... listed where they are four at most (-1 where more)
        int asciiCount = -1;
        unsigned char asciiTaken[4] = {0, 0, 0, 0};
    };
    bool takes(const Token &t, char16_t c) const
    {
        return c < 0x80 ? (t.ascii[c >> 6] >> (c & 63)) & 1 : matchOne(t, c);
    }
    bool matchOne(const Token &t, char16_t c) const;
    template <class Ch>
    bool walk(const Ch *text, qsizetype n) const;
    QList<Token> m_tokens;
    bool m_valid = true;
    bool m_runsOnly = false;     // only literals and stars
    bool m_runsAscii = false;    // ... and every literal is ASCII
    // ... and no literal is a letter that a non-ASCII character folds to
    // (s, k): UTF-8 text is then matched byte by byte whatever it holds.
    bool m_runsAnyText = false;
    QList<QList<char16_t>> m_runs; // folded literal runs between stars
    // For each run between stars: how far a search for it in bytes may
    // move on after the byte under the run's last place (Horspool).
    QList<QList<quint8>> m_skips;
    // Patterns with other wildcards: their longest run of ASCII literals,
    // which ASCII text must hold somewhere to match, with its skips.
    QList<char16_t> m_needed;
    QList<quint8> m_neededSkips;
    // ... and for each star (by its place among the tokens), the run of
    // ASCII literals that follows it, right after it or after `offset`
    // other tokens (each one character: "*[gm]lory", "*?race"), where
    // looking for the run finds the places a match may start at sooner
    // than looking for the first token does; empty elsewhere.
    struct AfterStar {
        QList<char16_t> run;
        QList<quint8> skips;
        qsizetype offset = 0;
    };
    QList<AfterStar> m_afterStar;
};

// Convenience: does text match pattern? (False for an invalid pattern.)
bool likeMatch(QStringView pattern, QStringView text);

// Installs LIKE and jetlike() on an open SQLite connection. Returns false
// when SQLite refused the registration.
bool registerLike(sqlite3 *db);

} // namespace jet
