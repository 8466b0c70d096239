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

QString quickFindCriterion()
{
    return QStringLiteral("Title like ?");
}

QString foldedToAscii(QChar c)
{
    switch (c.toLower().unicode()) {
    case u's':
        return QString(QChar(0x017F));   // long s
    case u'k':
        return QString(QChar(0x212A));   // Kelvin sign
    default:
        return QString();
    }
}

QuickFind quickFind(const QString &typed)
{
    QuickFind find{quickFindCriterion(), {quickFindPattern(typed)}};
    // Every spelling of the text that the matcher takes for it, as the
    // index (whose collation folds ASCII letters only) orders it.
    QStringList spellings{QString()};
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'*' || u == u'?' || u == u'#' || u == u'[')
            return find;
        const QString others = foldedToAscii(c);
        QStringList longer;
        for (const QString &s : std::as_const(spellings)) {
            longer << s + c.toLower();
            for (const QChar o : others)
                longer << s + o;
        }
        spellings = longer;
    }
    if (typed.isEmpty())
        return find;
    QStringList ranges;
    for (const QString &s : std::as_const(spellings)) {
        // Titles from the spelling up to the spelling with its last
        // character one higher: those that begin with it.
        QString above = s;
        above.back() = QChar(char16_t(above.back().unicode() + 1));
        ranges << QStringLiteral("(Title >= ? and Title < ?)");
        find.params.add(s).add(above);
    }
    // "Title is not null" (always so) names the condition of the index
    // that holds each title with its sort title: the ranges are read from
    // it alone, without a look at the entry's row for its place in the list.
    find.criterion +=
        QStringLiteral(" and Title is not null and (") + ranges.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return find;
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

QString textIndexQuery(const QString &searchText)
{
    const QString pattern = fullSearchPattern(searchText);
    QStringList runs;
    QString run;
    auto endRun = [&] {
        if (run.size() >= 3)
            runs << QLatin1Char('"') + QString(run).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        run.clear();
    };
    auto add = [&](QChar c) {
        const char16_t u = c.unicode();
        const bool safe = u >= 0x20 && u < 0x7f && foldedToAscii(c).isEmpty();
        if (safe)
            run += c;
        else
            endRun();
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return QString();   // matches nothing anyway
            // A class of one character stands for that character.
            if (close == i + 2 && pattern.at(i + 1) != QLatin1Char('!'))
                add(pattern.at(i + 1));
            else
                endRun();
            i = close;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#')) {
            endRun();
        } else {
            add(c);
        }
    }
    endRun();
    return runs.join(QStringLiteral(" AND "));
}

QString exactIndexQuery(const QString &searchText)
{
    const QString pattern = fullSearchPattern(searchText);
    if (!pattern.startsWith(QLatin1Char('*')) || !pattern.endsWith(QLatin1Char('*')) || pattern.size() < 2)
        return QString();
    QString literal;
    for (qsizetype i = 1; i < pattern.size() - 1; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('[')) {
            // Only the class a typed question mark became.
            if (pattern.mid(i, 3) != QLatin1String("[?]"))
                return QString();
            literal += QLatin1Char('?');
            i += 2;
            continue;
        }
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return QString();
        literal += c;
    }
    if (literal.size() < 3)
        return QString();
    return QLatin1Char('"') + literal.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

Lookup lookupFor(const QString &searchText, bool hasTextIndex)
{
    if (!hasTextIndex)
        return Lookup::Matcher;
    if (!exactIndexQuery(searchText).isEmpty())
        return Lookup::IndexAlone;
    return textIndexQuery(searchText).isEmpty() ? Lookup::Matcher : Lookup::IndexThenMatcher;
}

QString fullSearchSource(bool favouritesOnly, bool indexed)
{
    return fullSearchSource(favouritesOnly, indexed ? Lookup::IndexThenMatcher : Lookup::Matcher);
}

QString fullSearchSource(bool favouritesOnly, Lookup lookup)
{
    const QString byIndex = QStringLiteral("C.Ref in (Select rowid from ChorusText where ChorusText match :trigrams)");
    QString sql = EntryList::queryHead() + QStringLiteral(" Where ");
    if (lookup == Lookup::IndexAlone) {
        if (favouritesOnly)
            sql += QStringLiteral("Songbook=-1 and ");
        return sql + byIndex + QStringLiteral(" Order by Title asc, category desc");
    }
    sql += favouritesOnly ? QStringLiteral("Songbook=-1 and (") : QStringLiteral("(");
    const QStringList &columns = searchedColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" OR");
        sql += QLatin1Char(' ') + columns.at(i) + QStringLiteral(" like :pattern");
    }
    sql += QLatin1Char(')');
    if (lookup == Lookup::IndexThenMatcher)
        sql += QStringLiteral(" and ") + byIndex;
    sql += QStringLiteral(" Order by Title asc, category desc");
    return sql;
}

jet::SqlParams fullSearchParams(const QString &searchText)
{
    jet::SqlParams params;
    params.set(QStringLiteral("pattern"), fullSearchPattern(searchText));
    // The exact phrase where there is one: as a first sieve for the
    // matcher it lets through no more than the runs would.
    const QString exact = exactIndexQuery(searchText);
    params.set(QStringLiteral("trigrams"), exact.isEmpty() ? textIndexQuery(searchText) : exact);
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
