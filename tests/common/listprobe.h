#pragma once
// What list tests read from and do to the main window's entry list.
#include <QString>
#include <QStringList>

class FrmChorus;

namespace listprobe {

// The titles of the listed rows, in list order.
QStringList titles(const FrmChorus *w);
// The title of the current row.
QString currentTitle(const FrmChorus *w);
// Moves the grid to the listed row with this title, as the operator does
// with the mouse; false when the title is not listed or the move failed.
bool gridTo(FrmChorus *w, const QString &title);
// Clicks the listed row with this title with the mouse, as the operator
// does; a disabled list takes no click. False when it is not listed.
bool clickRow(FrmChorus *w, const QString &title);
// Puts the list in a mode as the operator does: "All" (Show All),
// "Favourites", "Attention", "NotUsed" (the menu's list of entries not
// used), or a tab's number, which makes that tab current and lists its
// kind.
void showList(FrmChorus *w, const QString &mode);
// The first column of every row `sql` gives on the open entry database,
// as text: what is stored, whatever the list shows.
QStringList stored(const QString &sql);

} // namespace listprobe
