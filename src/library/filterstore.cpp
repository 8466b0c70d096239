#include "library/filterstore.h"

#include "core/module1.h"
#include "library/librarystate.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/settingsstore.h"

namespace FilterStore {

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

bool readYes(const QString &section, const QString &key, const QString &missing)
{
    return SettingsStore::readEquals(section, key, missing, kYes);
}

void writeYes(const QString &section, const QString &key, bool on)
{
    SaveSetting(section, key, on ? kYes : kNo);
}

} // namespace

Options readOptions()
{
    Options o;
    o.emptyAuthors = readYes(QStringLiteral("Author"), QStringLiteral("None"), kYes);
    o.emptyCategories = readYes(QStringLiteral("Cat"), QStringLiteral("None"), kYes);
    o.emptyKeys = readYes(QStringLiteral("Key"), QStringLiteral("None"), kYes);
    o.favouritesOnly = readYes(QStringLiteral("SongBook"), QStringLiteral("Only"), kNo);
    return o;
}

void writeOptions(const Options &o)
{
    writeYes(QStringLiteral("Author"), QStringLiteral("None"), o.emptyAuthors);
    writeYes(QStringLiteral("Cat"), QStringLiteral("None"), o.emptyCategories);
    writeYes(QStringLiteral("Key"), QStringLiteral("None"), o.emptyKeys);
    writeYes(QStringLiteral("SongBook"), QStringLiteral("Only"), o.favouritesOnly);
}

void markStale()
{
    libraryState().filterNeedsUpdate = true;
    SaveSetting(QStringLiteral("Filter"), QStringLiteral("Update"), kYes);
}

void rebuildStale(jet::Database &db)
{
    libraryState().filterNeedsUpdate = false;
    SaveSetting(QStringLiteral("Filter"), QStringLiteral("Update"), QString());
    addMissingAuthors(db);
    rebuildKeys(db);
}

void addMissingAuthors(jet::Database &db)
{
    // An author the table holds keeps its row and tick.
    db.execute(QStringLiteral("Insert or ignore into Authors (Author) "
                              "Select distinct Author from Chorus where Author is not null"));
}

void refreshAuthors(jet::Database &db)
{
    jet::Transaction t(db);
    db.execute(QStringLiteral("Delete from Authors"));
    addMissingAuthors(db);
    t.commit();
}

void rebuildKeys(jet::Database &db)
{
    jet::Transaction t(db);
    db.execute(QStringLiteral("Delete from Keys where [Key] not in "
                              "(Select distinct [Key] from Chorus where [Key]<>'' and [Key] is not null)"));
    db.execute(QStringLiteral("Insert or ignore into Keys ([Key]) "
                              "Select distinct [Key] from Chorus where [Key]<>'' and [Key] is not null "
                              "Order by [Key]"));
    t.commit();
}

} // namespace FilterStore
