#pragma once
// Bringing the main window up on an entry database and taking it down
// again, for tests that run it on their own fixture databases.
#include <QString>

class FrmChorus;

namespace mainwindow {

// Loads the main window on the entry database at dbPath (the splash it
// updates stays loaded). The window's loadSucceeded() tells whether the
// load worked.
FrmChorus *loadOn(const QString &dbPath);

// The same with `folder` as the program folder.
FrmChorus *loadIn(const QString &folder, const QString &dbPath);

// Shows the loaded window, waits until it is exposed and unloads the
// splash; false when it was never exposed.
bool show(FrmChorus *w);

// Makes the window the active one and waits until it is; false when it
// never became active.
bool activate(FrmChorus *w);

// loadIn() and show(): null (with a warning that says which step failed)
// when the load failed or the window was never exposed.
FrmChorus *open(const QString &folder, const QString &dbPath);

// Unloads the main window and the splash, deletes what they left for
// deletion, closes the default workspace and forgets the open databases.
void unload();

// Puts back what loading the main window and starting the program set:
// the database path, the program folder, the Bible, the start-up flags,
// the service-plan mode and the busy cursor.
void resetStartupGlobals();

// unload() and resetStartupGlobals(): the end of a test that ran the
// main window.
void tearDown();

} // namespace mainwindow
