#include "platform/jetlike.h"

#include <QChar>
#include <QList>
#include <QPair>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sqlite3.h>

namespace jet {

static char16_t fold(char16_t c)
{
    // Most text is ASCII: its folding is only A-Z to a-z.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

// Sorts a class's ranges and joins those that touch or overlap, so that a
// character is looked up by halving however long the class is.
static void normaliseRanges(QList<QPair<char16_t, char16_t>> &ranges)
{
    std::sort(ranges.begin(), ranges.end());
    QList<QPair<char16_t, char16_t>> joined;
    for (const auto &r : std::as_const(ranges)) {
        if (!joined.isEmpty() && int(r.first) <= int(joined.last().second) + 1)
            joined.last().second = std::max(joined.last().second, r.second);
        else
            joined.append(r);
    }
    ranges = joined;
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
            normaliseRanges(t.ranges);
            i = close;
        } else {
            t.kind = Token::Literal;
            t.ch = fold(c);
        }
        m_tokens.append(t);
    }
    for (Token &t : m_tokens) {
        if (t.kind == Token::Star)
            continue;
        int count = 0;
        for (char16_t c = 0; c < 0x80; ++c) {
            if (matchOne(t, c)) {
                t.ascii[c >> 6] |= quint64(1) << (c & 63);
                if (count < 4)
                    t.asciiTaken[count] = uchar(c);
                ++count;
            }
        }
        t.asciiCount = count <= 4 ? count : -1;
    }
    prepareRuns();
}

// Horspool's skips for a run of folded ASCII characters looked for in
// bytes: how far the search may move on after the byte under the run's
// last place.
static QList<quint8> horspoolSkips(const QList<char16_t> &run)
{
    const qsizetype m = run.size();
    QList<quint8> skip(256, quint8(std::min<qsizetype>(m, 255)));
    for (qsizetype k = 0; k + 1 < m; ++k) {
        const quint8 d = quint8(std::min<qsizetype>(m - 1 - k, 255));
        skip[run.at(k)] = d;
        if (run.at(k) >= u'a' && run.at(k) <= u'z')
            skip[run.at(k) - 32] = d;
    }
    return skip;
}

static char16_t foldAsciiByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : char16_t(c);
}

// The first place from pos on (up to end, where the run must have ended)
// where bytes hold the run, folded; -1 when none does.
static qsizetype findRun(const unsigned char *text, qsizetype pos, qsizetype end, const QList<char16_t> &run,
                         const quint8 *skip)
{
    const qsizetype m = run.size();
    if (m == 0)
        return pos <= end ? pos : -1;
    const char16_t lastChar = run.at(m - 1);
#if defined(__SSE2__)
    // 16 places at a time: those where the run's first and last characters
    // stand (a letter in either case) are the places to look at closer. The
    // last places, fewer than 16 from the end, by the skips below.
    {
        auto lettersFolded = [](char16_t c) { return _mm_set1_epi8(c >= u'a' && c <= u'z' ? 0x20 : 0); };
        const __m128i firstFold = lettersFolded(run.at(0)), firstChar = _mm_set1_epi8(char(run.at(0)));
        const __m128i lastFold = lettersFolded(lastChar), lastChar16 = _mm_set1_epi8(char(lastChar));
        for (; pos + m - 1 + 16 <= end; pos += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos + m - 1));
            const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstFold), firstChar),
                                               _mm_cmpeq_epi8(_mm_or_si128(b, lastFold), lastChar16));
            for (uint mask = uint(_mm_movemask_epi8(both)); mask; mask &= mask - 1) {
                const qsizetype at = pos + qCountTrailingZeroBits(mask);
                qsizetype k = 1;
                while (k + 1 < m && foldAsciiByte(text[at + k]) == run.at(k))
                    ++k;
                if (k + 1 >= m)
                    return at;
            }
        }
    }
#endif
    while (pos + m <= end) {
        const unsigned char c = text[pos + m - 1];
        if (foldAsciiByte(c) == lastChar) {
            qsizetype k = 0;
            while (k < m && foldAsciiByte(text[pos + k]) == run.at(k))
                ++k;
            if (k == m)
                return pos;
        }
        pos += skip[c];
    }
    return -1;
}

void LikePattern::prepareRuns()
{
    // Literals after stars are taken as runs by the walk where prepareNeeded
    // lists them; none for the patterns it does not prepare.
    m_afterStar.resize(m_tokens.size());
    m_runsOnly = true;
    m_runsAscii = true;
    QList<char16_t> run;
    for (const Token &t : std::as_const(m_tokens)) {
        if (t.kind == Token::Star) {
            m_runs.append(run);
            run.clear();
        } else if (t.kind == Token::Literal
                   || (t.kind == Token::Set && !t.negated && t.ranges.size() == 1
                       && t.ranges.first().first == t.ranges.first().second)) {
            // A class of one character ("[?]") is that character.
            const char16_t ch = t.kind == Token::Literal ? t.ch : t.ranges.first().first;
            run.append(ch);
            // A folded non-ASCII letter may stand for an ASCII one in the
            // text (the Kelvin sign for k): such runs need the full folding.
            if (ch >= 0x80)
                m_runsAscii = false;
        } else {
            m_runsOnly = false;
            m_runs.clear();
            prepareNeeded();
            return;
        }
    }
    m_runs.append(run);
    m_runsAnyText = m_runsAscii;
    for (const QList<char16_t> &r : std::as_const(m_runs)) {
        for (const char16_t c : r)
            if (c == u's' || c == u'k')
                m_runsAnyText = false;
    }
    if (!m_runsAscii)
        return;
    for (const QList<char16_t> &r : std::as_const(m_runs))
        m_skips.append(horspoolSkips(r));
}

void LikePattern::prepareNeeded()
{
    QList<char16_t> run;
    qsizetype star = -1;     // the star before the run, where there is one
    qsizetype offset = 0;    // ... and the tokens between them
    auto endRun = [&] {
        if (run.size() > m_needed.size())
            m_needed = run;
        // A run of one letter after other tokens only where the first of
        // them takes more ASCII characters than that letter's two cases
        // (a long class, "?", "#"): the walk looks for that token's few
        // characters itself.
        bool worth = run.size() >= 2;
        if (star >= 0 && offset > 0 && run.size() == 1) {
            const int count = m_tokens.at(star + 1).asciiCount;
            const bool letter = run.first() >= u'a' && run.first() <= u'z';
            worth = count < 0 || count > (letter ? 2 : 1);
        }
        if (star >= 0 && worth)
            m_afterStar[star] = {run, horspoolSkips(run), offset};
        star = -1;
        offset = 0;
        run.clear();
    };
    for (qsizetype i = 0; i < m_tokens.size(); ++i) {
        const Token &t = m_tokens.at(i);
        const bool one = t.kind == Token::Literal
            || (t.kind == Token::Set && !t.negated && t.ranges.size() == 1 && t.ranges.first().first == t.ranges.first().second);
        const char16_t ch = t.kind == Token::Literal ? t.ch : one ? t.ranges.first().first : 0;
        if (one && ch < 0x80) {
            run.append(ch);
        } else if (t.kind == Token::Star) {
            endRun();
            star = i;
        } else if (star >= 0 && run.isEmpty()) {
            // Every token but a star takes exactly one character.
            ++offset;
        } else {
            endRun();
        }
    }
    endRun();
    // One or two characters are found about as soon by the walk itself.
    if (m_needed.size() < 3)
        m_needed.clear();
    else
        m_neededSkips = horspoolSkips(m_needed);
}

// Each run between stars is found at the first place after the previous
// one; the first run must open the text unless a star leads, the last
// must close it unless a star trails. Over UTF-8 (or ASCII) bytes a run is
// looked for with Horspool's skips.
template <class Ch, class Fold>
bool LikePattern::runsMatch(const Ch *text, qsizetype n, Fold fold) const
{
    auto at = [&](const QList<char16_t> &run, qsizetype pos) {
        for (qsizetype k = 0; k < run.size(); ++k) {
            if (fold(text[pos + k]) != run.at(k))
                return false;
        }
        return true;
    };
    const qsizetype count = m_runs.size();
    if (count == 1) {
        const QList<char16_t> &only = m_runs.first();
        return only.size() == n && at(only, 0);
    }
    const QList<char16_t> &first = m_runs.first();
    if (first.size() > n || !at(first, 0))
        return false;
    qsizetype pos = first.size();
    const QList<char16_t> &last = m_runs.last();
    const qsizetype end = n - last.size();
    if (end < pos)
        return false;
    for (qsizetype r = 1; r + 1 < count; ++r) {
        const QList<char16_t> &run = m_runs.at(r);
        const qsizetype m = run.size();
        if (m == 0)
            continue;
        bool found = false;
        if constexpr (sizeof(Ch) == 1) {
            pos = findRun(text, pos, end, run, m_skips.at(r).constData());
            found = pos >= 0;
        } else {
            const char16_t c0 = run.first();
            for (; pos + m <= end; ++pos) {
                if (fold(text[pos]) == c0 && at(run, pos)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return false;
        pos += m;
    }
    return at(last, end);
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
        // The last range that starts at or before f.
        auto after = std::upper_bound(t.ranges.cbegin(), t.ranges.cend(), f,
                                      [](char16_t x, const QPair<char16_t, char16_t> &r) { return x < r.first; });
        const bool in = after != t.ranges.cbegin() && f <= (after - 1)->second;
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
    if (m_runsOnly)
        return runsMatch(text.utf16(), text.size(), [](char16_t c) { return fold(c); });
    return walk(text.utf16(), text.size());
}

// The first place from pos on (before n) where ASCII bytes hold one of the
// `count` bytes listed (at most four); n where none does.
static qsizetype findAnyOf(const unsigned char *text, qsizetype pos, qsizetype n, const unsigned char *bytes, int count)
{
    if (count == 0)
        return n;
    const unsigned char b0 = bytes[0], b1 = bytes[count > 1 ? 1 : 0], b2 = bytes[count > 2 ? 2 : 0],
                        b3 = bytes[count > 3 ? 3 : 0];
#if defined(__SSE2__)
    const __m128i v0 = _mm_set1_epi8(char(b0)), v1 = _mm_set1_epi8(char(b1)), v2 = _mm_set1_epi8(char(b2)),
                  v3 = _mm_set1_epi8(char(b3));
    for (; pos + 16 <= n; pos += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + pos));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, v0), _mm_cmpeq_epi8(chunk, v1)),
                                         _mm_or_si128(_mm_cmpeq_epi8(chunk, v2), _mm_cmpeq_epi8(chunk, v3)));
        if (const int mask = _mm_movemask_epi8(hit))
            return pos + qCountTrailingZeroBits(uint(mask));
    }
#endif
    for (; pos < n; ++pos) {
        const unsigned char c = text[pos];
        if (c == b0 || c == b1 || c == b2 || c == b3)
            return pos;
    }
    return n;
}

// Classic wildcard walk: every token but * takes exactly one character,
// so on a mismatch we only need to return to the last star. A star takes
// at once every character up to the first one the token after it takes
// (a match can start nowhere before), and a star that ends the pattern
// takes the rest of the text.
template <class Ch>
bool LikePattern::walk(const Ch *text, qsizetype tn) const
{
    qsizetype ti = 0, pi = 0;
    qsizetype starP = -1, starT = 0;
    const qsizetype pn = m_tokens.size();
    // Stars never follow one another: the token after a star is another.
    // Over ASCII bytes a token that takes a few characters alone (a
    // letter in either case, a short class) is looked for 16 bytes at a
    // time.
    auto skipToNext = [&] {
        const Token &next = m_tokens.at(starP + 1);
        if constexpr (sizeof(Ch) == 1) {
            // Where letters follow the star (after a few tokens of one
            // character each, at most), the first place that holds them
            // all (found as a run between stars is), less those tokens.
            const AfterStar &after = m_afterStar.at(starP);
            if (!after.run.isEmpty()) {
                const qsizetype at = findRun(text, starT + after.offset, tn, after.run, after.skips.constData());
                starT = at < 0 ? tn : at - after.offset;
                ti = starT;
                return;
            }
            if (next.asciiCount >= 0) {
                starT = findAnyOf(text, starT, tn, next.asciiTaken, next.asciiCount);
                ti = starT;
                return;
            }
        }
        while (starT < tn && !takes(next, char16_t(text[starT])))
            ++starT;
        ti = starT;
    };
    while (ti < tn) {
        if (pi < pn && m_tokens.at(pi).kind == Token::Star) {
            starP = pi++;
            if (pi == pn)
                return true;
            starT = ti;
            skipToNext();
        } else if (pi < pn && takes(m_tokens.at(pi), char16_t(text[ti]))) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ++starT;
            skipToNext();
        } else {
            return false;
        }
    }
    while (pi < pn && m_tokens.at(pi).kind == Token::Star)
        ++pi;
    return pi == pn;
}

static bool isAscii(const char *text, qsizetype bytes)
{
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

bool LikePattern::matchesUtf8(const char *text, qsizetype bytes, bool *decided) const
{
    *decided = false;
    if (!m_valid) {
        *decided = true;
        return false;
    }
    if (!m_runsOnly || !m_runsAscii) {
        // Pure ASCII text is its own UTF-16, character for character.
        if (!isAscii(text, bytes))
            return false;
        *decided = true;
        const auto *bytesOf = reinterpret_cast<const unsigned char *>(text);
        // ASCII text without the pattern's longest literal run cannot match.
        if (!m_needed.isEmpty() && findRun(bytesOf, 0, bytes, m_needed, m_neededSkips.constData()) < 0)
            return false;
        return walk(bytesOf, bytes);
    }
    // Pure ASCII text is its own UTF-16, character for character. Other
    // UTF-8 text also matches byte by byte where no character of it can
    // stand for a letter of the runs: every byte of a non-ASCII character
    // is 0x80 or above, and among such characters only the long s and the
    // Kelvin sign fold to ASCII letters.
    if (!m_runsAnyText && !isAscii(text, bytes))
        return false;
    *decided = true;
    return runsMatch(reinterpret_cast<const unsigned char *>(text), bytes, foldAsciiByte);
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

// The last pattern compiled on a connection, for each of its functions.
// SQLite drops what a call keeps with the statement (its auxdata) whenever
// the statement is reset: a search read in ranges resets its statement for
// each range, and a pasted class of thousands of characters takes longer to
// compile than a range's rows take to match. The connection's own calls
// come one at a time, as its statements run.
struct LastPattern {
    QString text;
    std::shared_ptr<const LikePattern> compiled;
};

static void deleteLastPattern(void *p)
{
    delete static_cast<LastPattern *>(p);
}

static void deleteKeptPattern(void *p)
{
    delete static_cast<std::shared_ptr<const LikePattern> *>(p);
}

// like(pattern, text): SQLite passes the right-hand side of "X LIKE Y" first.
static void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept with the statement while the pattern
    // argument stays the same, so a list query compiles it once; and with
    // the connection, for the statement's next run after a reset.
    const LikePattern *compiled = nullptr;
    if (const auto *kept = static_cast<std::shared_ptr<const LikePattern> *>(sqlite3_get_auxdata(ctx, 0))) {
        compiled = kept->get();
    } else {
        auto *last = static_cast<LastPattern *>(sqlite3_user_data(ctx));
        const QStringView text = textArg(argv[0]);
        if (!last->compiled || last->text != text) {
            last->compiled.reset();
            last->text = text.toString();
            last->compiled = std::make_shared<const LikePattern>(text);
        }
        compiled = last->compiled.get();
        sqlite3_set_auxdata(ctx, 0, new std::shared_ptr<const LikePattern>(last->compiled), deleteKeptPattern);
    }
    bool decided = false;
    const char *utf8 = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const bool hit = compiled->matchesUtf8(utf8, sqlite3_value_bytes(argv[1]), &decided);
    if (decided) {
        sqlite3_result_int(ctx, hit ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, compiled->matches(textArg(argv[1])) ? 1 : 0);
}

bool registerLike(sqlite3 *db)
{
    if (!db)
        return false;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Each function its own last pattern, freed with the function (also
    // where the registration fails).
    const bool a = sqlite3_create_function_v2(db, "like", 2, flags, new LastPattern, likeFunction, nullptr, nullptr,
                                              deleteLastPattern)
        == SQLITE_OK;
    const bool b = sqlite3_create_function_v2(db, "jetlike", 2, flags, new LastPattern, likeFunction, nullptr, nullptr,
                                              deleteLastPattern)
        == SQLITE_OK;
    return a && b;
}

} // namespace jet
