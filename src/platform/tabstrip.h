#pragma once
// A tab control whose tabs all stand side by side on its strip, without
// scroll arrows: the tabs keep less room around their captions than the
// platform gives them, and a font too large for the strip's width is made
// smaller until they fit.
class QTabWidget;

namespace TabStrip {

void fitOnOneRow(QTabWidget *tabs);

} // namespace TabStrip
