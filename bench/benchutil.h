#pragma once
// Timing and set-up helpers shared by the benchmarks.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

// Runs fn `runs` times and returns the median wall time in milliseconds.
inline double medianMs(int runs, const std::function<void()> &fn)
{
    std::vector<double> t;
    t.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A program folder of the benchmark's own, for the length of the run, with
// the Bible of the program folder `from` and, when asked, a copy of its
// entry database. Loading the main window makes folders and, on a first
// run (every benchmark has fresh settings), moves pictures: never in the
// operator's program folder.
inline QString privateProgramFolder(const QString &from, bool withEntryDatabase)
{
    static QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Pictures/Favourites"));
    QFile::link(QDir(from).filePath(QStringLiteral("KJV.bdb")), dir.filePath(QStringLiteral("KJV.bdb")));
    if (withEntryDatabase)
        QFile::copy(QDir(from).filePath(QStringLiteral("VezurEZ3.sdb")), dir.filePath(QStringLiteral("VezurEZ3.sdb")));
    return dir.path();
}
