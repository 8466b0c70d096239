#pragma once
// What the printed list and the song register share: the printer set for
// a report (default printer, one copy, Arial 10, black) and the heading
// (an empty line, the heading centred in bold and underlined, an empty
// line).
#include <QString>

class Printer;

namespace ReportPage {

void start(Printer &printer);
void heading(Printer &printer, const QString &text);

} // namespace ReportPage
