#pragma once
// A record set: the rows of a query, a current row that moves, finds by
// criterion, bookmarks, and changes written back to the tables by primary
// key.
//
// Rows come from one SELECT. When its FROM clause names plain tables (with
// joins), opening reads only the rowid of each table for every row, in the
// query's order; the values of a row are read when they are needed: the
// columns a list asks for by position a page of neighbouring rows at a
// time, the current row's all together; only a few pages are kept. A text
// of megabytes is kept only in part (more than a list or a box shows) and
// read whole only when asked for whole. So opening, counting and moving
// cost little however long the list is or however large its values. Values read
// this way are the stored ones: after any write on the connection the kept
// pages are read again; a row gone from its tables keeps the values last
// read, or reads as Nulls.
// A list the database gives in the order of an index (no sort of every
// row; a left join only where each row of the first table joins at most
// one row of the second by its rowid), on a database opened exclusively,
// is not even read by rowids at open: it is counted, and the rowids of a
// window of positions are read when a position of it is first needed;
// finds ask the database for the first match in the set's order and
// count the rows before it. It keeps the rows it had when it was opened,
// at their places, through statements that change the list's tables on
// the connection: before an UPDATE or DELETE, the rows it meets are kept
// where they stand and out of what the query gives from then on, as are
// rows inserted from then on (so a first edit, add or delete costs about
// the same however long the list is); before a statement whose rows
// cannot be told (or that meets many rows not read yet), and before a
// rollback, the rest of the rowids are read.
// A DISTINCT query is read so too where its rows are told apart by the first
// table's rowid and the values of the second's columns it gives (the entry
// list's "Not Used": each entry, with its plan number): as the query without
// DISTINCT, less the later rows of an entry joined to the same values.
// Other queries (other DISTINCT ones, GROUP BY, subqueries in FROM) are read whole. A column can be changed when the table it
// comes from has its primary key among the query's columns (for the entry
// list "Select C.*, ..." that is Chorus through C.Ref); AddNew inserts into
// the first such table. Changed and added rows stay where they are in the
// set (added rows go to its end) until the query runs again.
//
// Errors are thrown as jet::Error: NoCurrentRecord (3021) when there is no
// current row, ItemNotFound (3265) for an unknown field name,
// UpdateWithoutEdit (3020), DuplicateKey (3022), ...
#include "platform/dbworkspace.h"

#include <QBitArray>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class DataControl;

namespace jet {

// A SELECT cut into the parts that callers rewrite: the head (select list
// and FROM), the condition (after WHERE, without the keyword), the middle
// (GROUP BY / HAVING) and the order (from ORDER BY to the end, with the
// keywords). Keywords are found outside brackets, quotes and parentheses,
// in any letter case.
struct SqlParts {
    QString head;
    QString condition;
    QString middle;
    QString order;

    static SqlParts split(const QString &sql);
    QString join() const;
    // The statement with extra ANDed to the condition, without ORDER BY.
    QString withCriterion(const QString &extra) const;
};

class RecordsetObserver;

class Recordset
{
public:
    using Bookmark = qint64;
    enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };

    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs sql on db (reading its rows as described above). Throws on a
    // failing query.
    static Recordset open(std::shared_ptr<Database> db, const QString &sql, const SqlParams &params, bool readOnly);

    bool isOpen() const;
    bool isReadOnly() const;
    QString sql() const;
    SqlParams params() const;

    // Fields of the query, in order.
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString &name) const;   // -1 when unknown; case ignored

    // Position.
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    int absolutePosition() const;                // 0-based; -1 without a current row
    void setAbsolutePosition(int position);      // InvalidArgument when out of range
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);
    bool hasCurrent() const;                     // on a row that exists

    // Finds: criterion is an SQL condition over the query's own names
    // ("C.Ref=?", "PlanNumber=:n", "Category like ?"), values bound.
    // A match becomes current; otherwise noMatch() and the row stays.
    void findFirst(const QString &criterion, const SqlParams &params = {});
    void findLast(const QString &criterion, const SqlParams &params = {});
    void findNext(const QString &criterion, const SqlParams &params = {});
    void findPrevious(const QString &criterion, const SqlParams &params = {});
    bool noMatch() const { return m_noMatch; }

    // Bookmarks stay valid for the life of the rows (also across clones).
    Bookmark bookmark() const;
    void setBookmark(Bookmark b);
    Bookmark lastModified() const;

    // Values of the current row (or of the row being edited or added).
    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    void setValue(const QString &field, const QVariant &value);
    void setValue(int index, const QVariant &value);
    // Values by position without moving (for list views).
    QVariant valueAt(int position, int index) const;
    // The same for what shows only the start of a value (a list's cell, a
    // box): a text longer than maxChars characters comes cut to them, and
    // *cut tells so. A text of megabytes is not read whole for it.
    QVariant value(int index, qsizetype maxChars, bool *cut) const;
    QVariant valueAt(int position, int index, qsizetype maxChars, bool *cut = nullptr) const;
    // The position of the first row from `from` on (direction +1) or back
    // (-1) that meets the criterion, without moving; -1 when none does.
    int findPosition(const QString &criterion, const SqlParams &params, int from, int direction) const;

    // Changes.
    void edit();
    void addNew();
    void update();
    void cancelUpdate();
    void deleteRecord();
    EditMode editMode() const { return m_editMode; }
    bool isFieldUpdatable(int index) const;
    bool isYesNoField(int index) const;          // a Boolean (-1/0) column

    // The database the rows came from.
    std::shared_ptr<Database> database() const;

    // A second cursor on the same rows; bookmarks are shared.
    Recordset clone() const;

    void close();

    // The data control listens to moves and changes.
    void setObserver(RecordsetObserver *o) { m_observer = o; }

    // Storage kept shared between clones.
    struct Store;

private:
    enum class Leave { Move = 1, AddNew = 5, Delete = 7, Find = 8, Bookmark = 9 };
    bool beforeLeave(int action);
    void afterMove();
    void moveTo(qsizetype orderIndex);
    // A move the observer may refuse: asks it, moves, tells it.
    void leaveTo(qsizetype orderIndex, Leave why = Leave::Move);
    void discardPendingEdit();
    qsizetype currentOrderIndex() const;
    void find(const QString &criterion, const SqlParams &params, int direction, bool fromStart);
    qsizetype findStart(int direction, bool fromStart) const;
    void requireCurrent() const;
    QVariant coerce(int index, const QVariant &v) const;
    void readBackRow(qsizetype row, const QString &table);
    bool bufferPartial(int index) const;

    std::shared_ptr<Store> m_store;
    // Cursor: a storage row, or before the first / after the last.
    enum class Where { Bof, Row, Eof } m_where = Where::Eof;
    qsizetype m_row = -1;           // storage row when m_where == Row
    qsizetype m_deletedAt = -1;     // order index the deleted current row had
    EditMode m_editMode = EditNone;
    QVector<QVariant> m_buffer;
    QBitArray m_bufferPartial;      // texts of the row being edited kept only in part
    QVector<bool> m_dirty;
    bool m_noMatch = false;
    RecordsetObserver *m_observer = nullptr;
    friend class ::DataControl;
};

// Hooks for the data control: beforeLeave() may refuse the move (false);
// afterMove() runs after the current row changed.
class RecordsetObserver
{
public:
    virtual ~RecordsetObserver() = default;
    virtual bool recordsetBeforeLeave(int action) = 0;
    virtual void recordsetAfterMove() = 0;
    virtual void recordsetRowChanged(int position) = 0;   // a row's values changed
    virtual void recordsetRowsChanged() = 0;              // rows added or removed
};

// Text form of a value as bound controls and lists show it: "" for Null,
// whole numbers in decimal, "True"/"False" for Yes/No columns, dates as
// "yyyy-MM-dd hh:mm:ss".
QString displayText(const QVariant &value, bool yesNo = false);

} // namespace jet
