#pragma once
// The background picture of an entry on the projection.
#include <QPixmap>
#include <QString>

class QLabel;

namespace ProjectionPicture {

// The path of the picture `key` names ("Folder\File.jpg") under the
// program folder's Pictures folder: the file as it is on disk when it is
// found (letter case ignored), else the path composed from the key.
// Empty for an empty key and for a key that is not a plain folder name, a
// backslash and a plain file name (see PicturePath::splitKey).
QString pathFor(const QString &programDir, const QString &key);

// The picture at `path`, turned as its orientation tag says and read
// straight at `size` (pixels; the picture is stretched over the whole
// projection) when that is valid, so that a photo of any size costs no
// more than the projection itself. A picture too large for the image
// reader's allocation limit is read all the same. A null pixmap when the
// path is empty, the file is missing or it cannot be read (a format Qt
// does not read, such as .wmf, included). Pictures read lately are kept
// (by file, its last change and size, and `size`, within a bound of
// memory): showing one again costs no decoding; a file changed on disk is
// read again. A picture without transparency of a screen's size or so is
// kept at three bytes a pixel (PictureBox paints it as fast as one of four).
QPixmap load(const QString &path, QSize size = QSize());

// The projection's picture `shown` for a box of `size` that stretches it
// over itself (the small monitor's): a picture kept at three bytes a pixel
// is read again at the box's size, and kept, since a box scaling it would
// first copy the whole of it at four bytes a pixel, at every paint it
// scales; any other picture, or one no longer kept, as it is.
QPixmap forBox(const QPixmap &shown, QSize size);

// Reads the picture load(path, size) would give on a worker thread, so
// that a later load() finds it kept; nothing is read when it is kept
// already or its read has started. The picture read is kept once the
// program's own thread gets back to its events. A load() of that picture
// meanwhile waits for this read and takes its picture (a picture is never
// read twice at once). Reads ahead run one at a time.
// With a valid `boxSize`, a picture that is kept at three bytes a pixel
// has the copy forBox(picture, boxSize) gives read ahead as well, once it
// is kept (at once when it is kept already).
void readAhead(const QString &path, QSize size = QSize(), QSize boxSize = QSize());

// Whether a read started by readAhead() has not been kept yet.
bool readingAhead();

// Whether load(path, size) gives a picture kept, without reading it.
bool kept(const QString &path, QSize size = QSize());

// Shows `picture` in `box`, a label that stretches its picture over itself:
// a picture without transparency covers every pixel of the box, so what
// lies under the box is not painted first.
void show(QLabel *box, const QPixmap &picture);

// Lets go of the pictures kept; a read ahead still running is not kept.
void clearCache();

} // namespace ProjectionPicture
