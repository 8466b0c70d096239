#pragma once
// Categories in the entry database: the defined names (table Categories)
// and each entry's ordered categories (table CatList, read by its order
// column, then by row). The first category of an entry is its main
// category, kept in Chorus.Category, and Chorus.Plus says it has more.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jet {
class Database;
}

namespace CategoryStore {

// The longest category name.
constexpr int kNameMax = 20;

// A name as it is stored: every "'" becomes a grave accent.
QString storedName(const QString &typed);

// The defined names, ascending.
QStringList defined(jet::Database &db);
// Defines a name as given; a name already defined (letter case ignored)
// is refused with the database's error.
void define(jet::Database &db, const QString &name);
// Removes a defined name from the table and from every entry, and brings
// every entry's main category and Plus back in line with what it has
// left, in one transaction.
void remove(jet::Database &db, const QString &name);

// The query of an entry's categories in their order, its Ref bound as the
// one parameter.
QString entryCategoriesSql();
// The categories of one entry, in order.
QStringList ofEntry(jet::Database &db, qint64 ref);

// What an entry's list makes of its Chorus columns: Category (Null for no
// category) and Plus.
struct Main
{
    QVariant category;
    bool plus = false;
};
Main mainOf(const QStringList &categories);
// Replaces an entry's categories with `categories`, in that order, in one
// transaction; returns what was stored, read back.
QStringList storeEntry(jet::Database &db, qint64 ref, const QStringList &categories);

} // namespace CategoryStore
