#pragma once
// Reading printed documents back: the text of a PDF file through
// pdftotext, laid out as on the page, pages separated by form feeds.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdftext {

// The whole text (empty when the file cannot be read).
QString read(const QString &pdfFile);
// The pages' texts, in order.
QStringList pages(const QString &pdfFile);
// The lines of a page's text without blank ones, each right-trimmed.
QStringList lines(const QString &pageText);
// The size of the first page in points, as pdfinfo reports it (empty
// when the file cannot be read).
QSizeF pageSize(const QString &pdfFile);
// The number of pages pdfinfo reports (0 when the file cannot be read).
int pageCount(const QString &pdfFile);

// A word as printed: its text, its box in points from the page's top
// left corner, and the size of its page.
struct Word {
    QString text;
    QRectF box;
    QSizeF page;
    int pageNumber = 0; // from 1
};
// Every word of the file, page by page (pdftotext -bbox).
QList<Word> words(const QString &pdfFile);

} // namespace pdftext
