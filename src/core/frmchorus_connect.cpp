// The main window's connection to the entry database.
#include "bible/biblestate.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include <functional>
#include "core/connecterror.h"
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "core/listsource.h"
#include "bible/bibletreemodel.h"
#include <QLabel>
#include <QLineEdit>
#include "core/frmsplash.h"
#include "core/module1.h"
#include "library/entrycolumns.h"
#include "library/entryindexes.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "settings/settingsstate.h"

namespace {

void splashProgress(int value)
{
    frmSplash()->setProgress(value);
}

QString categoriesOfCurrent(DataControl *primary)
{
    // Throws 3021 when the list has no current row.
    const QVariant ref = primary->recordset().value(QStringLiteral("Ref"));
    return ListSource::categoriesRecordSource(int(ref.toLongLong()));
}

} // namespace

bool FrmChorus::dbConnect()
{
    // Each step runs under one handler: "no current record" skips the
    // step (leaving its trace) and goes on; any other error ends the
    // connection attempt.
    auto step = [](const std::function<void()> &fn,
                   const std::source_location &where = std::source_location::current()) {
        try {
            fn();
        } catch (const jet::Error &e) {
            if (e.number() != jet::ErrorNumber::NoCurrentRecord)
                throw;
            logSkipped(where);
        }
    };

    ConnectError::set(0);
    try {
        gWs = &jet::Workspace::defaultWorkspace();
        appState().startupStage = 16;
        splashProgress(7);
        step([] { gDb = gWs->openDatabase(appState().databasePath, true, false); });
        if (gDb)
            EntryIndexes::ensure(*gDb);
        splashProgress(10);

        step([this] {
            datPrimaryRS->setDatabase(gDb);
            datPrimaryRS->setDatabaseName(appState().databasePath);
            datPrimaryRS->setRecordSource(QStringLiteral("Select * from chorus Order by title asc"));
            datPrimaryRS->refresh();
            // A database of another version lacks columns this one reads.
            for (const QString &column : EntryColumns::required()) {
                if (datPrimaryRS->recordset().fieldIndex(column) < 0)
                    throw jet::makeError(jet::ErrorNumber::ItemNotFound, column);
            }
        });

        // Bible references of which only one half is set.
        step([] { gDb->execute(QStringLiteral("Update Chorus Set BibleEndRef=0 where BibleRef=0 and BibleEndRef<>0")); });
        step([] { gDb->execute(QStringLiteral("Update Chorus Set BibleRef=0 where BibleRef<>0 and BibleEndRef=0")); });

        appState().startupStage = 20;
        step([this] {
            Data2->setDatabase(gDb);
            Data2->setDatabaseName(appState().databasePath);
            Data2->setRecordSource(categoriesOfCurrent(datPrimaryRS));
            Data2->refresh();
        });
        splashProgress(20);

        appState().startupStage = 21;
        step([this] {
            Data1->setDatabase(gDb);
            Data1->setDatabaseName(appState().databasePath);
            Data1->setRecordSource(QStringLiteral("Select * from categories Order by category asc"));
            Data1->refresh();
        });
        splashProgress(30);

        appState().startupStage = 22;
        if (bibleState().loaded) {
            if (bibleState().name.isEmpty())
                bibleState().name = settingsState().startBible;
            try {
                gBibleDb = openBibleDatabase(*gWs, ProgramPath(bibleState().name + QStringLiteral(".bdb")));
            } catch (const jet::Error &e) {
                // The entry database is open; losing the Bible must not
                // lose it. The tree goes, and the operator is told.
                gBibleDb.reset();
                bibleState().loaded = false;
                m_biblePanel->clearBible();
                BusyCursor::setNormal();
                MsgBox(QStringLiteral("The Bible '") + bibleState().name + QStringLiteral("' could not be opened again:\r\n")
                           + e.description(),
                       MsgButtons::OK, MsgIcon::Exclamation);
            }
        }
        return true;
    } catch (const jet::Error &e) {
        ConnectError::set(e.number());
        switch (e.number()) {
        case jet::ErrorNumber::ItemNotFound:
            BusyCursor::setNormal();
            MsgBox(QStringLiteral("Wrong database version!"), MsgButtons::OK, MsgIcon::Critical);
            break;
        case jet::ErrorNumber::TooFewParameters:
            break;
        default:
            BusyCursor::setNormal();
            DatabaseErrorTold(e.number());
            MsgBox(e.description(), MsgButtons::OK, MsgIcon::Critical);
            break;
        }
        gWs->close();
        gDb.reset();
        gBibleDb.reset();
        return false;
    }
}
