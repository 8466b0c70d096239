#include "library/applytoall.h"

#include "platform/dbtransaction.h"
#include "platform/longwork.h"
#include "platform/recordset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace ApplyToAll {

QVector<qint64> listedRefs(const jet::Recordset &rs, const Progress &progress)
{
    QVector<qint64> refs;
    const int ref = rs.fieldIndex(QStringLiteral("Ref"));
    if (ref < 0)
        return refs;
    const int n = rs.recordCount();
    refs.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QVariant v = rs.valueAt(i, ref);
        if (!v.isNull())
            refs.append(v.toLongLong());
        if (progress && (i + 1) % kReadChunk == 0)
            progress(i + 1, n);
    }
    return refs;
}

void setColumns(jet::Database &db, const QList<QPair<QString, QVariant>> &values, const QVector<qint64> &refs,
                const Progress &progress)
{
    if (values.isEmpty() || refs.isEmpty())
        return;
    // Column names come from the program, never from input; the values
    // and the keys are bound. The keys of a chunk go in as one JSON array.
    QStringList sets;
    jet::SqlParams params;
    for (const auto &v : values) {
        QString name = v.first;
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        sets << QLatin1Char('"') + name + QStringLiteral("\" = ?");
        params.add(v.second);
    }
    const QString sql = QStringLiteral("Update Chorus set %1 where Ref in (select value from json_each(?))")
                            .arg(sets.join(QStringLiteral(", ")));
    const int total = int(refs.size());
    jet::Transaction transaction(db);
    for (int from = 0; from < total; from += kChunk) {
        QJsonArray keys;
        const int to = std::min(total, from + kChunk);
        for (int i = from; i < to; ++i)
            keys.append(refs.at(i));
        jet::SqlParams chunk = params;
        chunk.add(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
        db.execute(sql, chunk);
        if (progress)
            progress(to, total);
    }
    transaction.commit();
}

struct ProgressBox::Impl {
    LongWork work;
    Impl(QWidget *parent, const QString &label) : work(label, parent) {}
};

ProgressBox::ProgressBox(QWidget *parent, const QString &label) : d(new Impl(parent, label)) {}

ProgressBox::~ProgressBox()
{
    delete d;
}

// Reading the list is the box's first half, writing its second.
Progress ProgressBox::reading()
{
    return [this](int done, int total) { d->work.tick(done, 2 * qint64(total)); };
}

Progress ProgressBox::callback()
{
    return [this](int done, int total) { d->work.tick(total + qint64(done), 2 * qint64(total)); };
}

} // namespace ApplyToAll
