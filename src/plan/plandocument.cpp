#include "plan/plandocument.h"

#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace PlanDocument {

const QList<int> kTabStops = {1, 12, 48, 60, 160};

QDate nextSunday(const QDate &today)
{
    QDate d = today;
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d;
}

QString longDate(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::LongFormat);
}

QString heading(const QString &title, const QDate &date)
{
    return title + QLatin1Char(' ') + longDate(date);
}

QList<Row> rows(jet::Database &db)
{
    QList<Row> out;
    jet::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT C.*, P.PlanNumber FROM chorus AS C INNER JOIN Plan AS P ON P.Ref = C.ref "
                       "order by P.PlanNumber, P.PlanID"),
        {}, jet::Database::Snapshot);
    auto v = [&](const char *name) { return rs.value(QLatin1String(name)); };
    for (; !rs.eof(); rs.moveNext())
        out.append({v("PlanNumber"), v("Sequence"), v("Key"), v("Title"), v("Music"), v("BibleRef"), v("Liturgy"),
                    v("PowerPointFile")});
    return out;
}

double unitToPixels(double units)
{
    return units * 96.0 / 25.4;
}

namespace {

bool empty(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

QString planNumberText(const QVariant &v)
{
    if (empty(v))
        return QString();
    const double d = v.toDouble();
    return d == std::floor(d) ? QString::number(qint64(d)) : QString::number(d);
}

} // namespace

QColor colourOf(const Row &row)
{
    QColor c(0, 0, 0);
    if (row.bibleRef.toLongLong() != 0)
        c = QColor(255, 0, 0);
    if (row.liturgy.toLongLong() != 0)
        c = QColor(0, 0, 255);
    if (row.powerPointFile.isValid() && !row.powerPointFile.isNull())
        c = QColor(10, 180, 10);
    return c;
}

QString shownTitle(const QString &title, int size)
{
    const int cut = size > 14 ? 35 : 60;
    return title.size() > cut ? title.left(cut) + QStringLiteral("...") : title;
}

namespace {

// `title` as it fits in `room` pixels in `font`: whole, or cut with "...".
QString fittedTitle(const QString &title, const QFont &font, double room)
{
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(title) <= room)
        return title;
    QString base = title.endsWith(QLatin1String("...")) ? title.chopped(3) : title;
    while (!base.isEmpty() && fm.horizontalAdvance(base + QStringLiteral("...")) > room)
        base.chop(1);
    return base.trimmed() + QStringLiteral("...");
}

} // namespace

void build(QTextDocument &doc, const Spec &spec, const QList<Row> &rows)
{
    const int size = spec.listSize;
    QFont base(spec.fontName);
    base.setPointSize(qMax(1, size));
    doc.setDefaultFont(base);
    doc.clear();
    QTextCursor c(&doc);

    QTextCharFormat f;
    f.setFontFamilies({spec.fontName});
    f.setFontPointSize(qMax(1, size));
    f.setForeground(QColor(0, 0, 0));
    f.setFontWeight(QFont::Normal);
    c.setBlockCharFormat(f);
    c.insertBlock(QTextBlockFormat(), f);

    // The heading, centred with the empty line above it.
    f.setFontWeight(QFont::Bold);
    f.setFontUnderline(true);
    f.setFontPointSize(qMax(1, size + 4));
    c.insertText(heading(spec.title, spec.date), f);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.select(QTextCursor::Document);
    c.mergeBlockFormat(centred);
    c.movePosition(QTextCursor::End);
    c.insertBlock(QTextBlockFormat(), f);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    c.setBlockFormat(left);

    // The column header, with the tab stops from here to the end.
    f.setFontPointSize(qMax(1, size));
    c.setBlockCharFormat(f);
    c.insertBlock(left, f);
    QList<QTextOption::Tab> tabs;
    for (int t : kTabStops)
        tabs.append(QTextOption::Tab(unitToPixels(t), QTextOption::LeftTab));
    QTextBlockFormat table = left;
    table.setTabPositions(tabs);
    c.setBlockFormat(table);
    c.insertText(QStringLiteral("\t # \tSequence\tKey\tTitle\tMusic"), f);
    f.setFontWeight(QFont::Normal);
    f.setFontUnderline(false);

    // The spacer line, a little smaller.
    QTextCharFormat spacer = f;
    if (size > 6)
        spacer.setFontPointSize(size - 6);
    c.insertBlock(table, spacer);
    c.insertBlock(table, f);

    // A plan line that runs past the right margin goes on under the Music
    // column, not at the left margin; a title too wide for its column is
    // shortened, so that the music starts in its own.
    QTextBlockFormat planLine = table;
    planLine.setLeftMargin(unitToPixels(kTabStops.last()));
    planLine.setTextIndent(-unitToPixels(kTabStops.last()));
    const double titleRoom = unitToPixels(kTabStops.at(4) - kTabStops.at(3) - 2);
    for (const Row &row : rows) {
        c.setBlockFormat(planLine);
        QTextCharFormat line = f;
        line.setForeground(colourOf(row));
        c.insertText(QStringLiteral("\t(") + planNumberText(row.planNumber) + QLatin1Char(')'), line);
        QTextCharFormat bold = line;
        bold.setFontWeight(QFont::Bold);
        const QString sequence = row.sequence.toString();
        c.insertText(QStringLiteral("\t") + (sequence == QLatin1String("1") ? QString() : sequence), bold);
        c.insertText(QStringLiteral("\t") + (empty(row.key) ? QString() : row.key.toString()), line);
        c.insertText(QStringLiteral("\t") + fittedTitle(shownTitle(row.title.toString(), size), line.font(), titleRoom),
                     line);
        if (!empty(row.music))
            c.insertText(QStringLiteral("\t") + row.music.toString(), line);
        c.insertBlock(table, line);
    }

    // The closing rule.
    c.insertBlock(table, f);
    QTextBlockFormat rule = table;
    rule.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(rule);
    c.insertText(QString(72, QLatin1Char('_')), f);
    c.insertBlock(rule, f);
    c.movePosition(QTextCursor::End);
}

} // namespace PlanDocument
