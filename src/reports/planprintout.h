#pragma once
// The service plan printout: several identical lists of the plan on each
// sheet, each with a centred heading of title and date, a line of column
// headings, one line per plan item coloured by its kind, and a rule.
#include "plan/plandocument.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Printer;

namespace PlanPrintout {

// What the print dialog hands over, as its boxes show it.
struct Options
{
    QString title;
    QDate date;
    QString fontName;
    QString fontSize;      // S, the size of the item lines
    QString copies;
    QString listsPerSheet;
};

// The colour of an item: green for a presentation, red for a Bible
// passage, blue for liturgy, the later test winning; else black.
QColor colourOf(const PlanDocument::Row &row);

// The plan number as printed: "(", the number with a blank for its sign
// and one after it, ")"; an item without number shows "( )".
QString numberText(const QVariant &planNumber);

// Prints the lists and ends the document. A step the printer refuses is
// reported through `failed` with its description and printing goes on.
void print(Printer &printer, const QList<PlanDocument::Row> &rows, const Options &options,
           const std::function<void(const QString &)> &failed);

} // namespace PlanPrintout
