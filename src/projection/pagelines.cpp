#include "projection/pagelines.h"

#include "core/module1.h"
#include "core/linebreak.h"
#include "editor/entryfields.h"
#include "platform/boxtext.h"
#include "projection/projectionstate.h"

#include <QVector>

namespace PageLines {

namespace {

std::array<Part, 10> parts;
int tableLength = 1;           // lines of the longest part, at least 1

QVector<qsizetype> lineStarts(const QString &text)
{
    QVector<qsizetype> starts;
    if (text.isEmpty())
        return starts;
    starts.append(0);
    for (qsizetype at = text.indexOf(kCrLf); at >= 0; at = text.indexOf(kCrLf, at + 2))
        starts.append(at + 2);
    return starts;
}

void recount()
{
    tableLength = 1;
    for (std::size_t slot = 0; slot < parts.size(); ++slot) {
        projectionState().verseLineCount[slot] = int(parts[slot].starts.size());
        tableLength = std::max(tableLength, projectionState().verseLineCount[slot]);
    }
}

} // namespace

QString boxPart(const QWidget *box)
{
    QString t = BoxText::text(box);
    t.replace(QLatin1Char('\n'), kCrLf);
    return t;
}

QStringList splitPart(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(kCrLf);
}

void clearTable()
{
    for (Part &p : parts)
        p = Part();
    recount();
}

Table savedTable()
{
    return Table{parts};
}

void restoreTable(Table table)
{
    parts = std::move(table.parts);
    recount();
}

void setSlotText(int slot, const QString &text)
{
    if (slot < 0 || slot >= int(parts.size()))
        return;
    Part &p = parts[std::size_t(slot)];
    p.text = text;
    p.starts = lineStarts(text);
    recount();
}

void fillTable(const std::array<QString, 10> &texts)
{
    for (std::size_t slot = 0; slot < parts.size(); ++slot) {
        parts[slot].text = texts[slot];
        parts[slot].starts = lineStarts(texts[slot]);
    }
    recount();
}

std::optional<QString> lineAt(int slot, int line)
{
    if (slot < 0 || slot >= int(parts.size()) || line < 1 || line > tableLength)
        return std::nullopt;
    const Part &p = parts[std::size_t(slot)];
    if (line > p.starts.size())
        return QString();
    const qsizetype from = p.starts[line - 1];
    const qsizetype to = line < p.starts.size() ? p.starts[line] - 2 : p.text.size();
    return p.text.mid(from, to - from);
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

QString sequenceToPlay(const QString &stored)
{
    if (!stored.isEmpty())
        return stored;
    EntryFields::FilledBoxes filled{};
    for (int slot = 0; slot < EntryFields::kVerseBoxes; ++slot)
        filled[std::size_t(slot)] = projectionState().verseLineCount[std::size_t(slot)] > 0;
    return EntryFields::defaultSequence(filled);
}

} // namespace PageLines
