#pragma once
// The places of rows among those a read kept (their rowids in ascending
// order, each once), looked up for each row of a walk along an index that
// puts them in the list's order: the walk meets every row of the table,
// and most of a search's hits. Where the kept rowids lie close enough
// together, a bit for each rowid of their span and, for every 64 of them,
// how many kept ones come before: a lookup is two reads and a count of
// bits, where halving the rowids read a dozen places far apart. Elsewhere
// (rowids far apart) the rowids are halved.
#include <QVector>
#include <QtGlobal>

#include <algorithm>

namespace jet {

class RowidPlaces
{
public:
    // `ids` must outlive this.
    explicit RowidPlaces(const QVector<qint64> &ids) : m_ids(ids)
    {
        if (ids.isEmpty())
            return;
        m_low = ids.first();
        const quint64 words = (quint64(ids.last()) - quint64(m_low)) / 64 + 1;
        // The bits take at most about two words a rowid kept.
        if (words > quint64(ids.size()) + kMostSpareWords)
            return;
        m_bits.fill(0, qsizetype(words));
        m_before.resize(qsizetype(words));
        for (const qint64 id : ids) {
            const quint64 at = quint64(id) - quint64(m_low);
            m_bits[qsizetype(at / 64)] |= quint64(1) << (at % 64);
        }
        qsizetype count = 0;
        for (qsizetype w = 0; w < m_bits.size(); ++w) {
            m_before[w] = count;
            count += qPopulationCount(m_bits.at(w));
        }
    }

    // The place of `id` among the rowids kept; -1 where it is not one.
    qsizetype placeOf(qint64 id) const
    {
        if (m_bits.isEmpty()) {
            const auto at = std::lower_bound(m_ids.cbegin(), m_ids.cend(), id);
            return at == m_ids.cend() || *at != id ? -1 : at - m_ids.cbegin();
        }
        const quint64 at = quint64(id) - quint64(m_low);
        if (at / 64 >= quint64(m_bits.size()))
            return -1;
        const quint64 word = m_bits.at(qsizetype(at / 64)), bit = quint64(1) << (at % 64);
        if (!(word & bit))
            return -1;
        return m_before.at(qsizetype(at / 64)) + qPopulationCount(word & (bit - 1));
    }

private:
    static constexpr quint64 kMostSpareWords = 4096;
    const QVector<qint64> &m_ids;
    qint64 m_low = 0;
    QVector<quint64> m_bits;
    QVector<qsizetype> m_before;
};

} // namespace jet
