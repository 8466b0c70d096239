#pragma once
// The song register printout: every registered song with an author, in
// title order, with its author and number of counted uses, under a
// heading that names the register's period.
#include <QDateTime>
#include <QString>

class Printer;
namespace jet {
class Database;
class Recordset;
}

namespace SongRegister {

// The rows: title, author, category and uses of every entry with an author
// and a row in Uses, by title.
QString rowsQuery();

// "Cantiva - Songs Sung From 3 May 2026 to " and today in the long format.
QString heading(const QDateTime &periodStart, const QDate &today);

// Prints the heading and a line per row, leaving out notices and authors
// that contain "unknown". Printer errors are thrown.
void print(Printer &printer, jet::Recordset &rows, const QString &heading);

// The question that offers to clear the register after the printout.
QString clearQuestion();

} // namespace SongRegister
