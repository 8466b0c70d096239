#pragma once
// The service plan as a document for reading, printing and mailing: a
// heading with the print title and the service date, a table of number,
// sequence, key, title and music by tab stops, one line per plan row
// coloured by the entry's kind, and a closing rule.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class QTextDocument;

namespace jet {
class Database;
}

namespace PlanDocument {

// One plan row with the entry's columns the document shows.
struct Row {
    QVariant planNumber, sequence, key, title, music, bibleRef, liturgy, powerPointFile;
};

struct Spec {
    QString title;      // the print title
    QDate date;         // the service date
    QString fontName;   // the document's font
    int listSize = 10;  // the list's text size
};

// The service date: the next Sunday from `today` (today when it is one).
QDate nextSunday(const QDate &today);

// The date as the heading shows it (the long date format).
QString longDate(const QDate &date);
// The heading text: the title, one blank and the long date.
QString heading(const QString &title, const QDate &date);

// The plan rows in plan order, once per plan row.
QList<Row> rows(jet::Database &db);

// Tab stops, in the page units of 210 to the width of an A4 page (mm).
extern const QList<int> kTabStops;
// A page unit (a millimetre) in document pixels at 96 per inch.
double unitToPixels(double units);

// The colour of a row's line: black; a Bible passage red; liturgy blue; a
// presentation green (the later test wins).
QColor colourOf(const Row &row);
// The title as shown: cut to 35 characters above size 14, else to 60,
// with "..." when it was longer.
QString shownTitle(const QString &title, int size);

// Builds the document (replacing what it held).
void build(QTextDocument &doc, const Spec &spec, const QList<Row> &rows);

} // namespace PlanDocument
