// Plan file timings on the 20,000-entry database: loading a 40-line plan
// file (read, check, match every line and write the looks, in one
// transaction), saving it (gather the plan, write the file through a
// temporary file), and one renumbering of the 40-item plan after a move.
// Prints the median of several runs of each.
#include "plan/planfile.h"
#include "plan/planloader.h"
#include "plan/plansave.h"
#include "plan/plantable.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include "benchutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CANTIVA_BENCH_DB);
    const QString dbPath = folder.filePath(QStringLiteral("bench.sdb"));
    if (!QFile::copy(source, dbPath)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    auto db = jet::Workspace::defaultWorkspace().openDatabase(dbPath, true, false);
    const int entries = db->scalar(QStringLiteral("Select count(*) from Chorus")).toInt();

    // A plan of 40 entries spread over the table.
    PlanTable table(*db);
    table.clear();
    {
        jet::Recordset rs = db->openRecordset(QStringLiteral("Select Ref from Chorus order by Ref"), {},
                                              jet::Database::Snapshot);
        const int step = qMax(1, rs.recordCount() / 40);
        for (int i = 0; i < 40 && i * step < rs.recordCount(); ++i)
            table.insertRow(QStringLiteral("Bench"), i + 1, rs.valueAt(i * step, 0).toInt());
    }
    const QString planPath = folder.filePath(QStringLiteral("Bench.pln"));
    auto save = [&] {
        const PlanSave::Plan plan = PlanSave::gather(*db);
        const auto bytes = PlanFile::write(plan.records);
        if (!bytes || !PlanSave::writeFile(planPath, *bytes))
            std::fprintf(stderr, "save failed\n");
    };
    save();
    std::printf("database: %s, %d entries; plan file of %lld bytes, 40 lines\n", qPrintable(source), entries,
                QFile(planPath).size());

    const double saveMs = medianMs(51, save);
    std::printf("save a 40-line plan:                %8.3f ms\n", saveMs);

    const double loadMs = medianMs(51, [&] {
        QFile f(planPath);
        f.open(QIODevice::ReadOnly);
        const PlanFile::Contents c = PlanFile::read(f.readAll());
        PlanLoader loader(*db);
        const PlanLoadOutcome out = loader.apply(c, QStringLiteral("Bench"));
        if (out.rowsInserted != 40)
            std::fprintf(stderr, "loaded %d rows\n", out.rowsInserted);
    });
    std::printf("load a 40-line plan:                %8.3f ms\n", loadMs);

    int from = 2;
    const double renumberMs = medianMs(51, [&] {
        jet::Recordset rs = db->openRecordset(QStringLiteral("Select PlanID, Ref from Plan where PlanNumber=?"),
                                              {from}, jet::Database::Snapshot);
        PlanTable::Renumbering r;
        r.oldNumber = short(from);
        r.edit = PlanTable::Edit{rs.value(0).toLongLong(), rs.value(1).toInt(), 30.0};
        PlanTable(*db).renumber(r);
        from = from == 2 ? 30 : 2;
    });
    std::printf("renumber the plan after a move:     %8.3f ms\n", renumberMs);
    return 0;
}
