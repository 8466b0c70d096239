#include "reports/usesregister.h"

#include "core/module1.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"
#include "platform/resumenext.h"
#include "reports/reportsstate.h"

#include <QDateTime>

namespace UsesRegister {

namespace {

void clearQueue()
{
    reportsState().useCount = 0;
    reportsState().useRefs.resize(1);
    reportsState().useDates.resize(1);
}

} // namespace

bool writeQueue(jet::Database &db)
{
    if (reportsState().useCount <= 0) {
        clearQueue();
        return true;
    }
    try {
        db.execute(QStringLiteral("BEGIN"));
        try {
            for (int i = 1; i <= reportsState().useCount && i < reportsState().useRefs.size() && i < reportsState().useDates.size(); ++i) {
                const int ref = reportsState().useRefs.at(i);
                const QDateTime when = reportsState().useDates.at(i);
                jet::Recordset entry = db.openRecordset(
                    QStringLiteral("Select Title, BibleRef, PowerPointFile, Liturgy from Chorus where Ref=?"), {ref},
                    jet::Database::Snapshot);
                if (entry.eof())
                    continue; // deleted since it was shown
                if (entry.value(QStringLiteral("Title")).toString().startsWith(QLatin1Char('#'))
                    || !entry.value(QStringLiteral("PowerPointFile")).isNull()
                    || entry.value(QStringLiteral("Liturgy")).toInt() != 0
                    || entry.value(QStringLiteral("BibleRef")).toInt() != 0)
                    continue;
                jet::Recordset use = db.openRecordset(QStringLiteral("Select Uses, LastUsed from Uses where Ref=?"),
                                                      {ref}, jet::Database::Snapshot);
                if (use.eof()) {
                    db.execute(QStringLiteral("Insert into Uses (Ref, Uses, LastUsed) values (?, 1, ?)"), {ref, when});
                    continue;
                }
                const QDateTime last = use.value(QStringLiteral("LastUsed")).toDateTime();
                const int uses = use.value(QStringLiteral("Uses")).toInt();
                const bool counts = !last.isValid() || when > last.addSecs(3 * 3600);
                db.execute(QStringLiteral("Update Uses set Uses=?, LastUsed=? where Ref=?"),
                           {counts ? uses + 1 : uses, last.isValid() && last > when ? last : when, ref});
            }
            db.execute(QStringLiteral("COMMIT"));
        } catch (...) {
            db.execute(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (...) {
        logSkipped(std::source_location::current());
        return false;
    }
    clearQueue();
    return true;
}

namespace {
// The row that keeps the time of the last clearing.
constexpr int kClearedRef = 0;
} // namespace

void clear(jet::Database &db, const QDateTime &when)
{
    db.execute(QStringLiteral("Delete from Uses"));
    db.execute(QStringLiteral("Insert into Uses (Ref, Uses, LastUsed) values (?, 0, ?)"), {kClearedRef, when});
}

QDateTime periodStart(jet::Database &db)
{
    const QVariant cleared = db.scalar(QStringLiteral("Select LastUsed from Uses where Ref=?"), {kClearedRef});
    if (cleared.toDateTime().isValid())
        return cleared.toDateTime();
    return db.scalar(QStringLiteral("Select LastUsed from Uses where LastUsed is not null ORDER BY LastUsed"))
        .toDateTime();
}

QString clearQuestion()
{
    return QStringLiteral("Do NOT proceed if you haven't printed out the song register.\r\n"
                          "Note: This will also clear the 'Songs Used' list.\r\n\r\n"
                          "Are you sure you want to CLEAR the song register now?");
}

} // namespace UsesRegister
