#pragma once
// The printed entry list: the rows of the main list, one line each with
// title, author, category and key, under a centred heading, with a footer
// "-- Page n of t --" on every page. The document is built twice: the first
// run counts the pages and is abandoned, the second is sent.
#include <QString>

class Printer;
class QDate;
namespace jet {
class Recordset;
}

namespace EntryListPrint {

// The default heading: "Cantiva - Selected List " and the date in the
// system's long format.
QString defaultHeading(const QDate &today);

// Prints the rows (from the first) with the heading; notices are left
// out. Returns the number of pages sent. Printer errors are thrown.
int print(Printer &printer, jet::Recordset &rows, const QString &heading);

} // namespace EntryListPrint
