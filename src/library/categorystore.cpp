#include "library/categorystore.h"

#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

namespace CategoryStore {

namespace {

QStringList firstColumn(jet::Database &db, const QString &sql, const jet::SqlParams &params = {})
{
    jet::Recordset rs = db.openRecordset(sql, params, jet::Database::Snapshot);
    QStringList out;
    out.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        out << rs.valueAt(i, 0).toString();
    return out;
}

} // namespace

QString storedName(const QString &typed)
{
    QString s = typed;
    return s.replace(QLatin1Char('\''), QChar(0x60));
}

QStringList defined(jet::Database &db)
{
    return firstColumn(db, QStringLiteral("Select Category from Categories Order by Category asc"));
}

void define(jet::Database &db, const QString &name)
{
    db.execute(QStringLiteral("Insert into Categories (Category) values (?)"), {name});
}

void remove(jet::Database &db, const QString &name)
{
    jet::Transaction t(db);
    db.execute(QStringLiteral("Delete from Categories where Category=?"), {name});
    db.execute(QStringLiteral("Delete from CatList where Cat=?"), {name});
    // Every entry that has categories takes its first as the main one.
    db.execute(QStringLiteral(
        "Update Chorus set "
        "Category = (Select L.Cat from CatList L where L.Ref = Chorus.Ref order by L.CatOrder, L.rowid limit 1), "
        "Plus = case when (Select count(*) from CatList L where L.Ref = Chorus.Ref) > 1 then -1 else 0 end "
        "where Ref in (Select Ref from CatList)"));
    // Entries whose only category it was are left without one.
    db.execute(QStringLiteral("Update Chorus set Category = Null, Plus = 0 where Category = ? "
                              "and Ref not in (Select Ref from CatList)"),
               {name});
    t.commit();
}

QString entryCategoriesSql()
{
    return QStringLiteral("Select Cat from CatList where Ref = ? order by CatOrder, rowid");
}

QStringList ofEntry(jet::Database &db, qint64 ref)
{
    return firstColumn(db, entryCategoriesSql(), {ref});
}

Main mainOf(const QStringList &categories)
{
    Main m;
    if (!categories.isEmpty())
        m.category = categories.first();
    m.plus = categories.size() > 1;
    return m;
}

QStringList storeEntry(jet::Database &db, qint64 ref, const QStringList &categories)
{
    jet::Transaction t(db);
    db.execute(QStringLiteral("Delete from CatList where Ref = ?"), {ref});
    for (const QString &c : categories)
        db.execute(QStringLiteral("Insert into CatList (Ref, Cat) values (?, ?)"), {ref, c});
    const QStringList stored = ofEntry(db, ref);
    t.commit();
    return stored;
}

} // namespace CategoryStore
