#include "reports/planprintout.h"

#include "platform/numbertext.h"
#include "platform/printer.h"
#include "reports/reporterror.h"

namespace PlanPrintout {

QColor colourOf(const PlanDocument::Row &row)
{
    QColor c = Qt::black;
    if (!row.powerPointFile.isNull() && row.powerPointFile.isValid())
        c = QColor(10, 180, 10);
    if (row.bibleRef.toLongLong() != 0)
        c = QColor(255, 0, 0);
    if (row.liturgy.toLongLong() != 0)
        c = QColor(0, 0, 255);
    return c;
}

QString bracketedPlanNumber(const QVariant &planNumber)
{
    if (planNumber.isNull() || !planNumber.isValid())
        return QStringLiteral("( )");
    return QLatin1Char('(') + Printer::number(planNumber.toDouble()) + QLatin1Char(')');
}

void print(Printer &p, const QList<PlanDocument::Row> &rows, const Options &o,
           const std::function<void(const QString &)> &failed)
{
    auto step = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            if (failed)
                failed(reportErrorText(e));
        }
    };
    const double s = NumberText::leadingNumber(o.fontSize);
    const double lists = NumberText::leadingNumber(o.listsPerSheet);
    const bool large = s > 10;
    const int keyColumn = large ? 27 : 31, titleColumn = large ? 33 : 40, musicColumn = large ? 80 : 93;
    const int titleLength = large ? 40 : 45;

    step([&] { p.trackDefault(); });
    step([&] { p.setCopies(int(NumberText::roundHalfEven(NumberText::leadingNumber(o.copies)))); });
    step([&] { p.setFontName(o.fontName); });
    step([&] { p.setFontSize(s); });
    step([&] { p.setForeColor(Qt::black); });
    step([&] { p.print(); });
    for (int counter = 0; lists > counter; ++counter) {
        step([&] {
            p.setBold(true);
            p.setUnderline(true);
        });
        step([&] { p.setFontSize(s + 4); });
        const QString heading = o.title + QLatin1Char(' ') + PlanDocument::longDate(o.date);
        step([&] {
            p.setCurrentX(p.pageWidth() / 2 - p.textWidth(heading) / 2);
            p.print({heading});
        });
        step([&] { p.setFontSize(s); });
        step([&] {
            p.setBold(false);
            p.print();
            p.print({Printer::tab(4), QStringLiteral("#"), Printer::tab(9), QStringLiteral("Sequence"),
                     Printer::tab(keyColumn), QStringLiteral("Key"), Printer::tab(titleColumn), QStringLiteral("Title"),
                     Printer::tab(musicColumn), QStringLiteral("Music")});
            p.setUnderline(false);
        });
        step([&] {
            if (p.fontSize() > 6)
                p.setFontSize(s - 6);
        });
        step([&] { p.print(); });
        step([&] { p.setFontSize(s); });
        for (const PlanDocument::Row &row : rows) {
            step([&] {
                p.setForeColor(PlanPrintout::colourOf(row));
                p.print({Printer::tab(3), bracketedPlanNumber(row.planNumber)}, Printer::KeepLine);
                p.setBold(true);
                p.print({Printer::tab(9), row.sequence.toString()}, Printer::KeepLine);
                p.setBold(false);
                const QString key = row.key.toString();
                if (!key.isEmpty())
                    p.print({Printer::tab(keyColumn), key}, Printer::KeepLine);
                const QString title = row.title.toString();
                p.print({Printer::tab(titleColumn), title.left(titleLength)}, Printer::KeepLine);
                if (title.size() > titleLength)
                    p.print({QStringLiteral("...")}, Printer::KeepLine);
                const QString music = row.music.toString();
                if (!music.isEmpty())
                    p.print({Printer::tab(musicColumn), music});
            });
            step([&] { p.setForeColor(Qt::black); });
        }
        step([&] {
            p.print();
            const QString rule(72, QLatin1Char('_'));
            p.setCurrentX(p.pageWidth() / 2 - p.textWidth(rule) / 2);
            p.print({rule});
        });
        if (counter < lists - 1)
            step([&] {
                p.print();
                p.print();
                p.print();
            });
    }
    step([&] { p.endDoc(); });
}

} // namespace PlanPrintout
