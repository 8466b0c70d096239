// File, Open Database and File, Save Database as; the File menu's drive
// captions; copying the text regions into another database; writing the
// usage register.
#include "core/appstate.h"
#include "core/databasefile.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/startup.h"
#include "library/librarystate.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "reports/usesregister.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableView>

namespace {

const QString kFilter = QStringLiteral("Cantiva Database(*.sdb)");

QString defaultDatabaseDialog(bool save, const QString &folder)
{
    if (save)
        return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save Database as"), folder, kFilter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Database"), folder, kFilter);
}

// The dialogs' first folder.
QString databaseFolder()
{
    return GetSetting(QStringLiteral("Path"), QStringLiteral("Database Open"), ProgramFolder());
}

void rememberFolder(const QString &name)
{
    SaveSetting(QStringLiteral("Path"), QStringLiteral("Database Open"), DatabaseFile::folderOf(name));
}

// A name without an extension gets ".sdb", as the dialogs' default.
QString withDefaultExtension(const QString &name)
{
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QStringLiteral(".sdb");
}

} // namespace

std::function<QString(bool save, const QString &folder)> FrmChorus::chooseDatabaseName = defaultDatabaseDialog;

void FrmChorus::DoTheUsesUpdates()
{
    if (gDb)
        UsesRegister::writeQueue(*gDb);
}

void FrmChorus::closeDatabases()
{
    if (gWs)
        gWs->close();
    gDb.reset();
    gBibleDb.reset();
}

void FrmChorus::mnuOpen_Click()
{
    DoTheUsesUpdates();
    QApplication::processEvents();
    const QString remembered = appState().databasePath;
    QString chosen;
    for (;;) {
        chosen = withDefaultExtension(chooseDatabaseName ? chooseDatabaseName(false, databaseFolder()) : QString());
        if (chosen.isEmpty()) {
            appState().databasePath = remembered;
            BusyCursor::setNormal();
            return;
        }
        rememberFolder(chosen);
        appState().databasePath = chosen;
        BusyCursor::setBusy();
        QApplication::processEvents();
        QString problem;
        if (!DatabaseFile::hasEntryDatabaseName(chosen))
            problem = QStringLiteral("Invalid Cantiva database");
        else if (DatabaseFile::onFloppyDrive(chosen))
            problem = QStringLiteral("Cannot open database on a floppy drive");
        else if (!DatabaseFile::sameFile(chosen, remembered))
            // Checked before the open database is let go: a file that
            // cannot be worked on leaves the program where it was.
            problem = DatabaseFile::entryDatabaseProblem(chosen);
        if (problem.isEmpty())
            break;
        appState().databasePath = remembered;
        BusyCursor::setNormal();
        MsgBox(problem, MsgButtons::OK, MsgIcon::Exclamation);
    }

    SaveSetting(QStringLiteral("Database"), QStringLiteral("Current"), chosen);
    planState().planListed = false;
    planState().planMode = false;
    // The load opens the chosen database (also when it is the open one).
    datPrimaryRS->close();
    closeDatabases();
    formLoad();
    if (!loadSucceeded()) {
        // The operator chose to end the program.
        unloadFrmSplash();
        close();
        return;
    }
    libraryState().filterNeedsUpdate = true;
    unloadFrmSplash();
    BusyCursor::setNormal();
    setWindowTitle(QStringLiteral("Cantiva"));
    if (datPrimaryRS->recordset().recordCount() == 0)
        m_editorPanel->DoNotEnable();
    else
        m_editorPanel->DoEnable();
    dbStep([this] { datPrimaryRS->refresh(); });
    ActivateMainWindow();
    entryListPanel()->grid()->setFocus();
}

void FrmChorus::mnuSave_Click()
{
    DoTheUsesUpdates();
    const QString source = appState().databasePath;
    const QString destination =
        withDefaultExtension(chooseDatabaseName ? chooseDatabaseName(true, databaseFolder()) : QString());
    if (destination.isEmpty()) {
        // Nothing was closed or copied: the program stays on its database.
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("Save cancelled"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    rememberFolder(destination);
    QApplication::processEvents();
    if (QFileInfo::exists(destination)) {
        if (DatabaseFile::sameFile(destination, source)) {
            MsgBox(QStringLiteral("This is the database in use: it cannot be saved over itself.\r\n"
                                  "Choose another name."),
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        if (MsgBox(QStringLiteral("This database exists, - Do you want to OVERWRITE it?"), MsgButtons::YesNo,
                   MsgIcon::Question, 2)
            != MsgResult::Yes)
            return;
    }
    BusyCursor::setBusy();
    const bool backupOnly = DatabaseFile::onFloppyDrive(destination);

    // The open database is closed, so the file is complete on disk, and
    // only read.
    closeDatabases();
    const DatabaseFile::CopyResult copied = DatabaseFile::copy(source, destination);
    if (!copied.ok || backupOnly) {
        appState().databasePath = source;
    } else {
        appState().databasePath = destination;
    }
    const bool connected = dbConnect();
    if (connected)
        entryListPanel()->cmdShowAll_Click();
    BusyCursor::setNormal();
    if (!copied.ok) {
        MsgBox(copied.errorNumber == 61 ? copied.description
                                        : QStringLiteral("The database could not be saved as ") + destination
                                              + QStringLiteral("\r\n") + copied.description,
               MsgButtons::OK, MsgIcon::Exclamation);
    } else if (backupOnly) {
        MsgBox(QStringLiteral("Database saved to ") + destination + QStringLiteral("\r\n\r\nCurrent Database = ")
                   + source,
               MsgButtons::OK, MsgIcon::Information);
    } else if (connected) {
        SaveSetting(QStringLiteral("Database"), QStringLiteral("Current"), destination);
    }
    setWindowTitle(QStringLiteral("Cantiva"));
    planState().planMode = false;
    planState().planListed = false;
    unloadFrmSplash();
}

void FrmChorus::mnuFile_Click()
{
    const QString drive = QLatin1Char('"') + displaySettings().backupDrive + QLatin1Char('"');
    mnuBackup->setText(QStringLiteral("Backup Database To ") + drive);
    mnuUpdateDatabase->setText(QStringLiteral("Update Database From ") + drive);
}

void FrmChorus::GetViews(const QString &sDest)
{
    if (!activation.bActive || !gDb || !gWs)
        return;
    try {
        auto dest = gWs->openDatabase(sDest, true, false);
        jet::Recordset source = gDb->openRecordset(QStringLiteral("Select * from Views"), {}, jet::Database::Snapshot);
        jet::Recordset target = dest->openRecordset(QStringLiteral("Select * from Views"), {}, jet::Database::Snapshot);
        QStringList columns;
        for (int i = 0; i < 8 && i < target.fieldCount(); ++i)
            columns << QLatin1Char('"') + target.fieldName(i) + QLatin1Char('"');
        dest->execute(QStringLiteral("BEGIN"));
        try {
            dest->execute(QStringLiteral("Delete from Views"));
            const QString insert = QStringLiteral("Insert into Views (%1) values (%2)")
                                       .arg(columns.join(QLatin1Char(',')),
                                            QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            for (; !source.eof(); source.moveNext()) {
                jet::SqlParams values;
                for (int i = 0; i < columns.size(); ++i)
                    values.add(source.value(i));
                dest->execute(insert, values);
            }
            dest->execute(QStringLiteral("COMMIT"));
        } catch (...) {
            dest->execute(QStringLiteral("ROLLBACK"));
            throw;
        }
        dest->close();
    } catch (const jet::Error &e) {
        if (e.number() != jet::ErrorNumber::NoCurrentRecord)
            MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
    }
}
