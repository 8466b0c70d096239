#pragma once
// A widget's own colours: its background (the palette's Window role) and
// its text (WindowText), set on the widget's palette alone.
#include <QColor>

class QWidget;

namespace WidgetColour {

void setBack(QWidget *w, const QColor &c);
void setFore(QWidget *w, const QColor &c);

} // namespace WidgetColour
