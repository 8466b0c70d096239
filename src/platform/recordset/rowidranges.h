#pragma once
// How the pass of a large table is cut into ranges of rowids, read in
// turn by the list's connection and its helpers (rangedpass.cpp).
#include <QVector>
#include <QtGlobal>

namespace jet {

// Rowids from the first to the last fewer than this apart are read in one
// pass.
constexpr qint64 kLeastRangedSpan = 8192;

struct RowidRange {
    qint64 from = 0, to = 0;   // both included
};

// The readers of a ranged pass: the list's connection and up to three
// helpers, one fewer than the processors the program may run on.
int rangedPassReaders();

// The ranges of the rowids from low to high (low <= high) for `readers`
// readers: eight each, none narrower than 1,024 rowids but the last, in
// order, each beginning after the one before it ends, the last ending at
// high.
QVector<RowidRange> rowidRanges(qint64 low, qint64 high, int readers);

} // namespace jet
