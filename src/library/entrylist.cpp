#include "library/entrylist.h"

#include "platform/datacontrol.h"

#include <algorithm>
#include <cmath>

namespace EntryList {

QString queryHead()
{
    return QStringLiteral("Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref");
}

QString recordSource(Mode mode)
{
    const QString head = queryHead();
    const QString byTitleX = QStringLiteral(" order by C.TitleX");
    switch (mode) {
    case Mode::All:
        return head + byTitleX;
    case Mode::Favourites:
        return head + QStringLiteral(" where c.Songbook=-1") + byTitleX;
    case Mode::Songs:
        return head + QStringLiteral(" where c.liturgy=0 and c.BibleRef=0 and PowerpointFile is null") + byTitleX;
    case Mode::BibleRefs:
        return head + QStringLiteral(" where c.liturgy=0 and c.BibleRef<>0 and PowerpointFile is null") + byTitleX;
    case Mode::PowerPoint:
        return head + QStringLiteral(" where c.liturgy=0 and c.BibleRef=0 and PowerpointFile is not null") + byTitleX;
    case Mode::Liturgy:
        return head + QStringLiteral(" where c.liturgy=-1 and c.BibleRef=0 and PowerpointFile is null") + byTitleX;
    case Mode::Attention:
        return head + QStringLiteral(" where [Mod] = -1") + byTitleX;
    case Mode::NotUsed:
        return QStringLiteral("SELECT DISTINCT C.*, C.Ref, P.Plannumber From chorus C left join Plan P on P.Ref=C.Ref "
                              "WHERE ([songbook]=-1 AND Liturgy=0 AND BibleRef=0 AND C.[ref] Not In "
                              "(Select [uses].[ref] from [Uses]) AND substr(Title,1,1) <> '#' ) ORDER BY Title");
    }
    return head + byTitleX;
}

std::optional<Mode> kindModeOfTab(int tab)
{
    switch (tab) {
    case 0: return Mode::Songs;
    case 1: return Mode::BibleRefs;
    case 2: return Mode::PowerPoint;
    case 3: return Mode::Liturgy;
    default: return std::nullopt;
    }
}

QString kindText(int tab)
{
    switch (tab) {
    case 0: return QStringLiteral("Songs");
    case 1: return QStringLiteral("Bible References");
    case 2: return QStringLiteral("PowerPoint References");
    case 3: return QStringLiteral("Liturgical Entries");
    default: return QString();
    }
}

QString captionSuffix(Mode mode)
{
    switch (mode) {
    case Mode::All: return QStringLiteral(" - All -");
    case Mode::Favourites: return QStringLiteral(" - Favourites -");
    case Mode::Songs: return QStringLiteral(" - Songs -");
    case Mode::BibleRefs: return QStringLiteral(" - Bible References -");
    case Mode::PowerPoint: return QStringLiteral(" - PowerPoint References -");
    case Mode::Liturgy: return QStringLiteral(" - Liturgical Entries -");
    case Mode::Attention: return QStringLiteral(" - Attention -");
    case Mode::NotUsed: return QStringLiteral(" - Not Used -");
    }
    return QString();
}

QString caption(qint64 rows, const QString &suffix)
{
    return QStringLiteral("Title: ( ") + QString::number(rows) + QStringLiteral(" )") + suffix;
}

QStringList columnFields()
{
    return {QStringLiteral("Title"),   QStringLiteral("SongBook"),   QStringLiteral("Category"),
            QStringLiteral("Plus"),    QStringLiteral("Key"),        QStringLiteral("PlanNumber"),
            QStringLiteral("Liturgy"), QStringLiteral("BibleRef"),   QStringLiteral("PowerPointFile")};
}

QStringList columnHeadings()
{
    return {QStringLiteral("Title"),   QStringLiteral("SB"),       QStringLiteral("Category"),
            QString(),                 QStringLiteral("Key"),      QStringLiteral("Order"),
            QStringLiteral("Liturgy"), QStringLiteral("BibleRef"), QStringLiteral("PowerPointFile")};
}

int columnWidth(int column)
{
    static const int widths[ColumnCount] = {3480, 150, 1440, 180, 450, 150, 1545, 1545, 1545};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

bool columnShown(int column)
{
    return column >= ColTitle && column <= ColOrder;
}

QString cellText(int column, const QVariant &value, bool yesNo)
{
    if (column == ColPlus && value.isValid() && !value.isNull())
        return value.toLongLong() == -1 ? QStringLiteral("+") : value.toLongLong() == 0 ? QStringLiteral(" ")
                                                                                       : jet::displayText(value, yesNo);
    if (column == ColOrder && value.isValid() && !value.isNull()) {
        const double n = value.toDouble();
        if (n == 0)
            return QString();
        // Halves stand in the plan only while it is renumbered.
        if (n >= 0.5 && n <= 8.5 && n - std::floor(n) == 0.5)
            return QString::number(qint64(std::floor(n)) + 1);
    }
    const QString text = jet::displayText(value, yesNo);
    qsizetype end = std::min(text.size(), kCellTextMax);
    const qsizetype lineEnd = QStringView(text).left(end).indexOf(QLatin1Char('\n'));
    if (lineEnd >= 0)
        end = lineEnd > 0 && text.at(lineEnd - 1) == QLatin1Char('\r') ? lineEnd - 1 : lineEnd;
    return end == text.size() ? text : text.left(end);
}

bool isTrue(const QVariant &v)
{
    return v.isValid() && !v.isNull() && v.toLongLong() == -1;
}

double numberOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QColor colourFromNumber(qint64 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

CellStyle cellStyle(int column, const RowValues &row)
{
    CellStyle s;
    switch (column) {
    case ColOrder:
        if (numberOf(row.planNumber) > 0)
            s.back = colourFromNumber(0xFFFF);
        break;
    case ColTitle:
        if (isTrue(row.songBook))
            s.fore = colourFromNumber(0xFF0000);
        break;
    case ColCategory:
    case ColPlus:
    case ColKey:
        if (isTrue(row.liturgy))
            s.back = QColor(197, 238, 255);
        else if (numberOf(row.bibleRef) != 0)
            s.back = QColor(255, 209, 205);
        else if (!row.powerPointFile.toString().isEmpty())
            s.back = QColor(202, 255, 188);
        else
            s.back = QColor(255, 255, 255);
        break;
    default:
        break;
    }
    return s;
}

QString sortClause(const QString &field, bool descending)
{
    return QStringLiteral("Order by ") + field + (descending ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
}

QString presentationTitle(const QString &powerPointFile)
{
    const QString name = powerPointFile.mid(powerPointFile.lastIndexOf(QLatin1Char('\\')) + 1);
    // The stored name has one dot, before its extension (three or four
    // letters).
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void refreshOnSameEntry(DataControl &list)
{
    jet::Recordset &rs = list.recordset();
    const int position = rs.isOpen() && rs.hasCurrent() ? rs.absolutePosition() : -1;
    const int refField = rs.isOpen() ? rs.fieldIndex(QStringLiteral("Ref")) : -1;
    const QVariant ref = position >= 0 && refField >= 0 ? rs.value(refField) : QVariant();
    list.refresh();
    jet::Recordset &after = list.recordset();
    const int rows = after.recordCount();
    if (position < 0 || rows <= 0)
        return;
    const int field = after.fieldIndex(QStringLiteral("Ref"));
    if (ref.isValid() && field >= 0) {
        if (position < rows && after.valueAt(position, field) == ref) {
            if (after.absolutePosition() != position)
                after.setAbsolutePosition(position);
            return;
        }
        after.findFirst(QStringLiteral("C.Ref=?"), {ref});
        if (!after.noMatch())
            return;
    }
    const int place = std::min(position, rows - 1);
    if (after.absolutePosition() != place)
        after.setAbsolutePosition(place);
}

} // namespace EntryList
