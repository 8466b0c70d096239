#pragma once
// The book-name type-ahead of a typed Bible reference: from its first one
// to five characters a book of the 66 is recognised by a fixed table. The
// state says where the typing stands:
//   0  nothing recognised          2  a prefix with a choice left ("Jo")
//   1  one character ("J", "1 ")   3  "Jud" or "Phi"    4  "Phil"
//   99 the book is complete (also when a second "E" or "J" matches none)
#include <QChar>
#include <QString>
#include <QStringList>

namespace BookTypeAhead {

constexpr short kComplete = 99;

struct Entry
{
    QString text;    // the characters recognised, or the whole book name
    short state = 0;
    bool operator==(const Entry &) const = default;
};

// The entry after one more character (compared upper-cased). A character
// the table does not list for the entry leaves it as it is.
Entry next(const Entry &entry, QChar c);

// The character a key of the projection window stands for: the keypad's
// digits are digits, any other key code is taken as its upper-cased
// character.
QChar keyCharacter(int keyCode);

// The 66 book names the table can produce, in the Bible's order.
const QStringList &bookNames();

} // namespace BookTypeAhead
