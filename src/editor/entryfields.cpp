#include "editor/entryfields.h"

#include "bible/passagelayout.h"

namespace EntryFields {

QString titleX(const QString &title)
{
    QString key = title;
    for (const QChar c : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('\''), QLatin1Char('!'), QLatin1Char('?'),
                          QLatin1Char(';'), QLatin1Char(':'), QLatin1Char('"')})
        key.remove(c);
    key.replace(QChar(0x00E8), QLatin1Char('e'));
    return key;
}

QString defaultSequence(const FilledBoxes &filled)
{
    int n = 0;
    for (int i = 1; i <= 7; ++i)
        if (filled[std::size_t(i)])
            n = i;
    const bool chorus = filled[0];
    const bool ending = filled[8];
    const bool bridge = filled[9];
    QString seq;
    if (chorus) {
        for (int i = 1; i <= n; ++i)
            seq += QString::number(i) + QLatin1Char('C');
        if (n == 0)
            seq = QStringLiteral("CC");
        if (bridge)
            seq += QLatin1String("BC");
    } else {
        for (int i = 1; i <= n; ++i)
            seq += QString::number(i);
        if (bridge)
            seq += QLatin1Char('B');
    }
    if (ending)
        seq += QLatin1Char('E');
    return seq.isEmpty() ? QStringLiteral("1") : seq;
}

std::optional<QChar> keyBoxAccepts(const QString &text, int selStart, int selLength, QChar typed)
{
    const int length = int(text.size());
    const bool backspace = typed == kBackspace;
    const QChar upper = typed.toUpper();
    // The first character: a letter from A to G.
    if (length == 0 || selStart == 0) {
        if (upper >= QLatin1Char('A') && upper <= QLatin1Char('G'))
            return upper;
        if (backspace)
            return typed;
        return std::nullopt;
    }
    // The second: sharp, minor, or anything else stands for the flat.
    if (length == 1 || selLength > 1) {
        if (typed == QLatin1Char('#') || backspace)
            return typed;
        if (upper == QLatin1Char('M'))
            return QLatin1Char('m');
        return QLatin1Char('b');
    }
    // The third: minor after a sharp or a flat.
    if ((length == 2 || selLength > 2) && !text.endsWith(QLatin1Char('m')) && selStart != 1) {
        if (upper == QLatin1Char('M'))
            return QLatin1Char('m');
        if (backspace)
            return typed;
        return std::nullopt;
    }
    // Between the letter and a minor: sharp or flat.
    if (length == 2 && selStart == 1) {
        if (typed == QLatin1Char('#') || backspace)
            return typed;
        if (upper == QLatin1Char('B'))
            return QLatin1Char('b');
        return std::nullopt;
    }
    if (backspace)
        return typed;
    return std::nullopt;
}

std::optional<QChar> sequenceBoxAccepts(QChar typed, const FilledBoxes &filled)
{
    if (typed == kBackspace)
        return typed;
    const QChar c = typed.toUpper();
    if (c >= QLatin1Char('1') && c <= QLatin1Char('7'))
        return filled[std::size_t(c.unicode() - '0')] ? std::optional<QChar>(c) : std::nullopt;
    if (c == QLatin1Char('C'))
        return filled[0] ? std::optional<QChar>(c) : std::nullopt;
    if (c == QLatin1Char('B'))
        return filled[9] ? std::optional<QChar>(c) : std::nullopt;
    if (c == QLatin1Char('E'))
        return filled[8] ? std::optional<QChar>(c) : std::nullopt;
    return std::nullopt;
}

bool isInvalidKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    const QChar first = key.at(0);
    return first == QLatin1Char('m') || first == QLatin1Char('b') || first == QLatin1Char('#');
}

std::optional<int> panelScrollFor(int box)
{
    switch (box) {
    case 0:
    case 8:
    case 9:
        return 0;
    case 4:
    case 5:
    case 6:
        return 57;
    case 7:
        return 76;
    default:
        return std::nullopt;
    }
}

QString layoutPassage(const QString &text)
{
    return PassageLayout::layOut(text);
}

QString passageTitle(const QString &start, const QString &end)
{
    if (start == end)
        return start;
    // Up to and with the word "verse" the two labels name one chapter.
    const int p = int(start.indexOf(QLatin1String("verse"))) + 1;
    if (start.left(p) == end.left(p))
        return start + QStringLiteral(" - ") + end.mid(p + 5);
    return start + QStringLiteral(" - ") + end;
}

QString captionWithCount(const QString &oldCaption, int count)
{
    const int close = int(oldCaption.lastIndexOf(QLatin1Char(')')));
    const QString suffix = close >= 0 ? oldCaption.mid(close + 1) : QString();
    return QStringLiteral("Title: ( ") + QString::number(count) + QStringLiteral(" )") + suffix;
}

} // namespace EntryFields
