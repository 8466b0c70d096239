#pragma once
// A unit of work on a database that is stored whole or not at all:
//
//   jet::Transaction t(*gDb);
//   db.execute(...); db.execute(...);
//   t.commit();          // without it, everything is undone when t ends
//
// Built on a savepoint, so it nests inside the record sets' own saves.
#include "platform/dbworkspace.h"

namespace jet {

class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    Database &m_db;
    QString m_name;
    bool m_open = false;
};

} // namespace jet
