#include "library/searchquery.h"

#include "library/entrylist.h"

namespace SearchQuery {

QString captionSuffix()
{
    return QStringLiteral(" - Selection -");
}

QString quickFindPattern(const QString &typed)
{
    return typed + QLatin1Char('*');
}

QString doubledQuotes(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString singleQuotes(const QString &text)
{
    QString out = text;
    return out.replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString fullSearchPattern(const QString &searchText)
{
    QString s = singleQuotes(searchText);
    s.replace(QLatin1Char('?'), QStringLiteral("[?]"));
    return QLatin1Char('*') + s + QLatin1Char('*');
}

const QStringList &searchedColumns()
{
    static const QStringList columns = {
        QStringLiteral("Verse1"), QStringLiteral("Verse2"), QStringLiteral("Verse3"), QStringLiteral("Verse4"),
        QStringLiteral("Verse5"), QStringLiteral("Verse6"), QStringLiteral("Verse7"), QStringLiteral("Verse8"),
        QStringLiteral("Bridge"), QStringLiteral("Chorus"), QStringLiteral("TitleX"), QStringLiteral("Title")};
    return columns;
}

QString fullSearchSource(bool favouritesOnly)
{
    QString sql = EntryList::queryHead() + QStringLiteral(" Where ");
    sql += favouritesOnly ? QStringLiteral("Songbook=-1 and (") : QStringLiteral("(");
    const QStringList &columns = searchedColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" OR");
        sql += QLatin1Char(' ') + columns.at(i) + QStringLiteral(" like :pattern");
    }
    sql += QStringLiteral(") Order by Title asc, category desc");
    return sql;
}

jet::SqlParams fullSearchParams(const QString &searchText)
{
    jet::SqlParams params;
    params.set(QStringLiteral("pattern"), fullSearchPattern(searchText));
    return params;
}

QString markedText(const QString &searchText)
{
    const QString t = singleQuotes(searchText);
    const qsizetype star = t.indexOf(QLatin1Char('*'));
    return star < 0 ? t : t.left(star);
}

int findIn(const QString &text, const QString &what)
{
    if (what.isEmpty())
        return -1;
    return int(text.indexOf(what, 0, Qt::CaseInsensitive));
}

} // namespace SearchQuery
