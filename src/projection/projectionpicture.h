#pragma once
// The background picture of an entry on the projection.
#include <QPixmap>
#include <QString>

namespace ProjectionPicture {

// The path of the picture `key` names ("Folder\File.jpg") under the
// program folder's Pictures folder: the file as it is on disk when it is
// found (letter case ignored), else the path composed from the key.
// Empty for an empty key and for a key that is not a plain folder name, a
// backslash and a plain file name (see PicturePath::splitKey).
QString pathFor(const QString &programDir, const QString &key);

// The picture at `path`; a null pixmap when the path is empty, the file
// is missing or it cannot be read (a format Qt does not read, such as
// .wmf, included).
QPixmap load(const QString &path);

} // namespace ProjectionPicture
