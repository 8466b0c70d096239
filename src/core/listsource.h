#pragma once
// The main list's source at start-up: the service plan when it has
// numbered rows, else all entries; and the heading of the list's first
// column. The main window applies the choice to its data controls.
#include <QString>

#include <optional>

namespace jet {
class Database;
}

namespace ListSource {

// The planned entries, once per plan row, in plan order.
QString planRecordSource();
// Every entry by title.
QString allEntriesRecordSource();
// The categories of entry `ref` in their order, for the categories list.
QString categoriesRecordSource(int ref);

struct Choice
{
    bool planMode = false;  // sets planState()'s planMode and planListed when true
    QString recordSource;   // the main list's record source
    QString planLabel;      // text of lblPlan
};

// The choice from the number of plan rows numbered above 0 and the first
// plan row's name (none for Null). A plan with numbered rows shows
// "Service Plan:", a line break and its name, or "Not named" when the name
// is empty or blank; otherwise all entries are listed and the label shows
// a single blank.
Choice chooseListSource(qint64 numberedPlanRows, const std::optional<QString> &firstPlanName);

// The same choice from the entry database's Plan table: its rows numbered
// above 0, and the name of its first row. Database errors are thrown as
// jet::Error.
Choice chooseListSource(jet::Database &db);

// The caption of the list's first column: "Title: ( N )" for a list of N
// rows, or `currentCaption` when the list is empty, followed by
// " - Service Plan -" in plan mode and " -All - " otherwise.
QString listHeading(const QString &currentCaption, qint64 recordCount, bool planMode);

} // namespace ListSource
