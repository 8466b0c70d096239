#pragma once
// Conversions of stored or typed text to numbers, the way the program's
// settings and text boxes are read: the leading number of a text, a whole
// number, a truth value, and rounding with halves to the even neighbour.
#include <QString>
#include <optional>

namespace NumberText {

// The numeric value of the number the text starts with (after leading
// blanks): optional sign, digits, an optional fraction and exponent.
// 0 when the text does not start with a number ("12abc" -> 12, "abc" -> 0).
double leadingNumber(const QString &text);

// Rounds to the nearest whole number; a half goes to the even neighbour
// (40.5 -> 40, 41.5 -> 42, -2.5 -> -2).
double roundHalfEven(double value);

// The leading number of the text rounded half to even, as a 32-bit whole
// number; `fallback` when it does not fit.
int leadingWholeNumber(const QString &text, int fallback = 0);

// A value rounded half to even to a whole number of twips.
inline int wholeTwips(double value) { return int(roundHalfEven(value)); }

// A number as a text box or a setting shows it: plain decimal text of up
// to 15 significant digits.
QString plainText(double value);

// The whole text (blanks around it allowed) as a 32-bit whole number, a
// fraction rounded half to even. Empty when the text is no number or the
// value does not fit 32 bits.
std::optional<qint32> toWholeNumber(const QString &text);

// "True" / "False" (letter case ignored), or a number: 0 is false, any
// other number true. Empty for any other text.
std::optional<bool> toBoolean(const QString &text);

} // namespace NumberText
