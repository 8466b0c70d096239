#include "editor/entrytext.h"

#include "bible/passagelayout.h"
#include "core/linebreak.h"

namespace EntryText {

namespace {


// A text part: its blank lines closed up (one pass, so three breaks
// become two), then a blank line; nothing for an empty part.
QString block(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QString(text).replace(kCrLf + kCrLf, kCrLf) + kCrLf + kCrLf;
}

QString quoted(const QString &title)
{
    return QLatin1Char('"') + title + QLatin1Char('"') + kCrLf + kCrLf;
}

} // namespace

QString song(const Song &s)
{
    QString out = quoted(s.title);
    const QString chorus = s.chorus.isEmpty() ? QString() : QStringLiteral("Chorus:") + kCrLf + block(s.chorus);
    if (s.sequence.left(2).compare(QLatin1String("c1"), Qt::CaseInsensitive) == 0)
        out += chorus + block(s.verses[1]);
    else
        out += block(s.verses[1]) + chorus;
    for (int i = 2; i <= 8; ++i)
        out += block(s.verses[std::size_t(i)]);
    if (!s.bridge.isEmpty())
        out += QStringLiteral("Bridge:") + kCrLf + block(s.bridge);
    if (!s.author.isEmpty())
        out += s.author + kCrLf;
    if (!s.copyright.isEmpty())
        out += QStringLiteral("Copyright ") + QChar(0x00A9) + QLatin1Char(' ') + s.copyright + kCrLf + kCrLf;
    return out;
}

QString liturgy(const QString &title, const QString &text)
{
    return quoted(title) + text + kCrLf + kCrLf;
}

bool passageTooLong(int firstIndex, int lastIndex)
{
    return lastIndex - firstIndex > kMaxVerses;
}

QString passage(const QString &title, const QString &bibleName, const QList<Verse> &verses)
{
    QString out = title + QStringLiteral(" (") + bibleName + QLatin1Char(')') + kCrLf + kCrLf;
    for (const Verse &v : verses) {
        const int at = int(v.label.indexOf(QLatin1String("verse ")));
        const QString number = at >= 0 ? v.label.mid(at + 6) : v.label;
        out += number + QLatin1Char(':') + kCrLf + PassageLayout::layOut(v.text) + kCrLf;
    }
    return out + kCrLf + kCrLf;
}

} // namespace EntryText
