#pragma once
// The rows of sequence letters, one letter per step of the display
// sequence: on the projection and on the operator's small monitor. A row
// is a control array from element 1 (element 0 is unused); element 1 is
// the design-time template, the others are copies of it made at run time.
//
// What both rows share lives here: the looks of a letter, the copy of the
// template, the captions and the places.
#include <QFont>
#include <QString>
#include <QVector>

class TwipsLabel;

namespace SequenceLetters {

using Row = QVector<TwipsLabel *>;

// The back colour of the letters (0xBBGGRR), seen in the last-page look.
constexpr int kBackColour = 0xB4B4B4;
// The text colour of the last-page look: red.
constexpr int kLastPageColour = 0xFF;

enum class Look {
    Plain,    // no border, transparent, the row's text colour
    Current,  // single border, transparent, the row's text colour
    LastPage, // single border, opaque in the back colour, red
};

// Letter `i` of `row`, or null when it is not loaded.
TwipsLabel *at(const Row &row, int i);
// The number of letters loaded.
int count(const Row &row);

// Gives letter `l` a look; `textColour` is the row's text colour.
void setLook(TwipsLabel *l, Look look, int textColour);
// The same, writing the border and the background style only when they
// differ from the wanted ones.
void setLookWhenChanged(TwipsLabel *l, Look look, int textColour);
void setUnderlined(TwipsLabel *l, bool on);

// Loads letter `i` as a hidden copy of the template, letter 1: caption,
// colours, font, place, border and background style. A letter that is
// loaded already is kept as it is. Returns the letter (null without a
// template).
TwipsLabel *load(Row &row, int i);
// Removes letters 2 and up.
void unloadFrom2(Row &row);

// The caption of step `i` (1-based) of `sequence`: the first as stored,
// the others upper-cased; empty past the end.
QString caption(const QString &sequence, int i);

// The letters' font on the projection: the template's `design` font at
// the letters' share of the projection's size.
QFont projectionFont(QFont design);

// Left of letter 1 of the projection's row for a sequence of `n` steps on
// a projection `screenW` twips wide.
double projectionRowLeft(int screenW, int n);
// Left of the letter after `before`, `gap` twips after its right edge.
double leftAfter(const TwipsLabel *before, double gap);

} // namespace SequenceLetters
