// Recordset: the cursor over a Store (platform/recordset/store.h): moves,
// finds, bookmarks and values. Changes are in recordsetedits.cpp, opening in
// planner.cpp.
#include "platform/recordset/store.h"
#include "platform/recordset/sqlparts.h"

#include <QBitArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace jet {

// ---- text form ----------------------------------------------------------

QString displayText(const QVariant &value, bool yesNo)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (yesNo)
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

// ---- Recordset ----------------------------------------------------------

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

bool Recordset::isOpen() const { return m_store != nullptr; }
bool Recordset::isReadOnly() const { return !m_store || m_store->readOnly || m_store->insertTable.isEmpty(); }
QString Recordset::sql() const { return m_store ? m_store->sql : QString(); }
SqlParams Recordset::params() const { return m_store ? m_store->params : SqlParams(); }

int Recordset::fieldCount() const { return m_store ? int(m_store->columns.size()) : 0; }

QString Recordset::fieldName(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    return m_store->columns[index].name;
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    return m_store->byName.value(name.toLower(), -1);
}

bool Recordset::bof() const
{
    if (!m_store)
        return true;
    return m_where == Where::Bof || m_store->order.isEmpty();
}

bool Recordset::eof() const
{
    if (!m_store)
        return true;
    return m_where == Where::Eof || m_store->order.isEmpty();
}

int Recordset::recordCount() const
{
    return m_store ? int(m_store->order.size()) : 0;
}

bool Recordset::hasCurrent() const
{
    return m_store && m_where == Where::Row && m_row >= 0 && !m_store->deleted.value(m_row, true);
}

qsizetype Recordset::currentOrderIndex() const
{
    if (!hasCurrent())
        return -1;
    return m_store->position(m_row);
}

int Recordset::absolutePosition() const
{
    return int(currentOrderIndex());
}

void Recordset::requireCurrent() const
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (m_where == Where::Row && m_row >= 0 && m_store->deleted.value(m_row, false))
        throw makeError(ErrorNumber::RecordDeleted);
    if (!hasCurrent())
        throw makeError(ErrorNumber::NoCurrentRecord);
}

bool Recordset::beforeLeave(int action)
{
    if (m_observer && !m_observer->recordsetBeforeLeave(action))
        return false;
    discardPendingEdit();
    return true;
}

void Recordset::afterMove()
{
    m_noMatch = false;
    if (m_observer)
        m_observer->recordsetAfterMove();
}

void Recordset::discardPendingEdit()
{
    m_editMode = EditNone;
    m_buffer.clear();
    m_bufferPartial.clear();
    m_dirty.clear();
}

void Recordset::leaveTo(qsizetype orderIndex, Leave why)
{
    if (!beforeLeave(int(why)))
        return;
    moveTo(orderIndex);
    afterMove();
}

void Recordset::moveTo(qsizetype orderIndex)
{
    const qsizetype n = m_store->order.size();
    m_deletedAt = -1;
    if (orderIndex < 0) {
        m_where = Where::Bof;
        m_row = -1;
    } else if (orderIndex >= n) {
        m_where = Where::Eof;
        m_row = -1;
    } else {
        m_where = Where::Row;
        m_row = m_store->rowAt(orderIndex);
    }
}

void Recordset::setAbsolutePosition(int position)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (position < 0 || position >= m_store->order.size())
        throw makeError(ErrorNumber::InvalidArgument);
    leaveTo(position);
}

void Recordset::moveFirst()
{
    if (!m_store || m_store->order.isEmpty())
        throw makeError(ErrorNumber::NoCurrentRecord);
    leaveTo(0);
}

void Recordset::moveLast()
{
    if (!m_store || m_store->order.isEmpty())
        throw makeError(ErrorNumber::NoCurrentRecord);
    leaveTo(m_store->order.size() - 1);
}

void Recordset::moveNext()
{
    if (!m_store || eof())
        throw makeError(ErrorNumber::NoCurrentRecord);
    qsizetype target;
    if (m_where == Where::Bof)
        target = 0;
    else if (m_deletedAt >= 0 && !hasCurrent())
        target = m_deletedAt;           // the row after the deleted one took its place
    else
        target = currentOrderIndex() + 1;
    leaveTo(target);
}

void Recordset::movePrevious()
{
    if (!m_store || bof())
        throw makeError(ErrorNumber::NoCurrentRecord);
    qsizetype target;
    if (m_where == Where::Eof)
        target = m_store->order.size() - 1;
    else if (m_deletedAt >= 0 && !hasCurrent())
        target = m_deletedAt - 1;
    else
        target = currentOrderIndex() - 1;
    leaveTo(target);
}

void Recordset::move(int rows)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (rows == 0) {
        requireCurrent();
        return;
    }
    qsizetype from;
    if (hasCurrent())
        from = currentOrderIndex();
    else if (m_deletedAt >= 0)
        from = rows > 0 ? m_deletedAt - 1 : m_deletedAt;
    else if (m_where == Where::Bof && rows > 0)
        from = -1;
    else if (m_where == Where::Eof && rows < 0)
        from = m_store->order.size();
    else
        throw makeError(ErrorNumber::NoCurrentRecord);
    leaveTo(from + rows);
}

// ---- finds --------------------------------------------------------------

qsizetype Recordset::findStart(int direction, bool fromStart) const
{
    const qsizetype n = m_store->order.size();
    if (fromStart)
        return direction > 0 ? 0 : n - 1;
    if (hasCurrent())
        return currentOrderIndex() + direction;
    if (m_deletedAt >= 0)
        return direction > 0 ? m_deletedAt : m_deletedAt - 1;
    if (m_where == Where::Bof)
        return direction > 0 ? 0 : -1;
    return direction > 0 ? n : n - 1;
}

int Recordset::findPosition(const QString &criterion, const SqlParams &params, int from, int direction) const
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    Store &store = *m_store;
    Database &db = store.database();
    const qsizetype n = store.order.size();
    try {
        if (store.windowed) {
            const int at = store.windowedFindPosition(criterion, params, from, direction);
            if (at != -2)
                return at;
            store.materialize();
        }
        if (store.keyed) {
            const int at = store.findByFirstTable(criterion, params, from, direction);
            if (at != -2)
                return at;
            // The rows of the tables that meet it, by their rowids; then the
            // first of them in the set's order. The set's rows are the ones
            // it holds, whatever their values are now.
            const int w = store.keyWidth;
            const QString tail = QStringLiteral(" FROM ") + store.keyedQuery.from + QStringLiteral(" WHERE (")
                + criterion + QLatin1Char(')');
            std::unique_ptr<Statement> st;
            int first = 0;
            try {
                st = std::make_unique<Statement>(db.checkedHandle(), QStringLiteral("SELECT ") + store.rowidList() + tail,
                                                 params);
            } catch (const Error &e) {
                if (e.number() == ErrorNumber::TooFewParameters)
                    throw;
                // The criterion names a column by the name the select list
                // gives it.
                first = int(store.columns.size());
                st = std::make_unique<Statement>(db.checkedHandle(),
                                                 QStringLiteral("SELECT ") + store.keyedQuery.selectList
                                                     + QLatin1Char(',') + store.rowidList() + tail,
                                                 params);
            }
            sqlite3_stmt *s = st->handle();
            auto hashOf = [w](const qint64 *k) {
                quint64 h = 1469598103934665603ULL;
                for (int i = 0; i < w; ++i)
                    h = (h ^ quint64(k[i])) * 1099511628211ULL;
                return h;
            };
            QVector<qint64> matchKeys;
            QMultiHash<quint64, qsizetype> byHash;
            while (st->step()) {
                const qsizetype at = matchKeys.size();
                for (int k = first; k < first + w; ++k)
                    matchKeys.append(sqlite3_column_type(s, k) == SQLITE_NULL ? Store::kNoRow : sqlite3_column_int64(s, k));
                byHash.insert(hashOf(matchKeys.constData() + at), at);
            }
            if (matchKeys.isEmpty())
                return -1;
            for (qsizetype i = from; i >= 0 && i < n; i += direction) {
                const qint64 *key = store.keyOf(store.order[i]);
                const quint64 h = hashOf(key);
                for (auto it = byHash.constFind(h); it != byHash.cend() && it.key() == h; ++it)
                    if (std::equal(key, key + w, matchKeys.constData() + it.value()))
                        return int(i);
            }
            return -1;
        }
        QSet<QString> matching;
        Statement st(db.checkedHandle(), store.parts.withCriterion(criterion), store.params.merged(params));
        const int columns = st.columnCount();
        if (columns != store.columns.size())
            throw makeError(ErrorNumber::UnknownField, criterion);
        QVector<QVariant> values(columns);
        while (st.step()) {
            for (int c : store.identityColumns)
                values[c] = st.value(c);
            matching.insert(store.identityOf(values));
        }
        for (qsizetype i = from; i >= 0 && i < n; i += direction)
            if (matching.contains(store.rowIdentity(store.order[i])))
                return int(i);
        return -1;
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::TooFewParameters)
            throw makeError(ErrorNumber::UnknownField, criterion);
        throw;
    }
}

void Recordset::find(const QString &criterion, const SqlParams &params, int direction, bool fromStart)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    // A start outside the rows still runs the criterion: a wrong one is
    // reported the same.
    const int at = findPosition(criterion, params, int(findStart(direction, fromStart)), direction);
    if (at >= 0) {
        leaveTo(at, Leave::Find);
        return;
    }
    m_noMatch = true;
}

void Recordset::findFirst(const QString &criterion, const SqlParams &params) { find(criterion, params, +1, true); }
void Recordset::findLast(const QString &criterion, const SqlParams &params) { find(criterion, params, -1, true); }
void Recordset::findNext(const QString &criterion, const SqlParams &params) { find(criterion, params, +1, false); }
void Recordset::findPrevious(const QString &criterion, const SqlParams &params) { find(criterion, params, -1, false); }

// ---- bookmarks ----------------------------------------------------------

Recordset::Bookmark Recordset::bookmark() const
{
    requireCurrent();
    return m_row;
}

void Recordset::setBookmark(Bookmark b)
{
    if (!m_store)
        throw makeError(ErrorNumber::ObjectClosed);
    if (b < 0 || b >= m_store->rows.size() || m_store->deleted[b])
        throw makeError(ErrorNumber::InvalidBookmark);
    if (!beforeLeave(int(Leave::Bookmark)))
        return;
    m_deletedAt = -1;
    m_where = Where::Row;
    m_row = b;
    afterMove();
}

Recordset::Bookmark Recordset::lastModified() const
{
    if (!m_store || m_store->lastModified < 0)
        throw makeError(ErrorNumber::NoCurrentRecord);
    return m_store->lastModified;
}

// ---- values -------------------------------------------------------------

QVariant Recordset::value(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw makeError(ErrorNumber::ItemNotFound);
    return value(i);
}

QVariant Recordset::value(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode != EditNone)
        return bufferPartial(index) ? m_store->wholeValue(m_row, index) : m_buffer.at(index);
    requireCurrent();
    const QVariant &v = m_store->cell(m_row, index, false);
    return m_store->isPartial(m_row, index) ? m_store->wholeValue(m_row, index) : v;
}

QVariant Recordset::value(int index, qsizetype maxChars, bool *cut) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode != EditNone)
        return m_store->shownValue(m_row, index, m_buffer.at(index), bufferPartial(index), maxChars, cut);
    requireCurrent();
    const QVariant v = m_store->cell(m_row, index, false);
    return m_store->shownValue(m_row, index, v, m_store->isPartial(m_row, index), maxChars, cut);
}

QVariant Recordset::valueAt(int position, int index) const
{
    if (!m_store || position < 0 || position >= m_store->order.size() || index < 0
        || index >= m_store->columns.size())
        return QVariant();
    const qsizetype row = m_store->rowAt(position);
    const QVariant &v = m_store->cell(row, index, true);
    return m_store->isPartial(row, index) ? m_store->wholeValue(row, index) : v;
}

QVariant Recordset::valueAt(int position, int index, qsizetype maxChars, bool *cut) const
{
    if (cut)
        *cut = false;
    if (!m_store || position < 0 || position >= m_store->order.size() || index < 0
        || index >= m_store->columns.size())
        return QVariant();
    const qsizetype row = m_store->rowAt(position);
    const QVariant v = m_store->cell(row, index, true);
    return m_store->shownValue(row, index, v, m_store->isPartial(row, index), maxChars, cut);
}

bool Recordset::bufferPartial(int index) const
{
    return m_editMode == EditInProgress && index < m_bufferPartial.size() && m_bufferPartial.testBit(index);
}

static bool parseNumber(const QString &text, double &out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

QVariant Recordset::coerce(int index, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const Affinity a = m_store->columns[index].affinity;
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    switch (a) {
    case Affinity::YesNo: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0)
                return -1;
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0)
                return 0;
            double d;
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
            return d != 0 ? -1 : 0;
        }
        return v.toDouble() != 0 ? -1 : 0;
    }
    case Affinity::Integer: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        double d;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                throw makeError(ErrorNumber::ConversionError);
        }
        const double r = std::nearbyint(d); // halves to even
        if (r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())
            return int(r);
        return qlonglong(r);
    }
    case Affinity::Real: {
        double d;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            if (!parseNumber(text, d))
                throw makeError(ErrorNumber::ConversionError);
            return d;
        }
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            throw makeError(ErrorNumber::ConversionError);
        return d;
    }
    case Affinity::Date: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(text, Qt::ISODate);
            if (!dt.isValid())
                throw makeError(ErrorNumber::ConversionError);
            return dt;
        }
        throw makeError(ErrorNumber::ConversionError);
    }
    case Affinity::Text:
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return displayText(v);
    case Affinity::None:
        break;
    }
    return v;
}

bool Recordset::isFieldUpdatable(int index) const
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        return false;
    const auto &c = m_store->columns[index];
    if (!c.updatable)
        return false;
    if (m_editMode == EditAdd)
        return c.table.compare(m_store->insertTable, Qt::CaseInsensitive) == 0;
    return true;
}

bool Recordset::isYesNoField(int index) const
{
    return m_store && index >= 0 && index < m_store->columns.size()
        && m_store->columns[index].affinity == Affinity::YesNo;
}

std::shared_ptr<Database> Recordset::database() const
{
    return m_store ? m_store->db : nullptr;
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw makeError(ErrorNumber::ItemNotFound);
    setValue(i, value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    if (!m_store || index < 0 || index >= m_store->columns.size())
        throw makeError(ErrorNumber::ItemNotFound);
    if (m_editMode == EditNone)
        throw makeError(ErrorNumber::UpdateWithoutEdit);
    if (!isFieldUpdatable(index))
        throw makeError(ErrorNumber::FieldNotUpdatable);
    const QVariant v = coerce(index, value);
    // The same table column may be listed twice ("C.*, C.Ref as Ref").
    const auto &col = m_store->columns[index];
    for (int i = 0; i < m_store->columns.size(); ++i) {
        const auto &other = m_store->columns[i];
        if (i == index
            || (other.table.compare(col.table, Qt::CaseInsensitive) == 0
                && other.origin.compare(col.origin, Qt::CaseInsensitive) == 0)) {
            m_buffer[i] = v;
            m_dirty[i] = i == index;
            if (i < m_bufferPartial.size())
                m_bufferPartial.clearBit(i);
        }
    }
}

} // namespace jet
