#pragma once
// The folders the program keeps under its program folder.
#include <QString>

// Makes Pictures, Pictures/Favourites and PowerPoint under `programDir`,
// in this order, each only when no folder of that name exists (in any
// letter case). False when a folder could not be made.
bool CreateProgramFolders(const QString &programDir);
