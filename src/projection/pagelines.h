#pragma once
// The lines of an entry's parts (gVerseLines, gVerseLineCount) and the
// verse slot of a display-sequence step.
//
// A part is cut at every CR LF pair: "A\r\nB" is two lines, "A\r\n" two
// lines with an empty second one, "" no lines at all. An empty line ends a
// page when the page is laid out.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace PageLines {

// The lines of one part.
QStringList splitPart(const QString &text);

// Empties the table: every slot holds one empty line and no lines counted.
void clearTable();

// Fills slots 0 to 9 from the ten parts. Every slot is as long as the
// longest part; lines above a slot's count are empty.
void fillTable(const std::array<QString, 10> &parts);

// Puts `lines` into one slot and counts them, growing the table (every
// slot) when the slot needs more lines than it has.
void setSlot(int slot, const QStringList &lines);

// Line `line` (from 1) of `slot`; none outside the table.
std::optional<QString> lineAt(int slot, int line);

// The verse slot of a step character: "B" 9, "E" 8, a digit its value,
// anything else (including no character) 0.
int slotForStep(const QString &step);

} // namespace PageLines
