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

// The Ref of every row of the list, in list order.
QVector<qint64> listedRefs(const jet::Recordset &rs);

// Rows written per statement; progress is reported between them.
constexpr int kChunk = 2000;

// Sets the columns of Chorus to the values on every entry in refs, all or
// nothing. progress(done, total) runs after each chunk of rows. Throws the
// database's error (with nothing stored).
using Progress = std::function<void(int done, int total)>;
void setColumns(jet::Database &db, const QList<QPair<QString, QVariant>> &values, const QVector<qint64> &refs,
                const Progress &progress = {});

// A progress indication for the window: a modal progress box that shows
// itself only when the run lasts, and keeps the window painted meanwhile.
class ProgressBox
{
public:
    ProgressBox(QWidget *parent, const QString &label);
    ~ProgressBox();
    ProgressBox(const ProgressBox &) = delete;
    ProgressBox &operator=(const ProgressBox &) = delete;
    Progress callback();

private:
    struct Impl;
    Impl *d;
};

} // namespace ApplyToAll
