#include "reports/songregister.h"

#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/reportpage.h"

#include <QLocale>

namespace SongRegister {

QString rowsQuery()
{
    return QStringLiteral("SELECT Chorus.Title, Chorus.Author, Chorus.Category, Uses.Uses FROM Chorus "
                          "INNER JOIN Uses ON Chorus.Ref = Uses.Ref "
                          "WHERE (Chorus.Author<>'' and Chorus.Author is not null) ORDER BY Title");
}

QString heading(const QDateTime &periodStart, const QDate &today)
{
    const QLocale l = QLocale::system();
    return QStringLiteral("Cantiva - Songs Sung From ") + l.toString(periodStart.date(), QStringLiteral("d MMMM yyyy"))
           + QStringLiteral(" to ") + l.toString(today, QLocale::LongFormat);
}

void print(Printer &p, jet::Recordset &rows, const QString &heading)
{
    ReportPage::start(p);
    ReportPage::heading(p, heading);
    if (rows.recordCount() > 0)
        rows.moveFirst();
    for (; !rows.eof(); rows.moveNext()) {
        const QString category = rows.value(QStringLiteral("Category")).toString();
        if (!category.isEmpty() && category.toLower() == QLatin1String("notice"))
            continue;
        const QString author = rows.value(QStringLiteral("Author")).toString();
        if (author.toLower().contains(QLatin1String("unknown")))
            continue;
        p.print({Printer::tab(10), rows.value(QStringLiteral("Title")).toString().left(45), Printer::tab(60), author,
                 Printer::tab(110), Printer::number(rows.value(QStringLiteral("Uses")).toDouble())});
    }
    p.endDoc();
}

QString clearQuestion()
{
    return QStringLiteral(
        "If the print-out is OK, and the annual registration is now due, you should now proceed to clear the "
        "register.\r\nNote: This will also clear the 'Songs Used' list.\r\n\r\n"
        "If you decide not to clear the register now, you may do it later by using the menu command.\r\n\r\n"
        "Are you sure you want to CLEAR the song register now?");
}

} // namespace SongRegister
