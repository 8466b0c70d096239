#pragma once
// The rules of the entry boxes, apart from the window: the title's search
// key, the default display sequence of a new entry, what the key and the
// sequence boxes accept as they are typed, the key check when the key box
// is left, and where the verse panel scrolls for a box.
#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace EntryFields {

// Backspace as a typed character.
inline constexpr QChar kBackspace = QChar(8);

// The number of verse boxes (VerseSlot 0 to 9): 0 chorus, 1 to 7 the
// verses, 8 the ending, 9 the bridge.
inline constexpr int kVerseBoxes = 10;
using FilledBoxes = std::array<bool, kVerseBoxes>;

// The title's search key: the title without full stops, commas,
// apostrophes, exclamation and question marks, semicolons, colons and
// double quotes, with every "è" turned into "e" (the capital stays).
QString titleX(const QString &title);

// The display sequence a new entry gets from its filled verse boxes: each
// verse up to the highest filled one followed by "C" when there is a
// chorus ("CC" for a chorus alone), "BC" or "B" for a bridge, "E" for an
// ending, and "1" when nothing is filled.
QString defaultSequence(const FilledBoxes &filled);

// The key box as it is typed: text, caret and selection length before the
// character. Returns the character the box takes (the typed one, or the
// one it stands for), or nothing when it is dropped.
std::optional<QChar> keyBoxAccepts(const QString &text, int selStart, int selLength, QChar typed);

// The sequence box as it is typed: a verse digit, "C", "B" or "E" passes
// (as upper case) only when its box holds text; Backspace passes.
std::optional<QChar> sequenceBoxAccepts(QChar typed, const FilledBoxes &filled);

// A key left in the box that starts with "m", "b" or "#" is no key.
bool isInvalidKey(const QString &key);

// The verse panel's scroll value that brings verse box `box` into view, or
// nothing when the panel stays where it is.
std::optional<int> panelScrollFor(int box);

// A Bible passage's text laid out for the passage box: a line break after
// every sentence end, then long lines broken at commas.
QString layoutPassage(const QString &text);

// The title of a passage from its first and last verse labels ("John 3
// verse 16" and "John 3 verse 18" give "John 3 verse 16 - 18"): the end's
// verse number alone when both lie in one chapter, else the whole end.
QString passageTitle(const QString &start, const QString &end);

// How many times a duplicate Bible entry is tried again with "(Dup)"
// added before it is refused as a duplicate.
inline constexpr int kMaxDupRetries = 20;

// The list's title caption after a save: "Title: ( n )" followed by what
// stood after the last ")" of the old caption (the list mode's suffix).
QString captionWithCount(const QString &oldCaption, int count);

} // namespace EntryFields
