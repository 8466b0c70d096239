#include "projection/pagelines.h"

#include "core/module1.h"

namespace PageLines {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Lines per slot the table holds now (element 0 not counted).
int tableLength()
{
    int n = 0;
    for (const QStringList &slot : gVerseLines)
        n = std::max<int>(n, int(slot.size()) - 1);
    return n;
}

void growTo(int lines)
{
    for (QStringList &slot : gVerseLines) {
        while (slot.size() < lines + 1)
            slot.append(QString());
    }
}

} // namespace

QStringList splitPart(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(kBreak);
}

void clearTable()
{
    for (QStringList &slot : gVerseLines)
        slot = QStringList{QString(), QString()};
    gVerseLineCount.fill(0);
}

void setSlot(int slot, const QStringList &lines)
{
    if (slot < 0 || slot >= int(gVerseLines.size()))
        return;
    if (lines.size() > tableLength())
        growTo(int(lines.size()));
    QStringList &s = gVerseLines[std::size_t(slot)];
    for (int i = 1; i < s.size(); ++i)
        s[i] = i <= lines.size() ? lines[i - 1] : QString();
    gVerseLineCount[std::size_t(slot)] = short(lines.size());
}

void fillTable(const std::array<QString, 10> &parts)
{
    clearTable();
    for (int slot = 0; slot < 10; ++slot)
        setSlot(slot, splitPart(parts[std::size_t(slot)]));
}

std::optional<QString> lineAt(int slot, int line)
{
    if (slot < 0 || slot >= int(gVerseLines.size()))
        return std::nullopt;
    const QStringList &s = gVerseLines[std::size_t(slot)];
    if (line < 1 || line >= s.size())
        return std::nullopt;
    return s[line];
}

int slotForStep(const QString &step)
{
    if (step.isEmpty())
        return 0;
    const QChar c = step.at(0);
    if (c == QLatin1Char('B'))
        return 9;
    if (c == QLatin1Char('E'))
        return 8;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    return 0;
}

} // namespace PageLines
