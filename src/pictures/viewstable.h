#pragma once
// What the pictures dialog reads and writes of the Views table. Keys and
// folder names are always bound, never put into the SQL text, so any name
// (an apostrophe, a "%" or a "*" included) means only itself.
#include <QString>
#include <QStringList>

#include <optional>

namespace jet {
class Database;
}

namespace ViewsTable {

// The keys of the Views rows whose picture lies in `folder` (the key
// starts with the folder's name and a backslash, letter case ignored), in
// key order.
QStringList keysInFolder(jet::Database &db, const QString &folder);

// The view number of the row of `key`; empty when there is none.
std::optional<int> viewOf(jet::Database &db, const QString &key);

// A region to store: per cents of the projection's size, the justify code
// and the text colour.
struct Region
{
    double height = 0;
    double width = 0;
    double top = 0;
    double left = 0;
    int justify = 0;
    int font = 0;
};

// Stores the region of view `view`; the row's picture becomes `key` when
// one is given (an empty key leaves the picture as it is). Throws the
// database's error; false when no row has that view.
bool storeRegion(jet::Database &db, int view, const QString &key, const Region &region);

// Reads the row of `view` back into its TextRegionSet element (twips of
// screenGeometry().screenW x screenGeometry().screenH, justify and colour).
// False when there is no such row or the element lies outside the set.
bool reloadRegion(jet::Database &db, int view);

// `percent` of `size` in whole twips, a half to the even one: how a
// stored per cent becomes a region of the projection.
int RegionTwips(double percent, int size);

} // namespace ViewsTable
