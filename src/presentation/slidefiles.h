#pragma once
// Names and folders of presentation entries: the name a chosen file is
// stored under in the PowerPoint folder, the entry's title, and the folder
// of its slide pictures (slide1.jpg, slide2.jpg, ...).
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

namespace SlideFiles {

// The file types the PowerPoint tab takes.
const QStringList &presentationSuffixes();

// The stored name of a chosen file: its name without folder, every "." of
// the base name turned into ",", then "." and the file's own extension.
// Easter.Sunday.ppt -> Easter,Sunday.ppt; Deck.pptx -> Deck.pptx.
QString storedName(const QString &chosenPath);

// The stored name less its extension: the entry's title and txtFile.
QString titleOf(const QString &storedName);

// A stored name not used by another file in `folder`: `name` itself when
// free, else "<title> (2).<ext>", "<title> (3).<ext>", ...
QString uniqueStoredName(const QString &folder, const QString &name);

// The folder of the slide pictures of a stored presentation: the program
// folder's Slides/<stored name>, the extension kept so that Carols.ppt and
// Carols.odp, or a file named like a program folder, never share one.
QString slideFolder(const QString &programFolder, const QString &storedName);
QString slideFolder(const QString &storedName);   // in ProgramFolder()

// "slide<n>.jpg" in `folder`.
QString slidePicture(const QString &folder, int n);

// The number of *.jpg files in `folder` (0 when it is missing).
int pictureCount(const QString &folder);
// Deletes every *.jpg file in `folder`; a missing folder is no error.
void deletePictures(const QString &folder);
// Deletes the folder with everything in it (the entry is deleted).
void removeFolder(const QString &folder);

// The file's date and time of last change, to the second (as PPdate keeps
// it); invalid when the file is missing.
QDateTime fileDate(const QString &path);

// An export is due when the file's date differs from `ppDate` (an empty
// one never differs), the folder holds no picture, or (when `size` is
// given) its first picture was made for a smaller projection: neither as
// wide nor as high as `size` (a pixel of rounding aside), so that it would
// be stretched.
bool exportDue(const QString &file, const QDateTime &ppDate, const QString &folder, const QSize &size = QSize());

// Whether an export of `slides` pictures resets the entry's slide range to
// all of them. Pictures made again for another projection size, or after a
// look at an unchanged file, keep the range the operator chose; a changed
// file (`fileDate` other than the `ppDate` its pictures were made for)
// resets it only when start..end no longer lies within its slides. An
// entry whose pictures were never made (no `ppDate`) takes all slides.
bool rangeResets(const QDateTime &ppDate, const QDateTime &fileDate, int start, int end, int slides);

} // namespace SlideFiles
