#pragma once
// Saving the service plan as a plan file: the plan's rows with their
// entries' columns, and a file written whole or not at all.
#include "plan/planfile.h"

#include <QStringList>

namespace jet {
class Database;
}

namespace PlanSave {

struct Plan {
    QList<PlanFile::Record> records;  // in plan order
    QStringList titles;               // the entries' titles, for messages
    QString firstPlanName;            // PlanName of the first row
};

// The numbered plan rows whose entries exist, in plan order.
Plan gather(jet::Database &db);

// Writes `bytes` to `path` through a temporary file that replaces the old
// file only when everything was written. False with *error otherwise; the
// old file is then untouched.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace PlanSave
