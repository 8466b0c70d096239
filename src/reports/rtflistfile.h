#pragma once
// The rich-text list file that the list export and the usage report write:
// Arial 6 points, every line a paragraph with the same tab stops, the
// heading line underlined, the record lines not.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace RtfListFile {

// The document: the heading line and the record lines (values already
// joined by tabs). A line break inside a line starts a new paragraph.
QByteArray write(const QVector<int> &tabStopsTwips, const QString &heading, const QStringList &lines);

// Asks for the file to write, as both commands do: the save dialog opens
// in the folder of the last file (Path\List Path, default the program
// folder) and comes again until the name ends in ".rtf" (any case); the
// folder of every choice is stored. A file that exists is overwritten only
// when the operator says so. Returns the name, or an empty text when the
// operator cancelled or declined to overwrite.
QString chooseFile(QWidget *parent);

// The save dialog (tests replace it): the chosen full name, empty for
// Cancel. A name typed without extension gets ".txt", as the dialog's
// default extension.
inline std::function<QString(const QString &folder)> chooseName;

// Writes the document; throws std::runtime_error with the reason when the
// file cannot be written.
void save(const QString &fileName, const QByteArray &rtf);

} // namespace RtfListFile
