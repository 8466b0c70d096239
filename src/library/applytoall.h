#pragma once
// Apply to all: a change of the current entry stored on every entry of the
// list. The rows change inside one transaction, so a refusal part way (a
// full disk, a read-only file) or a crash leaves every entry as it was,
// and 20,000 rows take a moment rather than a write per row.
//
//   const QVector<qint64> refs = ApplyToAll::listedRefs(dc->recordset());
//   ApplyToAll::setColumns(*gDb, {{"Songbook", -1}}, refs, progress);
#include "platform/dbworkspace.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QWidget;

namespace ApplyToAll {

using Progress = std::function<void(int done, int total)>;

// Rows read from the list between two reports of progress.
constexpr int kReadChunk = 500;
// The Ref of every row of the list, in list order. progress(done, total)
// runs after each kReadChunk rows.
QVector<qint64> listedRefs(const jet::Recordset &rs, const Progress &progress = {});

// Rows written per statement; progress is reported between them.
constexpr int kChunk = 2000;

// Sets the columns of Chorus to the values on every entry in refs, all or
// nothing. progress(done, total) runs after each chunk of rows. Throws the
// database's error (with nothing stored).
void setColumns(jet::Database &db, const QList<QPair<QString, QVariant>> &values, const QVector<qint64> &refs,
                const Progress &progress = {});

// The run as a long piece of work (LongWork): the busy pointer from the
// start, the windows painted and the timers running between chunks, and a
// progress box only when the run lasts.
class ProgressBox
{
public:
    // `parent`: the window the box stands over.
    ProgressBox(QWidget *parent, const QString &label);
    ~ProgressBox();
    ProgressBox(const ProgressBox &) = delete;
    ProgressBox &operator=(const ProgressBox &) = delete;
    // For listedRefs(), then for setColumns().
    Progress reading();
    Progress callback();

private:
    struct Impl;
    Impl *d;
};

} // namespace ApplyToAll
