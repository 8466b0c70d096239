#pragma once
// Font faces the program's stored fonts name but this system may lack.
// "MS Sans Serif", the design font of the windows and the default general
// font, is drawn with an installed sans-serif face of close metrics rather
// than the wide face fontconfig falls back on, which cut the captions.
#include <QString>
#include <QStringList>

class QFont;
class QWidget;

namespace FontFaces {

// The face that draws `family`: the family itself when it is installed;
// for "MS Sans Serif" (and "MS Shell Dlg") the first installed of
// "Liberation Sans" and "Arial"; else `family` as it is (fontconfig picks).
QString installedFace(const QString &family);

// Registers the stand-ins with the font system, so that a font naming
// "MS Sans Serif" anywhere is drawn with its stand-in. Runs once.
void install();

// The installed families as a font list shows them: by name alone, once
// each, in the font system's order. A family that more than one foundry
// makes is known to the font system as "Name [Foundry]", a name that the
// list would show and a font would not be drawn in.
QStringList listedFamilies();

// The general font's `face` given to the control `w` (none: nothing): its
// family, not bold, at the size the control has.
void giveGeneralFace(QWidget *w, const QString &face);

// The windows' design font: "MS Sans Serif" 8.25 points.
QFont designFont();

} // namespace FontFaces
