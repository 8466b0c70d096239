#pragma once
// A query whose rows can be told apart by the rowids of its tables, and the
// affinity of a column by its declared type.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace jet {

enum class Affinity { None, Integer, YesNo, Real, Date, Text };

// A query whose rows can be told apart by the rowids of its tables: its
// select list, its FROM clause and the tables of that clause as the query
// names them (alias, or table name).
struct KeyedQuery {
    QString selectList;
    QString from;
    QStringList refs;      // as written, for "<ref>.rowid"
    QStringList tables;    // table names, unquoted
    QStringList aliases;   // names the select list gives with AS
    bool distinct = false; // SELECT DISTINCT
};

Affinity affinityOf(const QByteArray &declType);

// Parses "SELECT [DISTINCT] <list> FROM <tables joined>" (the head of
// SqlParts). Fails for subqueries or table functions in FROM, RIGHT and
// FULL joins (whose first table may be missing from a row), a table named
// twice, parameters outside the condition and the order, and compound
// selects. Whether the rows of a DISTINCT query can be told apart by their
// rowids is for the caller to prove.
bool parseKeyedQuery(const QString &head, KeyedQuery &q);

} // namespace jet
