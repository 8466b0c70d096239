#pragma once
// The values of the rows of a set, by row number. A set read whole at open
// holds every row's values (dense); a set read by rowids holds only the
// rows read, a few pages of a list however long it is (sparse): a row not
// read costs nothing here. A row without values reads as an empty row.
#include <QHash>
#include <QVariant>
#include <QVector>

namespace jet {

class RowValues
{
public:
    using Row = QVector<QVariant>;

    // Empty; sparse or not.
    explicit RowValues(bool sparse = false) : m_sparse(sparse) {}

    bool isSparse() const { return m_sparse; }
    qsizetype size() const { return m_count; }

    // A row's values; an empty row where it has none.
    const Row &at(qsizetype row) const
    {
        if (!m_sparse)
            return m_dense.at(row);
        const auto it = m_held.constFind(row);
        return it == m_held.cend() ? empty() : *it;
    }
    // A row's values to change, made (empty) where it has none.
    Row &operator[](qsizetype row)
    {
        Q_ASSERT(row >= 0 && row < m_count);
        return m_sparse ? m_held[row] : m_dense[row];
    }
    // Rows with values (sparse) or every row.
    qsizetype held() const { return m_sparse ? m_held.size() : m_dense.size(); }

    // A row at the end, with these values (none: an empty row).
    void append(Row values = Row())
    {
        if (!m_sparse)
            m_dense.append(std::move(values));
        else if (!values.isEmpty())
            m_held.insert(m_count, std::move(values));
        ++m_count;
    }
    // So many rows: the rows added have no values.
    void resize(qsizetype count)
    {
        if (!m_sparse) {
            m_dense.resize(count);
        } else if (count < m_count) {
            m_held.removeIf([count](const auto &it) { return it.key() >= count; });
        }
        m_count = count;
    }
    // Room for so many rows in all, taken at once (dense).
    void reserve(qsizetype count)
    {
        if (!m_sparse)
            m_dense.reserve(count);
    }
    // The row keeps no values.
    void forget(qsizetype row)
    {
        if (m_sparse)
            m_held.remove(row);
        else
            m_dense[row] = Row();
    }
    void clear()
    {
        m_dense = QVector<Row>();
        m_held = QHash<qsizetype, Row>();
        m_count = 0;
    }

private:
    static const Row &empty()
    {
        static const Row none;
        return none;
    }
    bool m_sparse = false;
    qsizetype m_count = 0;
    QVector<Row> m_dense;
    QHash<qsizetype, Row> m_held;
};

} // namespace jet
