#pragma once
// The list export: the entries of the main list, narrowed to the chosen
// kinds, written as a rich-text list file with the chosen fields in
// columns and in the chosen order.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace jet {
class Recordset;
}

namespace ListExport {

// The kinds to include, in the order of their boxes.
enum Kind { BibleReferences, PowerPointReferences, LiturgicalReferences, Songs, Notices, KindCount };
const QStringList &kindCaptions();

// The fields: caption (= column of Chorus) and width in characters.
struct Field
{
    QString name;
    int width;
};
constexpr int kFieldCount = 8;
const std::array<Field, kFieldCount> &fields();
// The orders: the fields, then "Service Plan" (by plan number).
const QStringList &orderCaptions();

struct Choice
{
    std::array<bool, KindCount> include{false, false, false, true, false};
    std::array<bool, kFieldCount> fields{true, true, false, false, false, true, false, false};
    int order = 0;         // index into orderCaptions()
    bool ascending = true;
};

// The query from the main list's record source: its tables and its
// condition (kept whole, in brackets), the chosen kinds and the order.
// Values bound to the record source stay bound.
QString query(const QString &recordSource, const Choice &choice);

// The tab stops in twips: running sums of the ticked fields' widths times
// 120.
QVector<int> tabStops(const Choice &choice);

// The document: the ticked captions, then a line per row (from the first),
// every value followed by a tab.
QByteArray document(jet::Recordset &rows, const Choice &choice);

} // namespace ListExport
