#pragma once
// The program's start: single instance, first-run marker, installation
// check, splash, the main window's load, the start-up Bible, and showing
// the main window.
class SingleInstance;

// Runs the start-up. Returns -1 when the program goes on in its event
// loop, else the exit code to end with.
int Main(SingleInstance &instance);

// Brings the main window to the front (a second instance asked for it).
void ActivateMainWindow();
