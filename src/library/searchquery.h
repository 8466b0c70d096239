#pragma once
// The entry search's rules that need no window: the patterns of the quick
// find and of the full search, the full search's record source, and how
// the found text is looked for in an entry's boxes.
//
// Both searches go through the Like matcher (platform/jetlike.h) with the
// typed text bound as a parameter, never written into the SQL:
//   quick find   the title is like the text followed by "*": "*", "?",
//                "#" and "[..]" keep their pattern meaning (a pattern the
//                matcher cannot read, such as a lone "[", finds nothing);
//   full search  "*", "#" and "[..]" keep their pattern meaning, "?" is a
//                question mark.
#include "platform/dbworkspace.h"

#include <QString>
#include <QStringList>

namespace SearchQuery {

// Up to this many characters the box does a quick find; from one more on,
// the delayed full search.
constexpr int kQuickFindMaxLength = 3;
// The delay of the full search after the last keystroke.
constexpr int kDelayMs = 400;

// The caption suffix of a search result.
QString captionSuffix();

// The quick find's pattern: titles beginning with the typed text.
QString quickFindPattern(const QString &typed);
// The quick find's condition on the listed rows; its one parameter is
// the pattern.
QString quickFindCriterion();
// The quick find as it runs: the condition above with its pattern and,
// where the typed text is plain printable ASCII (no pattern character),
// the title ranges of the index on Title that hold every title the
// pattern can match, so the database seeks them rather than matching
// every title. The Like matcher still decides. A letter of the text also
// matches the non-ASCII letters that fold to it (an "s" the long s, a "k"
// the Kelvin sign): each such spelling of the text is a range of its own.
struct QuickFind {
    QString criterion;
    jet::SqlParams params;
};
QuickFind quickFind(const QString &typed);
// The characters other than the ASCII letters themselves that the Like
// matcher folds to the ASCII letter c (none for most letters).
QString foldedToAscii(QChar c);

// The form the search text is kept in between searches (every "'"
// doubled), and back.
QString doubledQuotes(const QString &text);
QString singleQuotes(const QString &text);

// The full search's pattern for a kept search text: anything, the text
// with "?" as a literal question mark, anything.
QString fullSearchPattern(const QString &searchText);
// The columns the full search looks in, in the order of its condition.
const QStringList &searchedColumns();
// How the full search finds its entries: the Like matcher on every
// entry; the matcher on the entries the text index finds for the
// pattern's literal runs (see textIndexQuery); or the text index alone,
// for a pattern that is one literal text between its stars (see
// exactIndexQuery), which finds exactly what the matcher would.
enum class Lookup { Matcher, IndexThenMatcher, IndexAlone };
// The way for a kept search text on a database with or without the text
// index.
Lookup lookupFor(const QString &searchText, bool hasTextIndex);
// The full search's record source; its parameters are :pattern (the
// matcher's) and :trigrams (the text index's). Use an index lookup only
// where the database has the text index and lookupFor() allows it.
QString fullSearchSource(bool favouritesOnly, Lookup lookup = Lookup::Matcher);
QString fullSearchSource(bool favouritesOnly, bool indexed);
jet::SqlParams fullSearchParams(const QString &searchText);

// The text index's query for a kept search text: every run of at least
// three literal characters of its pattern as a phrase, all of them
// required. Empty when the pattern has no such run. Only characters that
// match nothing but themselves and their ASCII letter case go into a run
// (an "s" also matches the long s, a "k" the Kelvin sign, which the index
// folds otherwise), so every entry the Like matcher finds is among the
// entries the index finds.
QString textIndexQuery(const QString &searchText);

// The text index's query that finds exactly the entries the Like matcher
// finds, for a pattern that is "*", three or more literal printable ASCII
// characters (a "?" among them literal), "*": that text as one phrase.
// The index and the matcher fold letter case alike (the long s and the
// Kelvin sign, the only other characters folded into ASCII, to "s" and
// "k" in both), and a phrase of the trigram index is found where its text
// stands in one column, as the matcher looks in one column at a time.
// Empty for any other pattern.
QString exactIndexQuery(const QString &searchText);

// What the entry boxes are searched for: the kept text with its quotes
// single again, cut before its first "*".
QString markedText(const QString &searchText);
// Where `what` first stands in `text`, letter case ignored; -1 when it does
// not, and always for an empty `what`.
int findIn(const QString &text, const QString &what);

} // namespace SearchQuery
