#pragma once
// The rules of an entry's look, apart from the window: the size box's
// limits, the question of apply to all, and which name the font list
// shows for a stored font.
#include <QString>
#include <QStringList>

#include <optional>

namespace EntryLook {

// The largest size an entry takes, and the size a box left below
// kSmallestWhileEditing gets while an entry is edited.
inline constexpr int kLargestSize = 120;
inline constexpr int kSmallestWhileEditing = 6;
inline constexpr int kEditingFallbackSize = 40;

// The size box's text checked: a size above the largest becomes "120";
// `size` is the size the look takes, nothing for 0, less, or a text that
// is no number (the look keeps its size).
struct SizeCheck
{
    QString text;
    std::optional<double> size;
};
SizeCheck checkSize(const QString &text);

// The size box's text when the box is left.
QString sizeOnLeaving(const QString &text, bool editing);

// "Do you wish to apply this to all (n) items in the list?"
QString applyQuestion(int n);

// Whether the font system draws `family` with a face of that name or with
// a stand-in it names for it (as "Arial" is drawn with a face of the same
// measures), rather than with its general fallback.
bool fontAvailable(const QString &family);

// The name the font list shows for a stored font: the stored name when
// the font is available, else `fallback` when that is, else nothing.
// Only shown: the stored name stays the entry's.
QString shownFont(const QString &stored, const QString &fallback = QStringLiteral("Arial"));

} // namespace EntryLook
