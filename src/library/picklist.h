#pragma once
// One pick list of the filter: the rows of Categories, Keys or Authors with
// their ticks. A tick is written to the table the moment it changes.
#include <QList>
#include <QString>

namespace jet {
class Database;
}

class PickList
{
public:
    enum Table { Categories, Keys, Authors };

    struct Row
    {
        QString value;
        bool ticked = false;
    };

    explicit PickList(Table table) : m_table(table) {}

    Table table() const { return m_table; }
    // The table's name and its value column ("Categories", "Category").
    QString tableName() const;
    QString valueColumn() const;
    // The list's heading over the values: "Category", "Key", "Author".
    QString heading() const;

    // Reads the rows again: categories and keys in the table's own order,
    // authors by name (the empty author first).
    void load(jet::Database &db);
    const QList<Row> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }

    // Inverts the tick of one row, in the table first; a database error is
    // thrown and leaves the row as it was.
    void toggle(jet::Database &db, int row);
    // Unticks every row of the table.
    void clearAll(jet::Database &db);

    // Type-ahead: the first row after `from` whose value begins with `ch`
    // (letter case ignored), searching on from the top when none follows;
    // -1 when no row begins with it.
    int findNext(int from, QChar ch) const;

private:
    Table m_table;
    QList<Row> m_rows;
};
