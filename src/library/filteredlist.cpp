#include "library/filteredlist.h"

#include "library/entrylist.h"

#include <QStringList>

namespace FilteredList {

bool anyList(const Choice &c)
{
    return c.keys || c.categories || c.authors;
}

namespace {

// One condition: its none clause OR its in clause, or the in clause alone.
QString condition(bool withNone, const QString &none, const QString &in)
{
    return QStringLiteral("(") + (withNone ? none + QStringLiteral(" OR ") : QString()) + in + QStringLiteral(")");
}

} // namespace

QString recordSource(const Choice &c)
{
    QStringList conditions;
    if (c.keys)
        conditions << condition(c.options.emptyKeys, QStringLiteral("(C.[Key] is null or C.[Key] = '')"),
                                QStringLiteral("C.[Key] in (Select [Key] from Keys where Exclude = -1)"));
    if (c.categories)
        conditions << condition(c.options.emptyCategories, QStringLiteral("C.Category is null"),
                                QStringLiteral("C.Ref in (Select Ref from CatList where Cat in "
                                               "(Select Category from Categories where Exclude = -1))"));
    if (c.authors)
        conditions << condition(c.options.emptyAuthors,
                                QStringLiteral("(C.Author = '' and C.BibleRef = 0 and C.Liturgy = 0)"),
                                QStringLiteral("C.Author in (Select Author from Authors where Exclude = -1)"));
    const QString joiner = c.useAnd ? QStringLiteral("  AND  ") : QStringLiteral("  OR  ");
    const QString where = conditions.isEmpty() ? QStringLiteral("0") : conditions.join(joiner);
    QString sql = EntryList::queryHead() + QStringLiteral(" WHERE (") + where + QStringLiteral(")");
    if (c.options.favouritesOnly)
        sql += QStringLiteral(" AND C.Songbook = -1");
    return sql + QStringLiteral(" Order by C.Title asc");
}

QString captionSuffix()
{
    return QStringLiteral(" - Filtered -");
}

} // namespace FilteredList
