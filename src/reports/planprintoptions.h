#pragma once
// The plan print options (title, service date, font, size and copies) as
// the print options keep them in the settings section Options: read with
// their defaults, the date always the next Sunday, and saved back.
#include <QDate>
#include <QString>

struct PlanPrintOptions {
    QString title;           // Options\PrintPlan, "Service Plan"
    QDate date;              // the next Sunday
    QString fontName;        // Options\PrintFont, "Arial"
    QString fontSize;        // Options\PrintFontSize, "10" (as the number's text)
    QString copies;          // Options\PrintCopies, "1"
    QString copiesPerSheet;  // Options\PrintCopiesPerSheet, "3"

    // `today` decides the service date.
    static PlanPrintOptions read(const QDate &today);
    void save() const;
};
