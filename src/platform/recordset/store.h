#pragma once
// The rows of a Recordset, shared by its clones: the values read, the order
// of the set and, for a set read by rowids, what it knows of its rows.
// Its functions live in the files of this folder. planner.cpp opens a set
// and chooses one way of reading it, each in a file of its own:
//   whole, at open            planner.cpp (open())
//   windowed                  rowidwindows.cpp; a join ordered by its second
//                             table: windowedjoin.cpp; both served by
//                             positions.cpp and writewatch.cpp
//   sorted by an index walk   sortedrows.cpp
//   one pass through a table  onepass.cpp (a whole index walked for the
//                             head of the order, the ties sorted)
//   paired join               planpairs.cpp
//   every rowid, as given     planner.cpp (openKeyed())
// with distinctrows.cpp for DISTINCT lists. Shared: sqlparts (SQL text),
// keyedquery (the query's tables), joinshape.cpp (a left join's parts),
// pagedvalues.cpp (values of any set read by rowids), store.cpp. The
// cursor is recordset.cpp, changes recordsetedits.cpp.
#include "platform/recordset.h"
#include "platform/recordset/keyedquery.h"
#include "platform/recordset/rowvalues.h"
#include "platform/recordset/sqlparts.h"

#include <QBitArray>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <sqlite3.h>

namespace jet {

struct Recordset::Store : WriteWatcher {
    struct Column {
        QString name;
        QString table;     // origin table, empty for an expression
        QString origin;    // origin column
        Affinity affinity = Affinity::None;
        QByteArray declType;
        bool updatable = false;
        int factor = -1;   // keyed sets: the table of the query it comes from
        QString readAs;    // keyed sets read apart: how a read selects it
        QString textApart; // ... and whether it is a text to read from its row apart
        QByteArray schema; // of the origin table
    };
    std::shared_ptr<Database> db;
    QString sql;
    SqlParams params;
    SqlParts parts;
    bool readOnly = false;
    QVector<Column> columns;
    QHash<QString, int> byName;                 // lower-case name -> first index
    QHash<QString, int> keyColumn;              // lower-case table -> key column index
    QHash<QString, QString> keyName;            // lower-case table -> key column name
    QString insertTable;                        // first table whose key is listed
    QVector<int> identityColumns;
    RowValues rows;                             // values; keyed sets: of the rows read only (sparse)
    QVector<bool> deleted;
    QVector<qsizetype> order;                   // live rows in set order
    QVector<qsizetype> positionOf;              // row -> order index (-1 deleted)
    bool positionsDirty = false;
    QVector<QString> identity;                  // cached per row
    Bookmark lastModified = -1;

    // Keyed sets: every row known by the rowids of the query's tables
    // (kNoRow where an outer join found none), values read a page at a time.
    static constexpr qint64 kNoRow = std::numeric_limits<qint64>::min();
    static constexpr qsizetype kPageRows = 64;
    static constexpr qsizetype kKeptPages = 24;

    // Stale: read before a write on the connection, to be read again.
    enum RowState : uchar { Unread, Read, Held, Stale };
    bool keyed = false;
    KeyedQuery keyedQuery;
    int keyWidth = 0;
    QVector<qint64> keys;                       // keyWidth per row
    QVector<uchar> state;                       // per row
    QList<qsizetype> keptPages;                 // oldest first
    QHash<qsizetype, qsizetype> pageBytes;      // kept pages: about how much their values take
    static constexpr qsizetype kKeptBytes = 64 * 1024 * 1024;

    // Values are read by column where the select list can be split
    // (columnsApart): a read takes only the columns its rows lack (a
    // list's position those of the rows of its page, the current row its
    // own). A text of a table column is read from its row in part and
    // kept only up to kKeptTextMax + 1 characters (partial marks such
    // cells): more than any list or box shows. Asked for whole, it is read
    // whole then, and not kept. So reading every column a row lacks costs
    // about as much as reading one: a column stored after a text of
    // megabytes is reached through that text's pages either way, once a
    // read.
    static constexpr qsizetype kKeptTextMax = 32768;
    bool columnsApart = false;
    int encoding = -1;                          // of texts: 0 UTF-8, 1 UTF-16le, 2 UTF-16be
    QHash<qsizetype, QBitArray> known;          // rows read: the columns read
    QHash<qsizetype, QBitArray> partial;        // rows with texts kept in part
    qint64 stamp = -1;                          // changes on the connection when the pages were read

    // Windowed sets: a list the database gives in the order of an index
    // (no sort of every row) is counted at open, and its rowids are read a
    // window of positions at a time (order holds kUnresolved for positions
    // not read yet). Until the rest is read, the rows are the ones the
    // query gives now: before any statement that may change the tables of
    // the list runs on the connection, every rowid is read (materialize()),
    // so the set keeps the rows it had when it was opened. Only for
    // databases opened exclusively: no other connection writes.
    static constexpr qsizetype kUnresolved = -1;
    static constexpr qsizetype kWindowRows = 128;

    // A sorted list of at most one row in this many of its first table's
    // is sorted by the database rather than put in order by an index walk:
    // the sort reads each of its rows from the table, one seek apiece,
    // where the walk reads the index's pages one after the other.
    static constexpr qint64 kFewSortedShare = 64;

    // The order's values of a row (copies of the database's).
    using SortValues = std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>>;
    bool windowed = false;
    sqlite3 *watched = nullptr;
    QString windowFrom;                         // the first table alone
    QString windowCondition;                    // " WHERE ..." or ""
    QVector<OrderTerm> terms;                   // the full order; the last is the first table's rowid
    QString forwardOrder, backwardOrder;        // " ORDER BY ..."
    QHash<qint64, qint64> pairedRow;            // first rowid -> second table's rowid (joins)
    QHash<qint64, qsizetype> rowOfKey;          // first rowid -> row, while windowed
    QRegularExpression tablesNamed;             // the list's tables, as words
    bool everyWriteMatters = false;
    QSet<QString> triggersWriting;              // lower-case tables whose triggers write the list's tables
    QSet<QString> wordsUsed;                    // lower-case words of the join, condition and order
    QSet<QString> rowidAliases;                 // lower-case INTEGER PRIMARY KEY columns of the list's tables

    // Writes while windowed. A statement that may change rows of the list
    // (through it or not) does not end the window where the rows it meets
    // can be told before it runs: each row of the set it meets is kept at
    // its place (pinned), out of the rows the query gives from then on;
    // each row it meets that the set does not hold is left out of them
    // (excluded), and so are rows inserted from then on (by rowid, above
    // insertCeiling). The set is then its pinned rows at their places and,
    // in the positions between them, in order, the rows the query gives
    // without the excluded ones (the flow). Rows added through the set
    // are pinned at its end. A deleted row of the set stays pinned (with
    // the values last read) until the set deletes it itself.
    QSet<qsizetype> pinnedRows;
    QSet<qint64> excludedIds;                   // first rowids out of the flow (the pinned ones too)
    bool insertsSeen = false;
    qint64 insertCeiling = 0;                   // rows inserted since the first insert have higher rowids
    static constexpr qsizetype kMaxExcluded = 512;
    static constexpr int kMaxCounted = 16;      // rows not yet read a write may pin (each counted)

    ~Store() override
    {
        if (watched)
            unwatchWrites(watched, this);
    }

    // The parts of a list of one table left-joined to a second by one
    // equality whose condition (and order, unless told) names nothing of
    // the second table.
    struct JoinShape {
        QString firstFrom;      // the FROM clause of the first table alone
        QString firstColumn;    // its column joined on, as written
        QString secondColumn;
        QStringList refNames;   // the two tables as the query names them
    };
    const qint64 *keyOf(qsizetype row) const { return keys.constData() + row * keyWidth; }

    // Open handles on the texts of a read, one a column.
    struct TextHandles {
        QHash<int, sqlite3_blob *> open;
        ~TextHandles()
        {
            for (sqlite3_blob *b : std::as_const(open))
                if (b)
                    sqlite3_blob_close(b);
        }
    };

    // ---- store.cpp: positions of rows, the row at a position, their identity, the database
    qsizetype position(qsizetype row);
    qsizetype rowAt(qsizetype pos);
    QString identityOf(const QVector<QVariant> &values) const;
    QString rowIdentity(qsizetype row);
    Database &database() const;
    qint64 changesNow() const;
    // The first table of a FROM clause that names it alone ("<table> [[AS]
    // <alias>]"): its name, how the query refers to it and that reference's
    // word. False where the clause names more, or the reference is no word.
    struct FirstTable {
        QString table, ref, refName;
    };
    bool firstTableAlone(const QString &firstFrom, FirstTable &out) const;

    // ---- planner.cpp: which way a query is read, and the database's plans
    void describeColumns(sqlite3_stmt *stmt, int n);
    void findKeys(sqlite3 *h);
    bool openKeyed(sqlite3 *h, bool exclusive);
    QStringList planOf(sqlite3 *h, const QString &sql) const;
    static bool sortsItself(const QStringList &plan);
    static QStringList normalisedPlan(const QStringList &steps, const QString &skip);

    // ---- joinshape.cpp: a list of one table left-joined to a second, for the ways that read one
    bool splitJoin(sqlite3 *h, JoinShape &shape, bool orderOnSecond = false);
    // findPosition() of a keyed list of one table left-joined to a second,
    // by a criterion on the first table's columns alone: -2 where the list
    // is not so or the criterion names the second table's.
    int findByFirstTable(const QString &criterion, const SqlParams &given, int from, int direction);
    // Keyed sets: where each first table's rowid stands in the order (its
    // first and last position: a row of the first table joined to several
    // of the second stands more than once), made when a find needs it and
    // dropped whenever the order or the keys change (dropIdPositions()).
    struct IdPositions {
        qsizetype orderSize = 0, keysSize = 0;  // of the set it was made from
        qint64 base = 0;                        // the list's lowest rowid
        QVector<qint32> first;                  // first position by rowid - base (-1 none), where dense
        QHash<qint64, qsizetype> sparse;        // else: rowid -> first position
        QHash<qint64, qsizetype> lastOfRepeated; // rowids standing more than once -> last position
        bool find(qint64 id, qsizetype &firstAt, qsizetype &lastAt) const;
    };
    std::unique_ptr<IdPositions> idPositions;
    const IdPositions &positionsOfIds();
    void dropIdPositions() { idPositions.reset(); }
    static QString rowidAliasOf(sqlite3 *h, const QString &table);
    bool joinedOnFirstRowid(sqlite3 *h, const JoinShape &shape) const;
    bool secondTableNamed(sqlite3 *h, const QString &text, const QStringList &refNames, QStringList &named) const;
    bool readSecondTable(sqlite3 *h, const QString &secondColumn, QHash<qint64, QVector<qint64>> &out) const;
    void appendJoined(qint64 id, const QVector<qint64> *second);

    // ---- distinctrows.cpp: DISTINCT queries read by rowids
    bool distinctByRowids(sqlite3 *h, bool &repeats);
    void dropRepeats(sqlite3 *h);

    // ---- sortedrows.cpp: a list sorted whole, put in order by an index
    bool readSortedApart(sqlite3 *h);
    bool readAlongCoveringIndex(sqlite3 *h, const QString &firstFrom, const QString &firstColumn, const QString &secondColumn,
                                const QString &order);
    bool holdsEveryRow(sqlite3 *h, const QString &table, const QString &name, const QString &condition) const;
    QString sortedWalk(sqlite3 *h, const QString &firstFrom, const QString &order) const;
    QString fewSortedQuery(sqlite3 *h, const QString &firstFrom, const QString &order) const;
    struct PassRows;
    bool readUnsortedHits(sqlite3 *h, const QString &firstFrom, const QString &firstColumn, PassRows &hits) const;
    bool rowidInSelect(sqlite3 *h, const QList<Token> &t, qsizetype at, QString &select) const;
    bool readRowidSelect(sqlite3 *h, const QString &select, QVector<qint64> &out) const;
    bool readSelectedRowids(sqlite3 *h, PassRows &hits) const;
    bool readNarrowedHits(sqlite3 *h, const QString &firstFrom, const QString &firstColumn, PassRows &hits) const;
    QVector<qint64> unmetHits(const PassRows &hits) const;
    bool anyRowOf(sqlite3 *h, const QVector<qint64> &rowids) const;
    qsizetype keepHitsInOrder(sqlite3 *h, const PassRows &hits, const QHash<qint64, QVector<qint64>> &secondRows,
                              const QString &firstFrom, const QString &walk, const QString &fewSorted, bool &walked);

    // ---- onepass.cpp: a list whose plan walks a whole index and sorts the ties, read in one pass
    bool readInOnePass(sqlite3 *h, const QString &firstFrom, const QString &firstColumn, const QStringList &plan,
                       const std::function<void(qint64, qint64)> &add) const;
    // The rows of the pass, in the order of their rowids: each rowid, the
    // value joined on (where the pass reads one) and its values of the
    // rest of the order (as numbers in `values`, each value kept once).
    struct PassRows {
        QVector<qint64> ids, joined;
        QVector<int> restValues;
        QVector<QByteArray> values;
        QHash<QByteArray, int> valueNumber;
        // Takes the statement's row (rowid, [value joined on,] the rest's
        // values from column restFrom); false where this read cannot
        // (rowids out of order, a value joined on not a whole number).
        bool take(sqlite3_stmt *s, bool withJoined, int restFrom, qsizetype restCount);
        // Adds the rows of a later part of the pass.
        bool append(PassRows &&later);
    };

    // ---- rangedpass.cpp: the pass of a large table in ranges of rowids, on helper connections too
    static int rangedPassHelpers();
    bool readPassInRanges(sqlite3 *h, const FirstTable &first, const QString &head, const QString &condition,
                          const QVector<qint64> *given, bool withJoined, int restFrom, qsizetype restCount, PassRows &out) const;

    // ---- planpairs.cpp: a sorted join read as two lists, every rowid at open
    bool readJoinApart(sqlite3 *h, const QStringList &joinPlan);

    // ---- rowidwindows.cpp: windowed lists, counted at open, read a window of rowids at a time
    bool openWindowed(sqlite3 *h, const QStringList &plan);
    bool pairWindowedJoin(sqlite3 *h, const QStringList &plan, QString &from, QHash<qint64, QVector<qint64>> &joinedTwice);
    bool orderWithTies(sqlite3 *h, const QString &base, const QStringList &basePlan, const QVector<OrderTerm> &userTerms,
                       const QString &index);
    bool abandonWindow();
    QVector<qint64> joinedTwiceListed(sqlite3 *h, const QHash<qint64, QVector<qint64>> &joinedTwice);
    qsizetype countWindowed(sqlite3 *h, const QString &index, const QVector<qint64> &twice, QVector<qsizetype> &before);
    bool pinJoinedTwice(const QVector<qint64> &twice, QVector<qsizetype> &before, qsizetype count,
                        const QHash<qint64, QVector<qint64>> &joinedTwice);
    qsizetype addResolved(qsizetype pos, qint64 id);
    qsizetype addRow(qsizetype pos, qint64 id, qint64 second);
    void materialize();

    // ---- windowedjoin.cpp: a windowed join ordered by the second table's columns
    struct JoinedRow {
        qint64 first, second;   // rowids
    };
    bool openWindowedJoin(sqlite3 *h);
    bool orderOnSecondTable(sqlite3 *h, const JoinShape &shape, const QVector<OrderTerm> &userTerms, QStringList &valued,
                            QStringList &byTerms) const;
    bool readJoinedRows(sqlite3 *h, const JoinShape &shape, const QStringList &valued, const QStringList &byTerms,
                        QVector<JoinedRow> &valuedRows, QVector<JoinedRow> &unvaluedRows);
    void pinJoinedRows(sqlite3 *h, const QVector<JoinedRow> &valuedRows, const QVector<JoinedRow> &unvaluedRows, bool desc);

    // ---- positions.cpp: positions of a windowed list (pinned rows, the flow, counting, finding)
    QVector<qsizetype> pinnedPositions();
    QString flowFilter() const;
    QString flowWhere() const;
    static qsizetype setPosition(qsizetype j, const QVector<qsizetype> &pins);
    void readPositions(qsizetype start, qsizetype end);
    static QString termName(int term, int group = -1);
    std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> sortValues(qint64 id);
    QString relation(const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values, int i,
                     bool after, bool orEqual, int group = -1) const;
    std::unique_ptr<Statement> boundStatement(const QString &sql, const SqlParams &given,
                                              const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &values);
    std::unique_ptr<Statement> boundStatement(const QString &sql, const SqlParams &given, const QVector<const SortValues *> &groups,
                                              bool grouped);
    qsizetype countedPosition(qint64 id);
    std::unique_ptr<Statement> criterionStatement(const QString &what, const QString &tail, const SqlParams &all,
                                                  const std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value *)>> &anchor);
    int windowedFindPosition(const QString &criterion, const SqlParams &given, int from, int direction);
    qsizetype findInFlow(const QString &criterion, const SqlParams &given, int from, int direction,
                         const QVector<qsizetype> &pins);
    int findAmongPinned(const QString &criterion, const SqlParams &given, int from, int direction,
                        const QVector<qsizetype> &pins, qsizetype found);

    // ---- writewatch.cpp: writes on the connection that may change the rows (a windowed list keeps them)
    void watchListTables(sqlite3 *h);
    void watch(sqlite3 *h);
    void beforeWrite(const QString &sql, const SqlParams &given) override;
    bool isRowidName(const QString &lowerColumn) const;
    bool keepThrough(const QString &sql, const SqlParams &given);
    bool keepThroughInsert(const QList<Token> &t, qsizetype i);
    bool keepThroughChange(const QString &sql, const SqlParams &given, const QList<Token> &t, qsizetype i, bool update,
                           qsizetype tableStart, qsizetype tableEnd);
    bool pinMet(const QVector<qint64> &met);

    // ---- recordsetedits.cpp: rows written through the set
    void insertRow(Database &db, sqlite3 *h, const QVector<QVariant> &buffer, const QVector<bool> &dirty);
    void writeTables(Database &db, sqlite3 *h, const QStringList &tableOrder,
                     const QHash<QString, QPair<QStringList, QVariantList>> &perTable, const QVector<QVariant> &stored);
    QSet<qsizetype> followWrittenKeys(Database &db, qsizetype row, const QStringList &tableOrder, const QVector<QVariant> &buffer,
                                      const QVector<bool> &dirty);

    // ---- pagedvalues.cpp: values of rows read by rowid, a page at a time, texts in part
    QString rowidList() const;
    int factorOf(const QString &table) const;
    void checkStamp();
    void dropPage(qsizetype page);
    bool splitColumns(sqlite3 *h);
    QVariant readTextStart(TextHandles &handles, int column, qint64 rowid);
    bool isPartial(qsizetype row, int column) const;
    static bool overKept(const QString &text);
    QVariant wholeValue(qsizetype row, int column);
    void readRows(const QVector<qsizetype> &wanted, QBitArray wantedColumns);
    // How a read takes the columns it wants.
    struct ColumnsRead {
        QVector<int> read;       // the columns, in the order read
        QString list;            // what selects them
        QString rest;            // ",<test>,...": is a value a text to read apart?
        QVector<int> textTest;   // per column read: the result column of its test, or -1
    };
    ColumnsRead columnsRead(const QBitArray &wantedColumns) const;
    void readRowsJoined(const ColumnsRead &cols, const QVector<qsizetype> &rowsToRead, bool byEveryRowid, TextHandles &texts,
                        QVector<QVector<QVariant>> &found, QVector<qint64> &foundKeys);
    const QVariant &cell(qsizetype row, int column, bool byPosition);
    const QVector<QVariant> &rowValues(qsizetype row);
    QVariant shownValue(qsizetype row, int column, const QVariant &kept, bool part, qsizetype maxChars, bool *cut);
    void keepPage(qsizetype page);
    QSet<qsizetype> copiesWritten(qsizetype row, int factor, qint64 before);
    void rowWritten(qsizetype row);
};

} // namespace jet
