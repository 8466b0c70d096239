// Timings of the entry list's data control on the 20,000-entry database:
// loading the list, stepping through it with bound boxes, finding a row,
// re-sorting. Prints the median of several runs of each. Every timed
// refresh reads its rows anew (the data control is emptied first, untimed,
// or the query changes): a refresh of the query it already shows, on an
// unchanged database, only takes a new cursor on the rows it holds.
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "platform/datacontrol.h"

#include "benchutil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>

static const char *kAll =
    "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref order by C.TitleX";


int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CANTIVA_BENCH_DB);
    auto db = jet::Workspace::defaultWorkspace().openDatabase(path, true, false);

    QWidget form;
    DataControl dc;
    dc.setDatabase(db);
    dc.setRecordSource(kAll);
    for (const char *col : {"Title", "Author", "Copyright", "Key", "Sequence", "FontSize", "Font"}) {
        auto *e = new QLineEdit(&form);
        dc.bind(e, col);
    }
    for (const char *col : {"Chorus", "Verse1", "Verse2", "Verse3", "Verse4", "Verse5", "Verse6", "Verse7", "Verse8", "Bridge"}) {
        auto *e = new QTextEdit(&form);
        dc.bind(e, col);
    }

    std::printf("database: %s\n", qPrintable(path));
    // Empties the data control, so that the next refresh reads its query.
    auto emptied = [&](const QString &source, const jet::SqlParams &params = {}) {
        return [&dc, source, params] {
            dc.setRecordSource(QString());
            dc.refresh();
            dc.setRecordSource(source, params);
        };
    };
    std::printf("refresh (all entries):      %8.2f ms\n", medianMs(5, emptied(kAll), [&] { dc.refresh(); }));
    const int n = dc.recordset().recordCount();
    std::printf("rows: %d\n", n);

    jet::Recordset &rs = dc.recordset();
    std::printf("move next (bound boxes):    %8.4f ms\n", medianMs(2000, [&] {
                    if (rs.absolutePosition() >= n - 1)
                        rs.moveFirst();
                    else
                        rs.moveNext();
                }));
    std::printf("move by 10 (page step):     %8.4f ms\n", medianMs(500, [&] {
                    if (rs.absolutePosition() >= n - 11)
                        rs.moveFirst();
                    else
                        rs.move(10);
                }));
    const int lastRef = db->scalar("Select max(Ref) from Chorus").toInt();
    std::printf("find first C.Ref=?:         %8.2f ms\n", medianMs(20, [&] { rs.findFirst("C.Ref=?", {lastRef}); }));
    // Author descending and ascending in turn: each a new order.
    std::printf("sort by heading + refresh:  %8.2f ms\n", medianMs(6, [&, i = 0]() mutable {
                    dc.setOrder(i++ % 2 ? "Order by Author Asc" : "Order by Author Desc");
                    dc.refresh();
                }));
    // The plan's order (the Order heading), up and down in turn.
    std::printf("sort by plan order:         %8.2f ms\n", medianMs(6, [&, i = 0]() mutable {
                    dc.setOrder(i++ % 2 ? "Order by PlanNumber Asc" : "Order by PlanNumber Desc");
                    dc.refresh();
                }));
    // The Bible reference and presentation lists (the tabs' kinds), and
    // the entries not used.
    for (const auto &[mode, name] : {std::pair{EntryList::Mode::BibleRefs, "Bible references"},
                                     std::pair{EntryList::Mode::PowerPoint, "presentations"},
                                     std::pair{EntryList::Mode::NotUsed, "Not Used"}}) {
        const double ms = medianMs(5, emptied(EntryList::recordSource(mode)), [&] { dc.refresh(); });
        std::printf("list %-17s      %8.2f ms (%d rows)\n", name, ms, dc.recordset().recordCount());
    }
    const QString byTitle =
        "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref where C.Title like ? order by C.TitleX";
    const double search = medianMs(5, emptied(byTitle, {"*grace*"}), [&] { dc.refresh(); });
    std::printf("search Title like *grace*:  %8.2f ms (%d rows)\n", search, dc.recordset().recordCount());

    // Apply to all on every entry: the favourite flag in one transaction,
    // on a copy of the database.
    dc.setRecordSource(kAll);
    dc.refresh();
    const QVector<qint64> refs = ApplyToAll::listedRefs(dc.recordset());
    dc.setRecordSource(QString());
    dc.refresh();
    db.reset();
    jet::Workspace::defaultWorkspace().close();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.sdb"));
    QFile::copy(path, copy);
    auto copyDb = jet::Workspace::defaultWorkspace().openDatabase(copy, true, false);
    int flag = -1;
    std::printf("apply to all (%d rows):     %8.2f ms\n", int(refs.size()), medianMs(5, [&] {
                    ApplyToAll::setColumns(*copyDb, {{QStringLiteral("Songbook"), flag}}, refs);
                    flag = flag == -1 ? 0 : -1;
                }));
    // The first change through a list just read: a title edited, an
    // entry added, the current entry deleted (each from the list read
    // anew, on an entry in the middle, untimed).
    {
        DataControl list;
        list.setDatabase(copyDb);
        auto fresh = [&] {
            list.setRecordSource(QString());
            list.refresh();
            list.setRecordSource(kAll);
            list.refresh();
            list.recordset().setAbsolutePosition(list.recordset().recordCount() / 2);
        };
        jet::Recordset &r = list.recordset();
        std::printf("edit title + update:        %8.2f ms\n", medianMs(7, fresh, [&, i = 0]() mutable {
                        r.edit();
                        r.setValue("Title", QStringLiteral("Edited title %1").arg(i));
                        r.setValue("TitleX", QStringLiteral("Edited title %1").arg(i++));
                        r.update();
                        r.valueAt(r.recordCount() - 1, 0);
                    }));
        std::printf("add + update:               %8.2f ms\n", medianMs(7, fresh, [&, i = 0]() mutable {
                        r.addNew();
                        r.setValue("Title", QStringLiteral("Added entry %1").arg(i));
                        r.setValue("TitleX", QStringLiteral("Added entry %1").arg(i++));
                        r.update();
                        r.setBookmark(r.lastModified());
                    }));
        std::printf("delete current:             %8.2f ms\n", medianMs(7, fresh, [&] {
                        r.deleteRecord();
                        r.moveNext();
                    }));
    }
    return 0;
}
