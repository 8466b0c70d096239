#include "platform/dbtransaction.h"

#include <sqlite3.h>

#include <atomic>

namespace jet {

namespace {
std::atomic<int> g_next{0};
}

Transaction::Transaction(Database &db) : m_db(db), m_name(QStringLiteral("unit_%1").arg(++g_next))
{
    m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_db.execute(QStringLiteral("RELEASE ") + m_name);
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // Never throws: it runs from the destructor too.
    if (sqlite3 *h = m_db.isOpen() ? m_db.handle() : nullptr) {
        const QByteArray undo = "ROLLBACK TO " + m_name.toLatin1() + "; RELEASE " + m_name.toLatin1();
        notifyWrite(h, QString::fromLatin1(undo));
        sqlite3_exec(h, undo.constData(), nullptr, nullptr, nullptr);
    }
}

} // namespace jet
