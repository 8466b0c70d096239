#pragma once
// Reading printed documents back: the text of a PDF file through
// pdftotext, laid out as on the page, pages separated by form feeds.
#include <QString>
#include <QStringList>

namespace pdftext {

// The whole text (empty when the file cannot be read).
QString read(const QString &pdfFile);
// The pages' texts, in order.
QStringList pages(const QString &pdfFile);
// The lines of a page's text without blank ones, each right-trimmed.
QStringList lines(const QString &pageText);

} // namespace pdftext
