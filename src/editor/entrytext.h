#pragma once
// An entry as plain text for the clipboard, laid out for a document or an
// e-mail: a song with its parts in reading order and its chorus and bridge
// headed, a liturgical text, or a Bible passage verse by verse. Lines end
// with CR LF.
#include <QList>
#include <QString>

#include <array>

namespace EntryText {

// The stored texts of a song.
struct Song
{
    QString title;
    QString sequence;                 // as in the sequence box
    std::array<QString, 9> verses{};  // verses[1] to verses[7], verses[8] the ending
    QString chorus;
    QString bridge;
    QString author;
    QString copyright;
};
QString song(const Song &s);

QString liturgy(const QString &title, const QString &text);

// The most verses a passage may span (last index less first) to be copied.
inline constexpr int kMaxVerses = 500;
bool passageTooLong(int firstIndex, int lastIndex);

// One verse of a passage: its label ("John 3 verse 16") and its text.
struct Verse
{
    QString label;
    QString text;
};
QString passage(const QString &title, const QString &bibleName, const QList<Verse> &verses);

} // namespace EntryText
