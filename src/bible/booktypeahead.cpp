#include "bible/booktypeahead.h"

#include "platform/vkeys.h"

#include <QHash>

namespace BookTypeAhead {

namespace {

// One row: with `from` typed, character `c` gives `to` in state `state`
// (a book name alone is state 99).
struct Rule
{
    const char *from;
    char c;
    const char *to;
    short state;
};

constexpr short K = kComplete;

const Rule kRules[] = {
    // State 0: the first character.
    {"", '1', "1 ", 1}, {"", '2', "2 ", 1}, {"", '3', "3 John", K}, {"", 'C', "Colossians", K},
    {"", 'I', "Isaiah", K}, {"", 'S', "Song of Songs", K}, {"", 'T', "Titus", K},
    {"", 'G', "G", 1}, {"", 'E', "E", 1}, {"", 'N', "N", 1}, {"", 'D', "D", 1}, {"", 'J', "J", 1},
    {"", 'L', "L", 1}, {"", 'H', "H", 1}, {"", 'R', "R", 1}, {"", 'P', "P", 1}, {"", 'A', "A", 1},
    {"", 'O', "O", 1}, {"", 'M', "M", 1}, {"", 'Z', "Z", 1},
    // State 1: the second character.
    {"G", 'E', "Genesis", K}, {"L", 'E', "Leviticus", K}, {"R", 'E', "Revelation", K},
    {"N", 'E', "Nehemiah", K}, {"D", 'E', "Deuteronomy", K}, {"J", 'E', "Jeremiah", K},
    {"H", 'E', "Hebrews", K}, {"Z", 'E', "Ze", 2},
    {"G", 'A', "Galatians", K}, {"N", 'A', "Nahum", K}, {"D", 'A', "Daniel", K},
    {"L", 'A', "Lamentations", K}, {"J", 'A', "James", K}, {"H", 'A', "Ha", 2}, {"M", 'A', "Ma", 2},
    {"J", 'O', "Jo", 2}, {"R", 'O', "Romans", K}, {"H", 'O', "Hosea", K},
    {"J", 'U', "Ju", 2}, {"N", 'U', "Numbers", K}, {"L", 'U', "Luke", K}, {"R", 'U', "Ruth", K},
    {"E", 'Z', "Ez", 2},
    {"E", 'X', "Exodus", K},
    {"E", 'S', "Esther", K}, {"P", 'S', "Psalms", K}, {"1 ", 'S', "1 Samuel", K}, {"2 ", 'S', "2 Samuel", K},
    {"P", 'R', "Proverbs", K},
    {"E", 'C', "Ecclesiastes", K}, {"A", 'C', "Acts", K}, {"1 ", 'C', "1 C", 2}, {"2 ", 'C', "2 C", 2},
    {"A", 'M', "Amos", K},
    {"O", 'B', "Obadiah", K},
    {"M", 'I', "Micah", K},
    {"E", 'P', "Ephesians", K}, {"1 ", 'P', "1 Peter", K}, {"2 ", 'P', "2 Peter", K},
    {"P", 'H', "Ph", 2},
    {"1 ", 'K', "1 Kings", K}, {"2 ", 'K', "2 Kings", K},
    {"1 ", 'T', "1 T", 2}, {"2 ", 'T', "2 T", 2},
    {"1 ", 'J', "1 John", K}, {"2 ", 'J', "2 John", K},
    // State 2.
    {"Ha", 'B', "Habakkuk", K}, {"Jo", 'B', "Job", K},
    {"Ha", 'G', "Haggai", K},
    {"Jo", 'S', "Joshua", K},
    {"Jo", 'H', "John", K}, {"1 C", 'H', "1 Chronicles", K}, {"2 C", 'H', "2 Chronicles", K},
    {"1 T", 'H', "1 Thessalonians", K}, {"2 T", 'H', "2 Thessalonians", K},
    {"Jo", 'E', "Joel", K}, {"Ez", 'E', "Ezekiel", K},
    {"Jo", 'N', "Jonah", K},
    {"Ma", 'T', "Matthew", K},
    {"Ma", 'L', "Malachi", K},
    {"Ze", 'P', "Zephaniah", K},
    {"Ze", 'C', "Zechariah", K},
    {"Ju", 'D', "Jud", 3},
    {"Ph", 'I', "Phi", 3}, {"1 T", 'I', "1 Timothy", K}, {"2 T", 'I', "2 Timothy", K},
    {"Ez", 'R', "Ezra", K}, {"Ma", 'R', "Mark", K},
    {"1 C", 'O', "1 Corinthians", K}, {"2 C", 'O', "2 Corinthians", K},
    // States 3 and 4.
    {"Phi", 'L', "Phil", 4}, {"Jud", 'E', "Jude", K}, {"Jud", 'G', "Judges", K},
    {"Phil", 'I', "Philippians", K}, {"Phil", 'E', "Philemon", K},
};

// The state a rule's `from` text stands in.
short stateOf(const char *from)
{
    const QString f = QString::fromLatin1(from);
    if (f.isEmpty())
        return 0;
    if (f == QLatin1String("Jud") || f == QLatin1String("Phi"))
        return 3;
    if (f == QLatin1String("Phil"))
        return 4;
    return f.size() == 1 || f.endsWith(QLatin1Char(' ')) ? 1 : 2;
}

// Table lookup by state, entry text and character.
struct Key
{
    short state;
    QString from;
    char c;
    bool operator==(const Key &) const = default;
};
size_t qHash(const Key &k, size_t seed = 0)
{
    return ::qHash(k.from, seed) ^ (size_t(k.state) << 8) ^ size_t(uchar(k.c));
}

const QHash<Key, Entry> &table()
{
    static const QHash<Key, Entry> t = [] {
        QHash<Key, Entry> h;
        for (const Rule &r : kRules)
            h.insert(Key{stateOf(r.from), QString::fromLatin1(r.from), r.c},
                     Entry{QString::fromLatin1(r.to), r.state});
        return h;
    }();
    return t;
}

} // namespace

Entry next(const Entry &entry, QChar c)
{
    const QChar up = c.toUpper();
    if (up.unicode() > 127)
        return entry;
    const char ch = char(up.unicode());
    const auto found = table().constFind(Key{entry.state, entry.text, ch});
    if (found != table().constEnd())
        return *found;
    // A second "E" or "J" that matches no book completes the entry as it
    // stands.
    if (entry.state == 1 && (ch == 'E' || ch == 'J'))
        return Entry{entry.text, kComplete};
    return entry;
}

QChar keyCharacter(int keyCode)
{
    if (keyCode >= Vk::Numpad0 && keyCode <= Vk::Numpad9)
        return QChar(u'0' + (keyCode - Vk::Numpad0));
    return QChar(char16_t(keyCode & 0xFFFF)).toUpper();
}

const QStringList &bookNames()
{
    static const QStringList names = {
        "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth", "1 Samuel",
        "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra", "Nehemiah", "Esther", "Job",
        "Psalms", "Proverbs", "Ecclesiastes", "Song of Songs", "Isaiah", "Jeremiah", "Lamentations", "Ezekiel",
        "Daniel", "Hosea", "Joel", "Amos", "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah",
        "Haggai", "Zechariah", "Malachi", "Matthew", "Mark", "Luke", "John", "Acts", "Romans", "1 Corinthians",
        "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians", "1 Thessalonians",
        "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James", "1 Peter",
        "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation"};
    return names;
}

} // namespace BookTypeAhead
