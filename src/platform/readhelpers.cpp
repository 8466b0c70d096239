#include "platform/readhelpers.h"

#include "platform/jetlike.h"

#include <QByteArray>

#include <map>
#include <mutex>

#include <sqlite3.h>

namespace jet {

// The helpers of each open connection that has had any, by its handle.
struct ReadHelpersRegistry {
    struct Entry {
        std::shared_ptr<ReadHelpers> helpers;
        std::weak_ptr<ReadHelpers> lent;   // the holder's pointer, while lent
    };
    std::mutex mutex;
    std::map<sqlite3 *, Entry> entries;

    static ReadHelpersRegistry &instance()
    {
        static ReadHelpersRegistry registry;
        return registry;
    }

    // A helper of the file: read-only, taking no lock, the Like matcher
    // installed, a small page cache and no mapping of the file (as the
    // connection it helps). Null where it cannot be had; one opened but
    // not made ready is kept in `broken` (closed with the rest, see the
    // header).
    static sqlite3 *open(const QByteArray &uri, std::vector<sqlite3 *> &broken)
    {
        sqlite3 *h = nullptr;
        const int rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        if (rc != SQLITE_OK || !h) {
            if (h)
                broken.push_back(h);
            return nullptr;
        }
        // A pass reads every page once: a few pages are enough.
        if (!registerLike(h) || sqlite3_exec(h, "PRAGMA cache_size=-256; PRAGMA mmap_size=0", nullptr, nullptr, nullptr) != SQLITE_OK) {
            broken.push_back(h);
            return nullptr;
        }
        return h;
    }
};

// The file's name as an SQLite URI that opens it without locking it.
static QByteArray helperUri(const char *file)
{
    QByteArray uri("file:");
    for (const char *p = file; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-'
            || c == '_' || c == '.' || c == '~';
        if (plain)
            uri.append(char(c));
        else
            uri.append('%').append(QByteArray::number(c, 16).rightJustified(2, '0'));
    }
    return uri + "?nolock=1";
}

ReadHelpers::~ReadHelpers()
{
    for (sqlite3 *h : m_connections)
        sqlite3_close_v2(h);
    for (sqlite3 *h : m_broken)
        sqlite3_close_v2(h);
}

void ReadHelpers::releaseMemory() const
{
    for (sqlite3 *h : m_connections)
        sqlite3_db_release_memory(h);
}

std::shared_ptr<ReadHelpers> ReadHelpers::lend(sqlite3 *main, int count)
{
    if (!main || count <= 0)
        return nullptr;
    const char *file = sqlite3_db_filename(main, "main");
    if (!file || !*file)
        return nullptr;
    ReadHelpersRegistry &registry = ReadHelpersRegistry::instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    ReadHelpersRegistry::Entry &entry = registry.entries[main];
    if (!entry.lent.expired())
        return nullptr;
    if (!entry.helpers)
        entry.helpers.reset(new ReadHelpers);
    ReadHelpers &helpers = *entry.helpers;
    if (int(helpers.m_connections.size()) < count) {
        const QByteArray uri = helperUri(file);
        while (int(helpers.m_connections.size()) < count) {
            sqlite3 *h = ReadHelpersRegistry::open(uri, helpers.m_broken);
            if (!h)
                break;
            helpers.m_connections.push_back(h);
        }
    }
    if (helpers.m_connections.empty())
        return nullptr;
    helpers.releaseMemory();
    // The holder's pointer keeps the helpers (closed where the connection
    // closed meanwhile) and empties their caches when it goes.
    std::shared_ptr<ReadHelpers> owner = entry.helpers;
    std::shared_ptr<ReadHelpers> out(owner.get(), [owner](ReadHelpers *h) { h->releaseMemory(); });
    entry.lent = out;
    return out;
}

void closeReadHelpers(sqlite3 *main)
{
    std::shared_ptr<ReadHelpers> closing;
    {
        ReadHelpersRegistry &registry = ReadHelpersRegistry::instance();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.entries.find(main);
        if (found == registry.entries.end())
            return;
        closing = std::move(found->second.helpers);
        registry.entries.erase(found);
    }
    // Closed here unless lent out, then when handed back.
}

} // namespace jet
