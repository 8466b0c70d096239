#pragma once
// The verse count of the Bible tab: in how many verses of the loaded Bible
// (all of it, or one testament) a word or phrase occurs. The text is
// matched as a Like pattern "*" + text + "*" over the whole Text column,
// verse numbers included, so "*", "?", "#" and "[...]" keep their pattern
// meaning; the text is bound, never written into the statement.
#include <QString>

#include <optional>

namespace jet {
class Database;
}

namespace VerseCount {

enum class Scope { All, OldTestament, NewTestament };

// The condition that limits the count to a testament ("" for All).
QString testamentClause(Scope scope);

// The number of verses whose text matches; nothing when the matcher
// cannot read the pattern (a lone "[", a range such as [z-a]). Database
// errors are thrown as jet::Error.
std::optional<int> count(jet::Database &bible, const QString &text, Scope scope);

// What the operator is told.
QString message(const QString &text, int verses, Scope scope);
QString refusedMessage(const QString &text);

} // namespace VerseCount
