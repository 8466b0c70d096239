#pragma once
// What the window manager is told about the program's windows: which one
// to activate, which window another stays above, and which window buttons
// a window has. On a desktop without a window manager, or off X, the calls
// come down to Qt's own raise, activate and focus.
class QWidget;
struct xcb_connection_t;

namespace WindowManager {

// The program's connection to the X server; null off X.
xcb_connection_t *xcbConnection();

// Brings `window` back when it is minimised, raises it, asks the window
// manager to make it the active window, lets events run until it is (half
// a second at most: a window manager may refuse) and then gives `focus`
// (the window itself when null) the keyboard focus: a focus given inside a
// window that is not active stays there unseen.
void activate(QWidget *window, QWidget *focus = nullptr);

// The window manager keeps `window` above `owner` (it becomes a transient
// window of it, in owner's layer at least): a notice over the projection,
// which the window manager may keep in a layer of its own. Null: above
// the window's parent again. A window already shown is raised over its new
// owner at once.
void keepAbove(QWidget *window, QWidget *owner);

// Shows `window` again (also when it was minimised) and, for the next
// `ms`, undoes a minimise of it: a window manager that takes a window's
// transient windows down with it (the projection with the main window)
// minimises them just after the window itself. With `activateIt` the
// window is activated each time it is back; the last call says whether:
// a window kept shown for the keys is kept shown without them once the
// keys have gone elsewhere.
void keepShown(QWidget *window, bool activateIt, int ms = 2000);

enum Button { NoButtons = 0, CloseButton = 1, MinimiseButton = 2, MaximiseButton = 4 };

// The title bar's buttons: a window can always be moved, resized only
// when its size is not fixed, and has `buttons`. A window without the
// minimise button that the window manager minimises anyway (one that
// draws the button whatever it is told) comes straight back, so that a
// dialog that blocks the program is never out of sight; without the close
// button, the window manager's close (Alt+F4) is refused.
void setButtons(QWidget *window, int buttons);

// The program's main window: a window given buttons by setButtons that has
// no parent of its own is shown as a window of it (WM_TRANSIENT_FOR), so
// that the window manager keeps it above the main window, with it on the
// same monitor and out of the task bar, and takes it down and back with
// the main window.
void setMainWindow(QWidget *window);

// Whether the window manager has `window` maximised (either way), full
// screen or minimised, as it has last set on the X server (_NET_WM_STATE).
// Qt hears of a change of state a moment after the window manager made it,
// and while one is under way may report the window normal for a moment.
// False off X and for a window without a native window.
bool sizedByWindowManager(QWidget *window);

// Sends what the program has asked of the X server and the window manager
// so far (a window's map, its activation) now, instead of when the event
// loop next waits: the window manager starts on it while the program goes
// on.
void sendNow();

} // namespace WindowManager
