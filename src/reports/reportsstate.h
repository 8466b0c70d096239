#pragma once
// The uses of entries shown and not yet written to the usage table
// (positions 1..useCount, 0 unused), and the entry chosen in the usage
// report.
#include <QDateTime>
#include <QVector>

struct ReportsState
{
    QVector<int> useRefs;
    QVector<QDateTime> useDates;
    short useCount = 0;
    int selectedRef = 0; // Ref of the entry chosen in the usage report
};

// The one state object.
ReportsState &reportsState();
