#pragma once
// Captions cut by the box that holds them: every shown label, check box,
// radio button, push button and frame caption under a window whose text is
// wider than its control gives it.
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace captions {

// One line per cut caption ("label \"Secs.\": 40 > 30"), empty when every
// caption fits. Hidden controls count as well when `includeHidden` is set
// (controls of tabs not shown, frames the options hide).
QStringList cutCaptions(const QWidget *window, bool includeHidden = false);

// Pairs of shown sibling controls whose boxes overlap and that both carry
// text (a caption drawn over another), as "\"A\" / \"B\"".
QStringList overlappingCaptions(const QWidget *window, bool includeHidden = false);

// Where a label, check box, radio or push button draws its caption's
// glyphs, in its own coordinates; empty without a caption.
QRect drawnCaption(const QWidget *w);

// Controls that stick out of the frame, tab page or window holding them
// (clipped there). Those in `byContent` count by where their inner
// captions are drawn, not by their boxes.
QStringList clippedControls(const QWidget *window, bool includeHidden = false,
                            const QList<const QWidget *> &byContent = {});

// Tabs of a shown tab strip that do not show whole in it (behind its
// scroll arrows, or with their captions shortened).
QStringList hiddenTabs(const QWidget *window);

// Lines of a shown read-only text box that does not wrap which are wider
// than the box shows.
QStringList cutTextLines(const QWidget *window);

} // namespace captions
