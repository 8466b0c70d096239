#include "editor/entrytext.h"

#include "bible/passagelayout.h"

namespace EntryText {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// A text part: its blank lines closed up (one pass, so three breaks
// become two), then a blank line; nothing for an empty part.
QString block(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QString(text).replace(kBreak + kBreak, kBreak) + kBreak + kBreak;
}

QString quoted(const QString &title)
{
    return QLatin1Char('"') + title + QLatin1Char('"') + kBreak + kBreak;
}

} // namespace

QString song(const Song &s)
{
    QString out = quoted(s.title);
    const QString chorus = s.chorus.isEmpty() ? QString() : QStringLiteral("Chorus:") + kBreak + block(s.chorus);
    if (s.sequence.left(2).compare(QLatin1String("c1"), Qt::CaseInsensitive) == 0)
        out += chorus + block(s.verses[1]);
    else
        out += block(s.verses[1]) + chorus;
    for (int i = 2; i <= 8; ++i)
        out += block(s.verses[std::size_t(i)]);
    if (!s.bridge.isEmpty())
        out += QStringLiteral("Bridge:") + kBreak + block(s.bridge);
    if (!s.author.isEmpty())
        out += s.author + kBreak;
    if (!s.copyright.isEmpty())
        out += QStringLiteral("Copyright ") + QChar(0x00A9) + QLatin1Char(' ') + s.copyright + kBreak + kBreak;
    return out;
}

QString liturgy(const QString &title, const QString &text)
{
    return quoted(title) + text + kBreak + kBreak;
}

bool passageTooLong(int firstIndex, int lastIndex)
{
    return lastIndex - firstIndex > kMaxVerses;
}

QString passage(const QString &title, const QString &bibleName, const QList<Verse> &verses)
{
    QString out = title + QStringLiteral(" (") + bibleName + QLatin1Char(')') + kBreak + kBreak;
    for (const Verse &v : verses) {
        const int at = int(v.label.indexOf(QLatin1String("verse ")));
        const QString number = at >= 0 ? v.label.mid(at + 6) : v.label;
        out += number + QLatin1Char(':') + kBreak + PassageLayout::layOut(v.text) + kBreak;
    }
    return out + kBreak + kBreak;
}

} // namespace EntryText
