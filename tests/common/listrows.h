#pragma once
// Lists of the entry table checked against a plain run of their query: the
// rows of each (Ref, Title and PlanNumber), the most rows one statement
// gave while a list was read, and a fixture database of 2,000 entries that
// every test (and every row of its data) gets a fresh copy of.
#include "common/fixtures.h"
#include "library/entrylist.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace listrows {

constexpr int kEntries = 2000;

// Every row of a plain run of the query: Ref, Title and PlanNumber.
struct Row {
    QVariant ref, title, plan;
    bool operator==(const Row &o) const { return ref == o.ref && title == o.title && plan == o.plan; }
};

// A plain run of the query. Where the database sorts the rows of a list
// it reads by key (rather than reading them in the order of an index), ties
// go by the entry's Ref; a list read whole (some DISTINCT ones) has them as
// the query gives them.
QList<Row> plainRows(jet::Database &db, const QString &query, const jet::SqlParams &params = {}, bool keyed = true);
QList<Row> listedRows(const jet::Recordset &rs);
int positionOfRef(const QList<Row> &rows, int ref);

// The most rows any one statement gave while it watched: a list read as
// windows reads a window (or a page) at a time, never every row id.
class MostRowsRead
{
public:
    explicit MostRowsRead(sqlite3 *h);
    ~MostRowsRead();
    int most() const { return m_most; }
    QString mostSql() const { return m_sql; }

private:
    static int trace(unsigned event, void *self, void *stmt, void *);
    sqlite3 *m_h;
    QHash<void *, int> m_rows;
    int m_most = 0;
    QString m_sql;
};

// The fixture of the list tests: a test class derives from it (after
// QObject) and calls its steps from initTestCase, init and cleanup.
class ListFixture
{
protected:
    std::unique_ptr<fixtures::TempDatabase> m_template;
    std::unique_ptr<QTemporaryDir> fx;
    std::shared_ptr<jet::Database> db;

    // The fixture database, made once: titles come twice (ties for every
    // ordering), kinds, favourites, keys and categories vary; some verses
    // hold "grace". Entry 40 stands twice in the plan.
    void makeTemplate();
    // A fresh copy of it, opened.
    void openCopy();
    void closeCopy();

    QString listSql(EntryList::Mode mode) const { return EntryList::recordSource(mode); }
    // Entry 40 once in the plan: every entry stands once in the lists.
    void planOnce();
    // Entries that tie in the search's order (the same title, letter case
    // aside, and the same category), added in an order other than their
    // authors': ties go by Ref where the database sorts.
    void addSearchTies();
    static void addPlanColumn();

    // The entries of a list, in order.
    static QList<int> refsOf(const QList<Row> &rows);
    static QList<int> refsOf(const QList<QVariant> &refs);
    QSet<int> plusRefs() const;
    // Finds of the entries marked Plus, both ways from each place, land on
    // the next and the previous such entry of the list (its entries in
    // order).
    static void comparePlusFinds(const jet::Recordset &rs, const QString &criterion, const QList<int> &refs,
                                 const QSet<int> &plus, const QList<int> &froms);
};

} // namespace listrows
