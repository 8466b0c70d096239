#pragma once
// The usage report: the songs of the usage register with their counts and
// last uses, its sorting by a column heading, and its rich-text file.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace jet {
class Recordset;
}

namespace UsageReport {

// Every entry with a register row except notices, Bible passages, liturgy
// and presentations; most used first, then most recently used.
QString query();

// The grid's columns: headings and fields.
const QStringList &headings();
const QStringList &fields();

// The record source sorted by one field only: the text before the first
// "order" (in lower case), then "Order by " field and " Desc" or " Asc".
// A source without "order" comes back unchanged.
QString sorted(const QString &source, const QString &field, bool descending);

// "Since 3 May 2026", or "" for no date.
QString sinceText(const QDateTime &start);

// The rich-text file of the rows (from the first): Title, Author, Uses,
// Last Used and Copyright separated by tabs, under an underlined heading.
QByteArray document(jet::Recordset &rows);

} // namespace UsageReport
