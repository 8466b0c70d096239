#pragma once
// The program folder: where the executable lies, with the Bibles, the
// default entry database, Pictures and PowerPoint beside it.
#include <QString>

// The folder, without a trailing separator.
QString ProgramFolder();
// A path inside it: ProgramFolder() + "/" + relative.
QString ProgramPath(const QString &relative);
// Tests run the program's code from another folder.
void SetProgramFolder(const QString &folder);
