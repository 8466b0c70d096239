// The one-pass read: a sorted list the database would read by walking a
// whole index of its first table for the head of its order, seeking every
// row of the table from the index one at a time and sorting the rows that
// tie on that head ("SCAN <ref> USING INDEX <index>", "USE TEMP B-TREE FOR
// RIGHT PART OF ORDER BY": a condition no index narrows, a search for a
// pattern, say). Its rows are read instead in one pass through the table,
// each kept with the values of the rest of the order, and put in order by
// walking the same index alone (no page of the table read), the rows met
// that tie on the head sorted here by the rest of the order, in the order
// the walk met them where they tie on that too: as the database orders
// them. Every step is a statement the database runs (a search that gives
// way between the rows it reads does so here too) but the sort of the
// rows of one head, a few as a rule.
//
// The planner (openKeyed() in planner.cpp) takes it for a list of its
// first table alone, and the paired join (planpairs.cpp) for the first
// table's rows. It keeps nothing in the Store: the rows come back in order.
#include "platform/recordset/rowidplaces.h"
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"
#include "platform/recordset/walkorders.h"

#include <QHash>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace jet {

namespace {

// A value as the database stores it, as bytes: its kind first, then an
// integer's or a real's 8 bytes, or a text's (UTF-8) or a blob's bytes.
enum StoredKind : char { StoredNull, StoredInteger, StoredReal, StoredText, StoredBlob };

// ... into `out`, whose bytes are kept for the next value.
void storedValue(sqlite3_stmt *s, int column, QByteArray &out)
{
    out.resize(0);
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(s, column);
        out.append(char(StoredInteger));
        out.append(reinterpret_cast<const char *>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, column);
        out.append(char(StoredReal));
        out.append(reinterpret_cast<const char *>(&v), sizeof v);
        break;
    }
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
        out.append(char(StoredText));
        out.append(text, sqlite3_column_bytes(s, column));
        break;
    }
    case SQLITE_BLOB: {
        const auto *blob = static_cast<const char *>(sqlite3_column_blob(s, column));
        const int size = sqlite3_column_bytes(s, column);
        out.append(char(StoredBlob));
        if (size > 0)
            out.append(blob, size);
        break;
    }
    default:
        out.append(char(StoredNull));
    }
}

QByteArray storedValue(sqlite3_stmt *s, int column)
{
    QByteArray out;
    storedValue(s, column, out);
    return out;
}

// How two stored values compare in the database's sort: nulls first,
// then numbers, texts (by the collation: BINARY, or NOCASE, which folds
// A-Z alone), blobs.
int compareStored(const QByteArray &a, const QByteArray &b, bool nocase)
{
    auto rank = [](char kind) { return kind == StoredNull ? 0 : kind == StoredText ? 2 : kind == StoredBlob ? 3 : 1; };
    const char ka = a.at(0), kb = b.at(0);
    if (rank(ka) != rank(kb))
        return rank(ka) < rank(kb) ? -1 : 1;
    switch (rank(ka)) {
    case 0:
        return 0;
    case 1: {
        qint64 ia = 0, ib = 0;
        double da = 0, db = 0;
        std::memcpy(ka == StoredInteger ? static_cast<void *>(&ia) : &da, a.constData() + 1, 8);
        std::memcpy(kb == StoredInteger ? static_cast<void *>(&ib) : &db, b.constData() + 1, 8);
        if (ka == StoredInteger && kb == StoredInteger)
            return ia < ib ? -1 : ia > ib ? 1 : 0;
        const long double la = ka == StoredInteger ? static_cast<long double>(ia) : da;
        const long double lb = kb == StoredInteger ? static_cast<long double>(ib) : db;
        return la < lb ? -1 : la > lb ? 1 : 0;
    }
    default: {
        const qsizetype n = std::min(a.size(), b.size());
        const auto *pa = reinterpret_cast<const uchar *>(a.constData());
        const auto *pb = reinterpret_cast<const uchar *>(b.constData());
        if (nocase && ka == StoredText) {
            auto lower = [](uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c; };
            for (qsizetype i = 1; i < n; ++i)
                if (lower(pa[i]) != lower(pb[i]))
                    return lower(pa[i]) < lower(pb[i]) ? -1 : 1;
        } else if (n > 1) {
            if (const int c = std::memcmp(pa + 1, pb + 1, size_t(n - 1)))
                return c < 0 ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    }
}

// A term of the order this read sorts by itself: a column of the first
// table and how it is compared.
struct SortedTerm {
    QString column;
    bool nocase = false;
    bool desc = false;
};

} // namespace

// The column of the first table an order term names, with the collation
// it sorts by (the term's own COLLATE, else the column's); false where the
// term is another expression, names another table, or sorts by a
// collation other than BINARY or NOCASE.
static bool sortedTerm(sqlite3 *h, const QString &table, const QString &refName, const OrderTerm &term, SortedTerm &out)
{
    bool ok = false;
    QList<Token> t = tokenize(term.expr, &ok);
    if (!ok)
        return false;
    QString collation;
    if (t.size() >= 2 && isWord(t.at(t.size() - 2), "collate")) {
        collation = t.last().word;
        t.resize(t.size() - 2);
    }
    if (t.size() == 3 && t.at(0).kind == Token::Word && t.at(1).kind == Token::Dot && t.at(2).kind == Token::Word) {
        if (t.at(0).word.compare(refName, Qt::CaseInsensitive) != 0)
            return false;
        t.remove(0, 2);
    }
    if (t.size() != 1 || t.at(0).kind != Token::Word)
        return false;
    out.column = t.at(0).word;
    out.desc = term.desc;
    const char *declared = nullptr;
    if (sqlite3_table_column_metadata(h, nullptr, table.toUtf8().constData(), out.column.toUtf8().constData(), nullptr,
                                      &declared, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    if (collation.isEmpty())
        collation = QString::fromUtf8(declared ? declared : "BINARY");
    if (collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        out.nocase = true;
    else if (collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

bool Recordset::Store::PassRows::take(sqlite3_stmt *s, bool withJoined, int restFrom, qsizetype restCount)
{
    const qint64 id = sqlite3_column_int64(s, 0);
    if (!ids.isEmpty() && id <= ids.last())
        return false;
    ids.append(id);
    if (withJoined) {
        const int type = sqlite3_column_type(s, 1);
        if (type != SQLITE_NULL && type != SQLITE_INTEGER)
            return false;
        joined.append(type == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : kNoRow);
    }
    for (qsizetype i = 0; i < restCount; ++i) {
        const QByteArray value = storedValue(s, restFrom + int(i));
        auto found = valueNumber.constFind(value);
        if (found == valueNumber.cend()) {
            found = valueNumber.insert(value, int(values.size()));
            values.append(value);
        }
        restValues.append(*found);
    }
    return true;
}

bool Recordset::Store::PassRows::append(PassRows &&later)
{
    if (later.ids.isEmpty())
        return true;
    if (ids.isEmpty() && ids.capacity() < later.ids.size()) {
        *this = std::move(later);
        return true;
    }
    if (!ids.isEmpty() && later.ids.first() <= ids.last())
        return false;
    // The later part's numbers of its values, as numbers of these.
    QVector<int> number(later.values.size());
    for (qsizetype i = 0; i < later.values.size(); ++i) {
        const QByteArray &value = later.values.at(i);
        auto found = valueNumber.constFind(value);
        if (found == valueNumber.cend()) {
            found = valueNumber.insert(value, int(values.size()));
            values.append(value);
        }
        number[i] = *found;
    }
    ids += later.ids;
    joined += later.joined;
    restValues.reserve(restValues.size() + later.restValues.size());
    for (const int v : std::as_const(later.restValues))
        restValues.append(number.at(v));
    return true;
}

// The list's rows (its condition, its order) of the first table alone
// (`firstFrom`, "<table> [[AS] <alias>]"), read in one pass through the
// table where `plan` (the database's for them) walks a whole index of it
// and sorts the ties on the head of the order. `add` takes the rows in the
// list's order: each rowid with the value of `firstColumn` where one is
// named (kNoRow for null or none). False, nothing added, where the plan is
// another, the one pass would be planned otherwise than the walk but for
// the index, the order's rest is not columns of the table this read can
// compare, or a value of `firstColumn` is not a whole number; false too,
// some rows added, where a row read is not met along the index.
bool Recordset::Store::readInOnePass(sqlite3 *h, const QString &firstFrom, const QString &firstColumn,
                                     const QStringList &plan, const std::function<void(qint64, qint64)> &add) const
{
    static const QString partSort = QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY");
    if (!plan.contains(partSort))
        return false;
    FirstTable first;
    if (!firstTableAlone(firstFrom, first))
        return false;
    const QString &table = first.table, &ref0 = first.ref, &refName = first.refName;
    const QString scanHead = QStringLiteral("SCAN ") + refName + QStringLiteral(" USING INDEX ");
    qsizetype scanStep = -1;
    for (qsizetype i = 0; i < plan.size(); ++i)
        if (plan.at(i).startsWith(scanHead))
            scanStep = scanStep < 0 ? i : -2;
    if (scanStep < 0)
        return false;
    const QString index = plan.at(scanStep).mid(scanHead.size());
    if (index.contains(QLatin1Char(' ')))
        return false;
    QVector<OrderTerm> terms;
    if (!parseOrderTerms(parts.order, terms) || terms.size() < 2)
        return false;
    // Texts are compared here as the database compares them in UTF-8.
    {
        Statement encoding(h, QStringLiteral("PRAGMA encoding"), SqlParams());
        if (!encoding.step() || encoding.value(0).toString() != QLatin1String("UTF-8"))
            return false;
    }

    // The head: the index's first column, compared as the index does.
    SortedTerm head;
    {
        Statement info(h, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE \"key\" AND seqno=0"), {index});
        if (!info.step() || info.value(0).isNull() || !sortedTerm(h, table, refName, terms.first(), head)
            || head.column.compare(info.value(0).toString(), Qt::CaseInsensitive) != 0
            || info.value(1).toString().compare(head.nocase ? QLatin1String("NOCASE") : QLatin1String("BINARY"),
                                                Qt::CaseInsensitive)
                   != 0)
            return false;
    }
    QVector<SortedTerm> rest(terms.size() - 1);
    for (qsizetype i = 1; i < terms.size(); ++i)
        if (!sortedTerm(h, table, refName, terms.at(i), rest[i - 1]))
            return false;

    // The pass: the table alone, every row tested in the order stored.
    QString passHead = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid");
    if (!firstColumn.isEmpty())
        passHead += QLatin1Char(',') + ref0 + QLatin1Char('.') + firstColumn;
    for (const SortedTerm &term : std::as_const(rest))
        passHead += QLatin1Char(',') + ref0 + QLatin1Char('.') + quoteIdent(term.column);
    passHead += QStringLiteral(" FROM ") + firstFrom + QStringLiteral(" NOT INDEXED");
    QString pass = passHead;
    if (!parts.condition.isEmpty())
        pass += QStringLiteral(" WHERE ") + parts.condition;
    // The walk: the index alone, as the list's plan walks it.
    const QString walk = QStringLiteral("SELECT ") + ref0 + QStringLiteral(".rowid,") + ref0 + QLatin1Char('.')
        + quoteIdent(head.column) + QStringLiteral(" FROM ") + firstFrom + QStringLiteral(" INDEXED BY ") + quoteIdent(index)
        + QStringLiteral(" ORDER BY ") + terms.first().expr + (head.desc ? QStringLiteral(" DESC") : QString());
    QStringList passPlan = plan;
    passPlan[scanStep] = QStringLiteral("SCAN ") + refName;
    passPlan.removeAll(partSort);
    try {
        if (planOf(h, pass) != passPlan)
            return false;
        const QStringList walkPlan = planOf(h, walk);
        if (walkPlan != QStringList{QStringLiteral("SCAN ") + refName + QStringLiteral(" USING COVERING INDEX ") + index})
            return false;
    } catch (const Error &) {
        return false;
    }

    // The rows, in the order of their rowids as the pass reads the table
    // (three arrays, no table of rows by rowid: a search's hits are most of
    // the table); a large table in ranges, on helper connections too.
    PassRows passRows;
    {
        const int restFrom = firstColumn.isEmpty() ? 1 : 2;
        const bool withJoined = !firstColumn.isEmpty();
        if (!readPassInRanges(h, first, passHead, parts.condition, nullptr, withJoined, restFrom, rest.size(), passRows)) {
            passRows = PassRows();
            Statement st(h, pass, params);
            sqlite3_stmt *s = st.handle();
            while (st.step())
                if (!passRows.take(s, withJoined, restFrom, rest.size()))
                    return false;
        }
    }
    const QVector<qint64> &ids = passRows.ids, &joined = passRows.joined;
    const QVector<int> &restValues = passRows.restValues;
    const QVector<QByteArray> &values = passRows.values;
    if (ids.isEmpty())
        return true;

    // The walk: the rows met in its order, those of one head sorted by the
    // rest of the order as they come (the sort keeps the order they were
    // met in where they tie). Rows are told by their place in ids. The
    // walk's order is kept for the next list that walks the same index
    // (walkorders.h), with where its heads change.
    QVector<qsizetype> tied;
    const qsizetype restSize = rest.size();
    auto before = [&](qsizetype a, qsizetype b) {
        for (qsizetype i = 0; i < restSize; ++i) {
            const int c = compareStored(values.at(restValues.at(a * restSize + i)), values.at(restValues.at(b * restSize + i)),
                                        rest.at(i).nocase);
            if (c != 0)
                return rest.at(i).desc ? c > 0 : c < 0;
        }
        return false;
    };
    auto flush = [&] {
        if (tied.size() > 1)
            std::stable_sort(tied.begin(), tied.end(), before);
        for (const qsizetype row : std::as_const(tied))
            add(ids.at(row), joined.isEmpty() ? kNoRow : joined.at(row));
        tied.clear();
    };
    QByteArray previousHead, rowHead;   // bytes kept from row to row
    const std::shared_ptr<const WalkOrder> order =
        walkOrder(h, db && db->isExclusive(), walk, [&](sqlite3_stmt *s) {
            storedValue(s, 1, rowHead);
            const bool differs = previousHead.isEmpty() || compareStored(rowHead, previousHead, head.nocase) != 0;
            std::swap(previousHead, rowHead);
            return differs;
        });
    const RowidPlaces places(ids);
    qsizetype met = 0;
    bool headChanged = false;   // since the last row met
    for (qsizetype i = 0; i < order->size() && met < ids.size(); ++i) {
        headChanged = headChanged || order->newHead.testBit(i);
        const qsizetype at = places.placeOf(order->rowid(i));
        if (at < 0)
            continue;
        ++met;
        if (headChanged)
            flush();
        headChanged = false;
        tied.append(at);
    }
    flush();
    // Every row read is in the index the list walks (else the caller
    // drops what was added).
    return met == ids.size();
}

} // namespace jet
