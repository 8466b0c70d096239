#pragma once
// The service plan file (.pln): one line per planned item in plan order,
// nine fields joined by commas without quoting, Windows-1252 text, every
// line ended by CR LF:
//
//   Ref,Sequence,Font,FontSize,picturefile,ForeColor,BibleRef,BibleEndRef,PowerPointFile
//
// A Null column is an empty field. Only the last field may hold commas (a
// presentation's stored name turns the dots of its base name into commas);
// it takes the rest of the line.
//
// Reading: a line ends at CR LF, a lone CR or a lone LF; blank lines are
// passed over. A line without any comma is not a plan line and makes the
// whole file incompatible. Other lines are checked field by field; a line
// that fails a check is refused on its own (PlanFile::Line::problem says
// why). A control character (a NUL, ...) in a name refuses its line.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace PlanFile {

// One item as stored in the entry database (Null columns as invalid
// variants), for writing.
struct Record {
    QVariant ref, sequence, font, fontSize, pictureFile, foreColor, bibleRef, bibleEndRef, powerPointFile;
};

// One line read and checked.
struct Item {
    int ref = 0;
    QString sequence;
    QString font;
    std::optional<int> fontSize; // empty for an empty field (a Null size); above 120 read as 50
    QString pictureFile;
    std::optional<qint32> foreColor; // absent without a sixth field
    qint32 bibleRef = 0;
    qint32 bibleEndRef = 0;
    QString powerPointFile;
    // Both verses given: the line names a Bible passage.
    bool hasVerseRange() const { return bibleRef != 0 && bibleEndRef != 0; }
};

struct Line {
    int number = 0;              // the plan number: 1 for the first plan line
    int fileLine = 0;            // the line of the file, blank lines counted
    std::optional<Item> item;    // empty when the line is refused
    QString problem;             // why it was refused
    QString sequenceField;       // field 2 as it stands in the file
};

struct Contents {
    bool compatible = true;      // false: a line without any comma
    int incompatibleLine = 0;    // that line of the file
    QList<Line> lines;
};

// The lines of a file: split at CR LF, at a lone CR and at a lone LF. A
// last line without an ending counts when it is not empty.
QList<QByteArray> splitLines(const QByteArray &data);

// The nine fields of one line as text: fields 1 to 5 need their closing
// comma; fields 6 to 8 are present when the comma before them is; field 9
// is the rest after the eighth comma. `commas` tells how many of the eight
// separating commas were found (0: no plan line).
struct Fields {
    QString text[9];
    int commas = 0;
};
Fields splitFields(const QString &line);

// Reads and checks a whole file.
Contents read(const QByteArray &data);

// The refused lines of a file read, each with its line and why ("Line 3:
// the font size is out of range"), the first 20 of them; empty when none.
QString refusedLinesReport(const Contents &contents);

// The checks of stored values, shared by reading and saving.
// A display sequence: at most 24 of the characters 1 to 7, C, B and E
// (either letter case); empty is allowed.
bool isValidSequence(const QString &sequence);
// A picture key: empty, or one folder name, a backslash and one file name,
// at most 40 characters.
bool isValidPictureKey(const QString &key);

// The text of a line for one record (without the line ending). Empty and
// *problem set when the record cannot be written so that it reads back the
// same: a comma in fields 2 to 8, a line break (CR or LF), or a character
// that Windows-1252 cannot hold.
std::optional<QByteArray> lineOf(const Record &r, QString *problem = nullptr);

// The whole file, or empty with *problem and *badIndex (0-based record)
// when a record cannot be written.
std::optional<QByteArray> write(const QList<Record> &records, QString *problem = nullptr, int *badIndex = nullptr);

// The plan name of a file title: the title less its last four characters.
QString planNameOfTitle(const QString &fileTitle);

} // namespace PlanFile
