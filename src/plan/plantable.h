#pragma once
// The service plan in the table Plan: one row per planned item with its
// own row id (PlanID), the entry's Ref, the 1-based PlanNumber and the
// plan's name. An entry may stand in several rows. Every change of a row
// goes by its row id; every value is bound.
//
// After each renumbering the numbers are exactly 1..n in plan order and no
// row numbered 0 is left. A removal gives a row 0 and lets the renumbering
// delete it.
#include "platform/dbworkspace.h"

#include <QString>
#include <QVector>

#include <optional>

class PlanTable
{
public:
    explicit PlanTable(jet::Database &db) : m_db(db) {}

    // The plan list: every planned entry once per plan row numbered other
    // than 0, with that row's number and id, in plan order.
    static QString listQuery();
    // The plan with the entries' columns for the plan file, in plan order.
    static QString fileQuery();

    // Rows numbered other than 0.
    qint64 numberedCount() const;
    // All rows, also those numbered 0.
    qint64 rowCount() const;
    // The highest number; empty when the table has no row.
    std::optional<double> maxNumber() const;
    // The row of entry `ref` with `number`; empty when there is none.
    std::optional<qint64> rowIdOf(int ref, double number) const;

    // Inserts a row; returns its id.
    qint64 insertRow(const QString &planName, double number, int ref);
    void setNumber(qint64 rowId, double number);

    // Add to Plan: entry `ref` goes to the end of the plan, a second time
    // when it is planned already. An empty plan first receives the default
    // items as 1..n. True when the defaults were inserted.
    bool add(int ref, const QString &planName, const QVector<int> &defaultRefs);

    // What one renumbering starts from.
    struct Edit {
        qint64 rowId = 0;        // the edited plan row; 0 when the entry had none
        int ref = 0;             // its entry
        double newNumber = 0;    // the number typed (0 removes the row)
    };
    struct Renumbering {
        short oldNumber = 0;             // the edited row's number before the edit
        std::optional<Edit> edit;        // none when only gaps are closed
        bool rowsDeleted = false;        // entries were deleted: only close the gaps
        QVector<int> defaultRefs;        // default items for a plan that would start empty
        QString planName;                // for rows this inserts
    };
    // Writes the edit, places the edited row (a move lands before or after
    // the item that had its new number, a number past the end puts it last,
    // an unplanned entry typed with a number lands at that number), gives
    // the rows 1..n and deletes the rows numbered 0; all or nothing.
    // Returns the number the edited item now has (0 when none).
    int renumber(const Renumbering &r);

    // Clear Plan: every row goes.
    void clear();

    // Names every numbered row of the plan.
    void rename(const QString &planName);

private:
    jet::Database &m_db;
};

// The plan name of the plan label ("Service Plan:", CR LF, the name): the
// label from its 16th character on.
QString planNameOfLabel(const QString &label);
// The label of a plan name.
QString planLabelOf(const QString &planName);
// True when the label is empty or blanks only.
bool planLabelIsBlank(const QString &label);
