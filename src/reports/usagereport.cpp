#include "reports/usagereport.h"

#include "platform/recordset.h"
#include "reports/rtflistfile.h"

#include <QLocale>

namespace UsageReport {

QString query()
{
    return QStringLiteral(
        "SELECT Chorus.Title, Chorus.Author, Chorus.Ref, Chorus.copyright, Uses.Uses, Uses.LastUsed FROM Chorus "
        "INNER JOIN Uses ON Chorus.Ref = Uses.Ref "
        "WHERE (lower(Chorus.Category)<>'notice' or Chorus.category is null) "
        "AND Chorus.BibleRef=0 AND Chorus.Liturgy=0 AND PowerPointFile is null "
        "ORDER BY Uses.uses DESC , Uses.LastUsed DESC");
}

const QStringList &headings()
{
    static const QStringList h = {QStringLiteral("Title"), QStringLiteral("Author"), QStringLiteral("Sung"),
                                  QStringLiteral("Ref"), QStringLiteral("Last Used")};
    return h;
}

const QStringList &fields()
{
    static const QStringList f = {QStringLiteral("Title"), QStringLiteral("Author"), QStringLiteral("Uses"),
                                  QStringLiteral("Ref"), QStringLiteral("LastUsed")};
    return f;
}

QString sorted(const QString &source, const QString &field, bool descending)
{
    const QString lower = source.toLower();
    const qsizetype at = lower.indexOf(QLatin1String("order"));
    if (at < 0)
        return source;
    return lower.left(at) + QStringLiteral("Order by ") + field
           + (descending ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
}

QString sinceText(const QDateTime &start)
{
    if (!start.isValid())
        return QString();
    return QStringLiteral("Since ") + QLocale::system().toString(start.date(), QStringLiteral("d MMMM yyyy"));
}

QByteArray document(jet::Recordset &rows)
{
    const QLocale l = QLocale::system();
    QStringList lines;
    if (rows.recordCount() > 0)
        rows.moveFirst();
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant last = rows.value(QStringLiteral("LastUsed"));
        const QString lastText = last.isNull() || !last.isValid() ? QString()
                                                                  : l.toString(last.toDateTime(), QLocale::ShortFormat);
        lines << QStringList{jet::displayText(rows.value(QStringLiteral("Title"))),
                             jet::displayText(rows.value(QStringLiteral("Author"))),
                             jet::displayText(rows.value(QStringLiteral("Uses"))), lastText,
                             jet::displayText(rows.value(QStringLiteral("Copyright")))}
                     .join(QLatin1Char('\t'));
    }
    return RtfListFile::write({3000, 5400, 5880, 7080}, QStringLiteral("Title\tAuthor\tUses\tLast Used\tCopyright"),
                              lines);
}

} // namespace UsageReport
