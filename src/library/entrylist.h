#pragma once
// The entry list's rules that need no window: the record source of each
// list mode, the caption of the title column, how the grid shows and
// colours a row, and the sort clause of a heading click.
//
// Every list query has the shape head, optional condition, ordering
// clause, so that a heading sort can replace the ordering alone.
// Booleans are stored as -1 and 0, and the queries test them that way.
#include "platform/recordset.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

class DataControl;

namespace EntryList {

// The list modes that have a query of their own.
enum class Mode { All, Favourites, Songs, BibleRefs, PowerPoint, Liturgy, Attention, NotUsed };

// The head shared by the list queries.
QString queryHead();
// The full record source of a mode.
QString recordSource(Mode mode);
// The mode listing the entry kind of a tab (0 Songs, 1 Bible, 2 PowerPoint,
// 3 Liturgy); nothing for other tabs.
std::optional<Mode> kindModeOfTab(int tab);
// "Songs", "Bible References", "PowerPoint References", "Liturgical Entries".
QString kindText(int tab);
// The caption suffix of a mode: " - All -", " - Favourites -", " - Songs -", ...
QString captionSuffix(Mode mode);
// "Title: ( n )" followed by the suffix.
QString caption(qint64 rows, const QString &suffix);

// The grid's columns, in order; 6 to 8 are hidden and feed the colours.
enum Column { ColTitle, ColSongBook, ColCategory, ColPlus, ColKey, ColOrder, ColLiturgy, ColBibleRef, ColPowerPointFile,
              ColumnCount };
QStringList columnFields();
QStringList columnHeadings();
// Widths in twips; hidden columns keep theirs.
int columnWidth(int column);
bool columnShown(int column);

// What a cell shows: Plus as "+" or a blank, Order without 0 and with its
// halves 0.5 to 8.5 rounded up; anything else as stored, up to what a
// cell can show (kCellTextMax characters, the first line only): a title
// of megabytes is never laid out whole to draw one cell.
constexpr qsizetype kCellTextMax = 512;
QString cellText(int column, const QVariant &value, bool yesNo);

// The values of one row the colours are read from.
struct RowValues {
    QVariant songBook;
    QVariant planNumber;
    QVariant liturgy;
    QVariant bibleRef;
    QVariant powerPointFile;
};
struct CellStyle {
    std::optional<QColor> fore;
    std::optional<QColor> back;
};
// The colours of one cell by its column; unset colours keep the grid's own.
CellStyle cellStyle(int column, const RowValues &row);
// A colour number of the database (red in the low byte) as a colour.
QColor colourFromNumber(qint64 bgr);

// The ordering clause of a heading sort: "Order by <field> Asc" / " Desc".
QString sortClause(const QString &field, bool descending);

// txtFile's text for a presentation: the stored file name after its last
// backslash, less its extension.
QString presentationTitle(const QString &powerPointFile);

// True for a value that counts as True (-1 or any non-zero number).
bool isTrue(const QVariant &v);
// The numeric value of a column, Null counting as 0.
double numberOf(const QVariant &v);

// Reads a list again and comes back to the entry that was current: to its
// own row when that row still holds it (an entry listed twice stays on the
// row it was on), else to the entry's first row, else to the row at the
// same place (the last when the list got shorter). Errors are thrown.
void refreshOnSameEntry(DataControl &list);

} // namespace EntryList
