#pragma once
// Module1: the small helpers that windows of several subsystems share.
//
// The program's state lives with the subsystem that owns it, each part
// behind one accessor: start-up and the screens' geometry, which every
// subsystem reads, in core/ (appState(), screenGeometry()); the options in
// settings/ (displaySettings(), settingsState()); the list's
// libraryState(), the editor's editorState(), the Bible's bibleState(),
// the projection's projectionState() and screen2State(), the live
// control's liveState(), the plan's planState(), the slide show's
// presentationState(), the views' viewRegions() (pictures/) and the
// pending uses' reportsState() (reports/).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <qwindowdefs.h> // WId

#include <array>

class QWidget;

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

// Centres a window on the primary screen (screenGeometry().primaryWidth x
// screenGeometry().primaryHeight twips); a window larger than the screen gets
// a negative top or left.
void CentreForm(QWidget *frm);

// Breaks a long line of text without line breaks at its commas; changes
// `text` and returns it.
QString WrapAtCommas(QString &text);

// Reads the state of keys 13 to 88 once, so that earlier presses are not
// seen again, and returns the character of the last key found down or
// pressed (empty when none).
QString FlushKeyStates();

// The title of one of the program's windows by its handle; empty when the
// handle names no window.
QString GetWindowTitle(WId hwnd);

// Busy-waits `seconds` on a monotonic clock without letting events run.
void BusyWaitSeconds(double seconds);

// The main window's public operations that live with the shared helpers.
namespace MainWindowOps {

// Stores the foreground window's handle in appState().mainHwnd when its title
// starts with "Cantiva".
void WinID();
// Does nothing.
void CopyOutput();
// Repaints `comments`, then waits without letting events run until the
// start time rounded to the second plus 3 seconds.
void wait(QWidget *comments);
// The pause of wait() that starts at `secondsSinceMidnight`: 2.5 to 3.5 s.
double WaitPauseSeconds(double secondsSinceMidnight);
// Stores `text` in sStoredText.
void StoreText(const QString &text);

inline QString sStoredText;

} // namespace MainWindowOps
