#pragma once
// Every window and dialog of the program, opened the way the program opens
// it (its menu command or button), for tests that walk them all: the
// window buttons the window manager sees, the captions of each. A modal
// window runs its own loop while it is open: the test's look at it runs
// inside that loop and closes it again.
#include <QString>
#include <QStringList>

#include <functional>

class FrmChorus;
class QWidget;

namespace programwindows {

// The titles of the windows the main window opens, in the order the walk
// takes them.
QStringList titles();

// Opens the window with `title` from the main window `m` and calls `look`
// with it once the window is shown (null when it never showed within
// `ms`), then closes it; returns when it is closed again. False when no
// command opens a window of that title.
bool withWindow(FrmChorus *m, const QString &title, const std::function<void(QWidget *)> &look, int ms = 15000);

// The program's shown window with this title, if any, other than the main
// window.
QWidget *shownWindow(const QString &title);

} // namespace programwindows
