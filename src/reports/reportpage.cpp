#include "reports/reportpage.h"

#include "platform/printer.h"

namespace ReportPage {

void start(Printer &p)
{
    p.trackDefault();
    p.setCopies(1);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setForeColor(Qt::black);
}

void heading(Printer &p, const QString &text)
{
    p.print();
    p.setBold(true);
    p.setUnderline(true);
    p.setCurrentX(p.pageWidth() / 2 - p.textWidth(text) / 2);
    p.print({text});
    p.print();
    p.setBold(false);
    p.setUnderline(false);
}

} // namespace ReportPage
