#pragma once
// The application's start-up and main-window state: where the load and
// the splash are, the entry database's path, whether the main window has
// the keyboard and its handle. The load, the splash, the list, the keys
// and the shutdown read it, so it is kept in core.
#include <QString>
#include <qwindowdefs.h> // WId

struct AppState
{
    bool starting = false;         // from the single-instance check until the splash is gone
    bool firstRun = false;         // Defaults\OutlineDepth had never been written
    bool splashIsAbout = false;    // the splash window is opened as the About box
    float startupStage = 0.0f;     // start-up stage, shown after "Cantiva Generated Number: "
    bool formLoading = false;      // the main window's load is setting up
    QString databasePath;          // full path of the entry database
    bool mainWindowActive = false; // the main window (grid or search box) has the keyboard
    bool showTaskBar = false;      // Defaults\TaskBar: the task bar stays shown
    bool hideDesktopIcons = false; // Defaults\Hide Desktop Icons
    WId mainHwnd = 0;              // the main window's handle, found by its title
};

// The one state object.
AppState &appState();
