#pragma once
// The lines of an entry's parts (projectionState().verseLineCount) and the
// verse slot of a display-sequence step.
//
// A part is cut at every CR LF pair: "A\r\nB" is two lines, "A\r\n" two
// lines with an empty second one, "" no lines at all. An empty line ends a
// page when the page is laid out.
//
// A part keeps its text and where each line starts: a line is cut out only
// when a page asks for it, so a part of millions of lines costs one pass
// over its text, not a string per line (nor one per line in every slot).
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class QWidget;

namespace PageLines {

// One part of the table: its text and where each line starts in it.
struct Part
{
    QString text;
    QVector<qsizetype> starts;
};

// The whole table as it stands, to be put back exactly (work on another
// entry's lines that must leave the entry on the screen as it was).
struct Table
{
    std::array<Part, 10> parts;
};
Table savedTable();
// Puts a saved table back, the line counts (projectionState().verseLineCount)
// with it.
void restoreTable(Table table);

// The lines of one part.
QStringList splitPart(const QString &text);

// The part a multi-line box of the main window holds: its whole text (also
// what it has still to lay out) with the line breaks the entry stores.
QString boxPart(const QWidget *box);

// Empties the table: no slot holds a line.
void clearTable();

// Fills slots 0 to 9 from the ten parts. The table is as long as the
// longest part; lines above a slot's count are empty.
void fillTable(const std::array<QString, 10> &parts);

// Puts the part `text` into one slot and counts its lines, growing the
// table when the slot has more lines than the table.
void setSlotText(int slot, const QString &text);

// Line `line` (from 1) of `slot`; none outside the table.
std::optional<QString> lineAt(int slot, int line);

// The verse slot of a step character: "B" 9, "E" 8, a digit its value,
// anything else (including no character) 0.
int slotForStep(const QString &step);

// The sequence the projection plays: the entry's own, or when it has none
// (a passage, a liturgy or a notice added without one, or a row stored
// with an empty or Null sequence) the one a new entry would get from the
// slots of the table that hold lines: "1" for a passage or a liturgy.
QString sequenceToPlay(const QString &stored);

} // namespace PageLines
