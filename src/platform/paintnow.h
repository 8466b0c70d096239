#pragma once
// A window painted at once, in one pass, with everything its controls would
// otherwise settle a moment later: the rows an item view lays out after a
// new model, the scroll bars a text box shows or hides once its text is
// laid out, the layouts asked for. Without it a change that shows other
// controls reaches the screen in two or three paints of the same window.
class QWidget;

namespace PaintNow {

// Settles what the window's shown controls have put off, then paints what
// is out of date in the window and hands it to the screen. Nothing happens
// to a window not shown.
void window(QWidget *window);

// The same settling, then only what is out of date in the window painted
// and handed to the screen: for a change of some of its controls.
void changes(QWidget *window);

} // namespace PaintNow
