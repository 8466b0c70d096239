// Start-up timings on the benchmark databases of 1,000, 20,000 and 100,000
// entries (or the files named on the command line, e.g. one made by
// bench/make-huge-fields-db): the whole start (splash, main window load
// with the entry database, main window shown) with the service plan listed
// and with all entries listed, the first in the process (as the operator's
// start) and again, the resident memory after the first start,
// Display of the entry shown after the start (to its first page painted:
// the first, and again),
// and the Bible load into the tree alone.
// Each database and list runs in a child process of its own, so that the
// memory is its own; medians are printed.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/startup.h"
#include "platform/datacontrol.h"
#include "platform/programfolder.h"
#include "platform/singleinstance.h"
#include "projection/screen2.h"

#include "benchutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One start-up of the program on path, then everything unloaded again.
void startOnce(const QString &path, const std::function<void()> &whileShown = {})
{
    appState().databasePath = path;
    SingleInstance instance(QStringLiteral("cantiva-bench-%1").arg(QCoreApplication::applicationPid()));
    Main(instance);
    QApplication::processEvents();
    if (whileShown)
        whileShown();
    unloadFrmChorus();
    unloadFrmSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    jet::Workspace::defaultWorkspace().close();
    gDb.reset();
    gBibleDb.reset();
    bibleState().loaded = false;
    appState().databasePath.clear();
}

int runOne(const QString &source, bool planListed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.sdb"));
    if (!QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    if (!planListed) {
        auto db = jet::Workspace::defaultWorkspace().openDatabase(path, true, false);
        db->execute(QStringLiteral("Delete from Plan"));
        db.reset();
        jet::Workspace::defaultWorkspace().close();
    }
    int rows = 0;
    double rss = 0;
    double display = 0;
    double firstDisplay = 0;
    QElapsedTimer first;
    first.start();
    double firstStartup = 0;
    startOnce(path, [&] {
        firstStartup = first.nsecsElapsed() / 1e6;
        rss = residentMb();
        FrmChorus *m = frmChorus();
        rows = m->datPrimaryRS->recordset().recordCount();
        // Display, then the events that follow it and the first page
        // painted, the projection made anew each time: the first (which
        // makes the text's outlines) and the median of those after it.
        auto shown = [m] {
            DisplayOnProjection();
            QApplication::processEvents();
            screen2()->repaint();
            unloadScreen2();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        firstDisplay = medianMs(1, shown);
        display = medianMs(7, shown);
    });
    const double startup = medianMs(7, [&] { startOnce(path); });
    std::printf("%-16s %-5s listed (%6d rows): start-up to main window shown first %8.1f ms, again %8.1f ms"
                "   RSS after start-up %6.1f MB"
                "   Display first %7.1f ms, again %7.1f ms\n",
                qPrintable(QFileInfo(source).fileName()), planListed ? "plan" : "all", rows, firstStartup, startup, rss,
                firstDisplay,
                display);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("CANTIVA_CLASS_REGISTRY"))
        qputenv("CANTIVA_CLASS_REGISTRY", CANTIVA_CLASS_REGISTRY_FILE);
    QApplication app(argc, argv);
    // The Bible of the build's program folder; each database is copied.
    SetProgramFolder(privateProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER), false));

    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--one"))
        return runOne(args.at(2), args.at(3) == QLatin1String("plan"));

    std::printf("program folder: %s\n", CANTIVA_PROGRAM_FOLDER);
    std::fflush(stdout);
    for (const QString &db : benchDatabases(argc, argv)) {
        for (const char *list : {"plan", "all"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(app.applicationFilePath(), {QStringLiteral("--one"), db, QString::fromLatin1(list)});
            child.waitForFinished(-1);
        }
    }

    auto bible = jet::Workspace::defaultWorkspace().openDatabase(ProgramPath(QStringLiteral("KJV.bdb")), true, true);
    BibleTreeModel model;
    const double load = medianMs(9, [&] { model.load(bible->connection(), QStringLiteral("KJV")); });
    std::printf("Bible load into the tree (%d nodes):   %8.1f ms\n", model.tree().nodeCount(), load);
    return 0;
}
