#pragma once
// The folders the program keeps under its program folder.
#include <QString>

// Makes Pictures, Pictures/Favourites and PowerPoint under `programDir`,
// in this order, each only when no folder of that name exists (in any
// letter case). False when a folder could not be made.
bool CreateProgramFolders(const QString &programDir);

// On the first run only: clears appState().firstRun and moves the loose files
// of Pictures into Pictures/Favourites. True when it ran.
bool MoveLoosePicturesOnFirstRun(const QString &programDir);
