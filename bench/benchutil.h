#pragma once
// Timing and set-up helpers shared by the benchmarks.
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/programfolder.h"

#include "common/windowcontrols.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Runs fn `runs` times, each after `setup` (untimed), and returns the
// median wall time of fn in milliseconds.
inline double medianMs(int runs, const std::function<void()> &setup, const std::function<void()> &fn)
{
    std::vector<double> t;
    t.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer timer;
        timer.start();
        fn();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Runs fn `runs` times and returns the median wall time in milliseconds.
inline double medianMs(int runs, const std::function<void()> &fn)
{
    return medianMs(runs, [] {}, fn);
}

// The `percent` percentile of the times `ms`, in order of size: 50 the
// median.
inline double percentileMs(std::vector<double> ms, int percent)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() * std::size_t(percent) / 100];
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

// Makes `folder` the program folder of the run, with its Pictures/Favourites
// and, as the entry database the main window opens, a copy of `source` (so
// the benchmark databases are never written). False, with a message, when
// the database cannot be copied.
inline bool useProgramFolder(const QTemporaryDir &folder, const QString &source)
{
    QDir(folder.path()).mkpath(QStringLiteral("Pictures/Favourites"));
    const QString db = folder.filePath(QStringLiteral("bench.sdb"));
    QFile::remove(db);
    if (!QFile::copy(source, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return false;
    }
    SetProgramFolder(folder.path());
    appState().databasePath = db;
    return true;
}

// Runs the benchmark offscreen (unless a platform is named) with settings of
// its own in `config`, never the operator's. Before the application is made.
inline void useBenchEnvironment(const QTemporaryDir &config)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

// The database named on the command line, or the 20,000-entry one.
inline QString benchDatabase(int argc, char *argv[])
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CANTIVA_BENCH_DB);
}

// Loads the main window on the program folder of the run (useProgramFolder)
// and shows it, the splash gone; nullptr, with a message, when it did not
// load.
inline FrmChorus *loadMainWindow()
{
    FrmChorus *w = frmChorus();
    if (!w->loadSucceeded()) {
        std::fprintf(stderr, "the main window did not load\n");
        return nullptr;
    }
    w->show();
    unloadFrmSplash();
    QApplication::processEvents();
    return w;
}

// The benchmark databases by their number of entries (1,000, 20,000 and
// 100,000), or the files named on the command line.
inline QStringList benchDatabases(int argc, char *argv[])
{
    QStringList out;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            out << QString::fromLocal8Bit(argv[i]);
    if (out.isEmpty())
        for (int entries : {1000, 20000, 100000})
            out << QStringLiteral(CANTIVA_BENCH_DIR "/bench%1.sdb").arg(entries);
    return out;
}

// The resident memory of this process (or of the process `pid`) now, in
// MB (from /proc).
inline double residentMb(qint64 pid = 0)
{
    QFile f(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The program's proportional share of memory in MB (Pss of smaps_rollup):
// pages shared with other processes (the window's pixels it shares with the
// X server, libraries) count by their share; -1 when unknown.
inline double proportionalMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Writes a phone's photo (4032 x 3024, JPEG) to `path`; whether it was
// written.
inline bool writeBenchPhoto(const QString &path)
{
    QImage photo(4032, 3024, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y) {
        uchar *line = photo.scanLine(y);
        for (int x = 0; x < photo.width(); ++x) {
            line[3 * x] = uchar(x / 16);
            line[3 * x + 1] = uchar(y / 12);
            line[3 * x + 2] = uchar((x + y) / 28);
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(85);
    return writer.write(photo);
}

// Makes `folder` the program folder with the phone's photo in its
// Pictures/Favourites, and gives the main window's entry that photo as its
// background picture; whether the photo was written.
inline bool useBenchPhoto(FrmChorus *m, const QTemporaryDir &folder)
{
    const QString favourites = folder.filePath(QStringLiteral("Pictures/Favourites"));
    QDir().mkpath(favourites);
    if (!writeBenchPhoto(favourites + QStringLiteral("/Photo.jpg")))
        return false;
    SetProgramFolder(folder.path());
    controls::control<QLabel>(m, "lblPictureFile")->setText(QStringLiteral("Favourites\\Photo.jpg"));
    return true;
}
