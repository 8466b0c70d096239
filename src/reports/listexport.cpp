#include "reports/listexport.h"

#include "platform/recordset.h"
#include "reports/rtflistfile.h"

namespace ListExport {

const QStringList &kindCaptions()
{
    static const QStringList c = {QStringLiteral("Bible References"), QStringLiteral("PowerPoint References"),
                                  QStringLiteral("Liturgical References"), QStringLiteral("Songs"),
                                  QStringLiteral("Notices")};
    return c;
}

const std::array<Field, kFieldCount> &fields()
{
    static const std::array<Field, kFieldCount> f = {{{QStringLiteral("Title"), 25},
                                                      {QStringLiteral("Author"), 20},
                                                      {QStringLiteral("Key"), 4},
                                                      {QStringLiteral("Music"), 10},
                                                      {QStringLiteral("Sequence"), 12},
                                                      {QStringLiteral("Copyright"), 50},
                                                      {QStringLiteral("Comments"), 30},
                                                      {QStringLiteral("Category"), 10}}};
    return f;
}

const QStringList &orderCaptions()
{
    static const QStringList c = [] {
        QStringList l;
        for (const Field &f : fields())
            l << f.name;
        l << QStringLiteral("Service Plan");
        return l;
    }();
    return c;
}

QString query(const QString &recordSource, const Choice &c)
{
    const jet::SqlParts parts = jet::SqlParts::split(recordSource);
    QString q = parts.head.trimmed();
    struct Fragment {
        const char *opening;
        const char *further;
    };
    static const Fragment kinds[] = {
        {" WHERE (BibleRef<>0", " or BibleRef<>0"},
        {" WHERE (PowerPointFile is not null", " or PowerPointFile is not null"},
        {" WHERE (Liturgy = -1", " or Liturgy = -1"},
        {" WHERE ((BibleRef=0 and PowerPointFile is null and Liturgy = 0)",
         " or (BibleRef=0 and PowerPointFile is null and Liturgy = 0)"},
    };
    bool any = false;
    for (int k = BibleReferences; k <= Songs; ++k) {
        if (!c.include[k])
            continue;
        q += QLatin1String(any ? kinds[k].further : kinds[k].opening);
        any = true;
    }
    if (c.include[Notices])
        q += any ? QStringLiteral(" or Category='Notice')") : QStringLiteral(" WHERE (Category='Notice')");
    else
        q += QStringLiteral(" and (Category<>'Notice' or Category is null))");
    // The list's own condition stays whole: a top-level "or" in it must
    // not mix with the kinds.
    if (!parts.condition.trimmed().isEmpty())
        q += QStringLiteral(" and (") + parts.condition.trimmed() + QLatin1Char(')');
    if (!parts.middle.trimmed().isEmpty())
        q += QLatin1Char(' ') + parts.middle.trimmed();
    const QString column = c.order == kFieldCount ? QStringLiteral("PlanNumber") : orderCaptions().value(c.order);
    q += QStringLiteral(" order by ") + column + (c.ascending ? QStringLiteral(" Asc") : QStringLiteral(" Desc"));
    return q;
}

QVector<int> tabStops(const Choice &c)
{
    QVector<int> stops;
    int sum = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        if (!c.fields[i])
            continue;
        sum += fields()[i].width;
        stops << sum * 120;
    }
    return stops;
}

QByteArray document(jet::Recordset &rows, const Choice &c)
{
    QString heading;
    for (int i = 0; i < kFieldCount; ++i)
        if (c.fields[i])
            heading += fields()[i].name + QLatin1Char('\t');
    QStringList lines;
    if (rows.recordCount() > 0)
        rows.moveFirst();
    for (; !rows.eof(); rows.moveNext()) {
        QString line;
        for (int i = 0; i < kFieldCount; ++i)
            if (c.fields[i])
                line += jet::displayText(rows.value(fields()[i].name)) + QLatin1Char('\t');
        lines << line;
    }
    return RtfListFile::write(tabStops(c), heading, lines);
}

} // namespace ListExport
