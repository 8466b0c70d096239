#include "platform/recordset/walkorders.h"

#include "platform/dbworkspace.h"
#include "platform/recordset/sqlparts.h"

#include <QHash>
#include <QSet>

#include <limits>
#include <mutex>
#include <optional>

#include <sqlite3.h>

namespace jet {

namespace {

// What can change what a walk meets: the rows the connection has written
// (a count that only grows, rolled back or not), its schema's version (an
// index made or dropped, the file vacuumed) and the file's version as other
// connections' commits change it.
struct Stamp {
    qint64 changes = -1, schema = -1, data = -1;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(sqlite3 *h)
{
    Stamp out;
    out.changes = sqlite3_total_changes64(h);
    Statement schema(h, QStringLiteral("PRAGMA schema_version"), SqlParams());
    if (schema.step())
        out.schema = schema.value(0).toLongLong();
    Statement data(h, QStringLiteral("PRAGMA data_version"), SqlParams());
    if (data.step())
        out.data = data.value(0).toLongLong();
    return out;
}

struct Kept {
    QString walk;
    Stamp stamp;
    std::shared_ptr<const WalkOrder> order;
};

constexpr int kMostKept = 2;

std::mutex keptLock;
QHash<sqlite3 *, QList<Kept>> &keptWalks()
{
    static QHash<sqlite3 *, QList<Kept>> kept;
    return kept;
}

// How many times a connection at each place was closed: a walk read while
// its connection closed (a read that gave way to the window, where the
// database was closed) is not kept, since the place may hold another
// connection, of another file, next.
QHash<sqlite3 *, quint64> &closings()
{
    static QHash<sqlite3 *, quint64> counts;
    return counts;
}

struct KeptCount {
    QString statement, key;
    Stamp stamp;
    qsizetype count = 0;
};

// A few lists a connection: the entry kinds' lists, all entries,
// favourites and the like. One count a statement, of its last values, and
// none of a short list (counted in no time): the categories of each entry
// the list comes to do not crowd out the rest.
constexpr int kMostCountsKept = 16;
constexpr qsizetype kLeastCountKept = 100;

QHash<sqlite3 *, QList<KeptCount>> &keptCounts()
{
    static QHash<sqlite3 *, QList<KeptCount>> kept;
    return kept;
}

// The statement with its values, as a key; none where a value is of a
// kind that does not read back as the same text.
std::optional<QString> countKey(const QString &count, const SqlParams &params)
{
    QString key = count;
    const auto add = [&key](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            key += QStringLiteral("\x1fnull");
            return true;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QString:
            key += QChar(0x1f) + QString::number(v.typeId()) + QLatin1Char(':') + (v.isNull() ? QStringLiteral("null") : v.toString());
            return true;
        default:
            return false;
        }
    };
    for (const QVariant &v : params.positional())
        if (!add(v))
            return std::nullopt;
    for (auto it = params.named().cbegin(); it != params.named().cend(); ++it) {
        key += QChar(0x1e) + it.key();
        if (!add(*it))
            return std::nullopt;
    }
    return key;
}

// Whether a statement calls nothing but functions that give the same
// answer for the same rows: a count with the time or a random number in
// its condition is read each time.
bool callsFixedFunctionsOnly(const QString &sql)
{
    static const QSet<QString> fixed = {
        QStringLiteral("in"),     QStringLiteral("exists"), QStringLiteral("and"),     QStringLiteral("or"),
        QStringLiteral("not"),    QStringLiteral("like"),   QStringLiteral("jetlike"), QStringLiteral("glob"),
        QStringLiteral("count"),  QStringLiteral("sum"),    QStringLiteral("min"),     QStringLiteral("max"),
        QStringLiteral("when"),   QStringLiteral("then"),   QStringLiteral("else"),    QStringLiteral("case"),
        QStringLiteral("select"), QStringLiteral("where"),  QStringLiteral("from"),    QStringLiteral("on"),
        QStringLiteral("is"),     QStringLiteral("as"),     QStringLiteral("between"), QStringLiteral("indexed"),
        QStringLiteral("lower"),  QStringLiteral("upper"),  QStringLiteral("length"),  QStringLiteral("substr"),
        QStringLiteral("abs"),    QStringLiteral("ifnull"), QStringLiteral("coalesce"), QStringLiteral("instr")};
    bool ok = false;
    const QList<Token> tokens = tokenize(sql, &ok);
    if (!ok)
        return false;
    for (qsizetype i = 1; i < tokens.size(); ++i)
        if (tokens.at(i).kind == Token::Open && tokens.at(i - 1).kind == Token::Word
            && !fixed.contains(tokens.at(i - 1).word.toLower()))
            return false;
    return true;
}

} // namespace

qsizetype rowCount(sqlite3 *h, bool exclusive, const QString &count, const SqlParams &params,
                   const std::function<qsizetype()> &read)
{
    std::optional<QString> key;
    if (exclusive && callsFixedFunctionsOnly(count))
        key = countKey(count, params);
    if (!key)
        return read();
    const Stamp stamp = stampOf(h);
    quint64 closedBefore = 0;
    {
        const std::lock_guard<std::mutex> lock(keptLock);
        closedBefore = closings().value(h);
        for (const KeptCount &k : std::as_const(keptCounts()[h]))
            if (k.key == *key && k.stamp == stamp)
                return k.count;
    }
    const qsizetype n = read();
    // Not one counted inside a transaction: a rollback takes back rows it
    // counted, and the count of changes does not go back with them.
    if (n >= kLeastCountKept && sqlite3_get_autocommit(h) != 0) {
        const std::lock_guard<std::mutex> lock(keptLock);
        if (closings().value(h) != closedBefore)
            return n;
        QList<KeptCount> &kept = keptCounts()[h];
        kept.removeIf([&](const KeptCount &k) { return k.statement == count; });
        kept.prepend({count, *key, stamp, n});
        while (kept.size() > kMostCountsKept)
            kept.removeLast();
    }
    return n;
}

std::shared_ptr<const WalkOrder> walkOrder(sqlite3 *h, bool exclusive, const QString &walk,
                                           const std::function<bool(sqlite3_stmt *)> &headDiffers)
{
    Stamp stamp;
    quint64 closedBefore = 0;
    if (exclusive) {
        stamp = stampOf(h);
        const std::lock_guard<std::mutex> lock(keptLock);
        closedBefore = closings().value(h);
        for (const Kept &k : std::as_const(keptWalks()[h]))
            if (k.walk == walk && k.stamp == stamp && bool(headDiffers) == !k.order->newHead.isEmpty())
                return k.order;
    }
    QVector<qint64> rowids;
    QBitArray newHead;
    {
        Statement st(h, walk, SqlParams());
        sqlite3_stmt *s = st.handle();
        QVector<bool> differs;
        while (st.step()) {
            rowids.append(sqlite3_column_int64(s, 0));
            if (headDiffers)
                differs.append(headDiffers(s) || differs.isEmpty());
        }
        newHead.resize(differs.size());
        for (qsizetype i = 0; i < differs.size(); ++i)
            newHead.setBit(i, differs.at(i));
    }
    auto order = std::make_shared<WalkOrder>();
    order->newHead = newHead;
    if (!rowids.isEmpty()) {
        const auto [least, most] = std::minmax_element(rowids.cbegin(), rowids.cend());
        if (quint64(*most) - quint64(*least) <= std::numeric_limits<quint32>::max()) {
            order->low = *least;
            order->offsets.reserve(rowids.size());
            for (const qint64 id : std::as_const(rowids))
                order->offsets.append(quint32(quint64(id) - quint64(*least)));
        } else {
            order->rowids = rowids;
        }
    }
    // Not one read inside a transaction: a rollback takes back rows the
    // walk met, and the count of changes does not go back with them.
    if (exclusive && sqlite3_get_autocommit(h) != 0) {
        const std::lock_guard<std::mutex> lock(keptLock);
        if (closings().value(h) != closedBefore)
            return order;
        QList<Kept> &kept = keptWalks()[h];
        kept.removeIf([&](const Kept &k) { return k.walk == walk; });
        kept.prepend({walk, stamp, order});
        while (kept.size() > kMostKept)
            kept.removeLast();
    }
    return order;
}

void forgetWalkOrders(sqlite3 *h)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    keptWalks().remove(h);
    keptCounts().remove(h);
    ++closings()[h];
}

} // namespace jet
