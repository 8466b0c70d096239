#pragma once
// Colours as the program keeps them (0xBBGGRR, red in the low byte) and
// the way the main window's preview label lblTest carries the current
// entry's colours: its text in the palette's WindowText, its background in
// the palette's Window.
#include <QColor>

class QLabel;
class QWidget;

namespace ProjectionColour {

QColor toQColor(int bgr);
int fromQColor(const QColor &colour);

// The preview label's text and background colours.
int foreColour(const QLabel *label);
int backColour(const QLabel *label);
void setForeColour(QLabel *label, int bgr);
void setBackColour(QLabel *label, int bgr);

// The outline colour for text of colour `textColour`: text colours in a few
// ranges take the second outline colour (settingsState().outlineColour2),
// every other the first.
int outlineColourFor(int textColour);

// A widget's painted background colour.
int windowColour(const QWidget *w);
void setWindowColour(QWidget *w, int bgr);

} // namespace ProjectionColour
