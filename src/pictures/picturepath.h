#pragma once
// Picture keys and the picture folders on disk.
//
// A picture key names one picture as its collection folder, a backslash and
// its file name ("Favourites\Cross.jpg"), relative to the Pictures folder
// of the program folder. Keys keep the backslash wherever they are stored;
// they become paths only when a file is looked up. Folder and file names
// are matched without regard to letter case, as the keys are compared.
// Hidden entries (names starting with a dot) are never found.
#include <QString>

namespace PicturePath {

// The name of the entry of folder `dirPath` that equals `name` without
// regard to letter case, as it is on disk; an exact match is preferred.
// `wantFolder` chooses folders, else ordinary files. Empty when none.
QString findEntry(const QString &dirPath, const QString &name, bool wantFolder);

// The Pictures folder of the program folder: the existing folder of that
// name in any letter case, else "<programDir>/Pictures".
QString picturesFolder(const QString &programDir);

// Splits a key into its folder and file names. False unless the key is a
// plain folder name, one backslash and a plain file name: empty names,
// "." and "..", slashes and further backslashes are refused, so no key
// reaches outside the Pictures folder.
bool splitKey(const QString &key, QString *folder = nullptr, QString *file = nullptr);

// The path of the ordinary file that `key` names under the program
// folder's Pictures folder, with the names as they are on disk. Empty when
// there is no such file or the key is refused.
QString resolve(const QString &programDir, const QString &key);

} // namespace PicturePath
