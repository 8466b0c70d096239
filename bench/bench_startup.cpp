// Start-up timings: the whole start (splash, main window load with the
// entry database, the KJV tree, main window shown) and the Bible load
// alone. Runs the program's start-up in-process several times and prints
// medians.
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/startup.h"
#include "platform/programfolder.h"
#include "platform/singleinstance.h"

#include "benchutil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>


int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("CANTIVA_CLASS_REGISTRY"))
        qputenv("CANTIVA_CLASS_REGISTRY", CANTIVA_CLASS_REGISTRY_FILE);
    QApplication app(argc, argv);
    // The entry database and Bible of the build's program folder, copied.
    SetProgramFolder(privateProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER), true));

    std::printf("program folder: %s\n", CANTIVA_PROGRAM_FOLDER);

    const double startup = medianMs(7, [] {
        SingleInstance instance(QStringLiteral("cantiva-bench-%1").arg(QCoreApplication::applicationPid()));
        Main(instance);
        QApplication::processEvents();
        unloadFrmChorus();
        unloadFrmSplash();
        QApplication::processEvents();
        jet::Workspace::defaultWorkspace().close();
        gDb.reset();
        gBibleDb.reset();
        gBibleLoaded = false;
        gDatabasePath.clear();
    });
    std::printf("start-up to main window shown (KJV): %8.1f ms\n", startup);

    auto bible = jet::Workspace::defaultWorkspace().openDatabase(ProgramPath(QStringLiteral("KJV.bdb")), true, true);
    BibleTreeModel model;
    const double load = medianMs(9, [&] { model.load(bible->connection(), QStringLiteral("KJV")); });
    std::printf("Bible load into the tree (%d nodes):   %8.1f ms\n", model.tree().nodeCount(), load);
    return 0;
}
