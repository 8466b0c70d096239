#include "reports/entrylistprint.h"

#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/reportpage.h"

#include <QDate>
#include <QLocale>

namespace EntryListPrint {

namespace {

QString textOf(const jet::Recordset &rs, const QString &field)
{
    return rs.value(field).toString();
}

// Every footer is centred on the width of this sample.
const QString kFooterSample = QStringLiteral("-- Page 1 of 2 --");

void footer(Printer &p, int total)
{
    p.setCurrentX(p.pageWidth() / 2 - p.textWidth(kFooterSample) / 2);
    p.print({QStringLiteral("-- Page %1 of %2 --").arg(p.page()).arg(total)});
}

void run(Printer &p, jet::Recordset &rows, const QString &heading, int total)
{
    p.setCurrentY(0);
    p.setForeColor(Qt::black);
    ReportPage::heading(p, heading);
    if (rows.recordCount() > 0)
        rows.moveFirst();
    while (!rows.eof()) {
        if (textOf(rows, QStringLiteral("Category")).toLower() != QLatin1String("notice")) {
            QVector<Printer::Item> items{Printer::tab(5), textOf(rows, QStringLiteral("Title")).left(40)};
            const QString author = textOf(rows, QStringLiteral("Author"));
            if (!author.isEmpty())
                items << Printer::tab(55) << author.left(30);
            const QString category = textOf(rows, QStringLiteral("Category"));
            if (!category.isEmpty())
                items << Printer::tab(90) << category;
            const QString key = textOf(rows, QStringLiteral("Key"));
            if (!key.isEmpty())
                items << Printer::tab(115) << key;
            p.print(items, Printer::KeepLine);
        }
        rows.moveNext();
        if (p.currentY() > p.pageHeight() - 1600) {
            p.print();
            p.print();
            footer(p, total);
            p.newPage();
            p.print();
        }
    }
}

} // namespace

QString defaultHeading(const QDate &today)
{
    return QStringLiteral("Cantiva - Selected List ") + QLocale::system().toString(today, QLocale::LongFormat);
}

int print(Printer &p, jet::Recordset &rows, const QString &heading)
{
    p.killDoc();
    run(p, rows, heading, 0);
    const int total = p.page();
    p.killDoc();
    run(p, rows, heading, total);
    p.setCurrentY(p.pageHeight() - 1023);
    footer(p, total);
    p.endDoc();
    return total;
}

} // namespace EntryListPrint
