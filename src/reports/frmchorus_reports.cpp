// The main window's printing and report commands: the printed list, the
// song register, clearing the register, the printer set-up, the usage
// report, the list export and the service plan printout.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "platform/resumenext.h"
#include "reports/entrylistprint.h"
#include "reports/frmcreatefile.h"
#include "reports/frmprintoptions.h"
#include "reports/frmtoptwenty.h"
#include "reports/reporterror.h"
#include "reports/reportpage.h"
#include "reports/songregister.h"
#include "reports/usesregister.h"

#include <QAction>
#include <QDate>
#include <QMenu>

void FrmChorus::setUpReports()
{
    mnuPrintSongList = mnuPrint->addAction(QStringLiteral("List"));
    mnuRegister = mnuPrint->addAction(QStringLiteral("Song Register"));
    mnuSongPlan = mnuPrint->addAction(QStringLiteral("Prepare Service Plan..."));
    mnuPrint->addSeparator();
    mnuPrinterSetUp = mnuPrint->addAction(QStringLiteral("Printer Set up..."));
    mnuClearSongRegister = mnuEdit->addAction(QStringLiteral("Clear Song Register"));
    mnuTopTwenty = new QAction(QStringLiteral("Songs Used"), this);
    mnuView->insertAction(m_entryListPanel->notUsedItem(), mnuTopTwenty);
    mnuCreateList = new QAction(QStringLiteral("Create File From List..."), this);
    mnuFile->insertAction(mnuExit, mnuCreateList);
    mnuFile->insertSeparator(mnuExit);
    connect(mnuPrintSongList, &QAction::triggered, this, [this] { mnuPrintSongList_Click(); });
    connect(mnuRegister, &QAction::triggered, this, [this] { mnuRegister_Click(); });
    connect(mnuSongPlan, &QAction::triggered, this, [this] { mnuSongPlan_Click(); });
    connect(mnuPrinterSetUp, &QAction::triggered, this, [this] { mnuPrinterSetUp_Click(); });
    connect(mnuTopTwenty, &QAction::triggered, this, [this] { mnuTopTwenty_Click(); });
    connect(mnuCreateList, &QAction::triggered, this, [this] { mnuCreateList_Click(); });
    connect(mnuClearSongRegister, &QAction::triggered, this, [this] { mnuClearSongRegister_Click(); });
}

void FrmChorus::mnuPrintSongList_Click()
{
    const int count = datPrimaryRS->recordset().isOpen() ? datPrimaryRS->recordset().recordCount() : 0;
    if (MsgBox(QStringLiteral("Do you wish to print the ") + QString::number(count)
                   + QStringLiteral(" items in the list"),
               MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::No)
        return;
    const QString heading = InputBox(QStringLiteral("Select Title for Print-out"), QStringLiteral("Print List"),
                                     EntryListPrint::defaultHeading(QDate::currentDate()), this);
    reportCommand([&] {
        if (!gDb)
            return;
        jet::Recordset rows =
            gDb->openRecordset(datPrimaryRS->recordSource(), datPrimaryRS->recordSourceParams(), jet::Database::Snapshot);
        if (rows.recordCount() == 0) {
            MsgBox(QStringLiteral("Nothing to print."), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        BusyCursor::setBusy();
        Printer &p = Printer::instance();
        ReportPage::start(p);
        EntryListPrint::print(p, rows, heading);
    });
}

void FrmChorus::mnuRegister_Click()
{
    if (MsgBox(QStringLiteral("Do you wish to print the song register"), MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::No)
        return;
    const bool printed = reportCommand([&] {
        if (!gDb)
            throw jet::Error(3420, QStringLiteral("Object invalid or no longer set."));
        jet::Recordset rows = gDb->openRecordset(SongRegister::rowsQuery(), {}, jet::Database::Snapshot);
        if (rows.recordCount() == 0) {
            MsgBox(QStringLiteral("Nothing to print."), MsgButtons::OK, MsgIcon::Exclamation);
            throw ReportStopped();
        }
        BusyCursor::setBusy();
        const QDateTime start = UsesRegister::periodStart(*gDb);
        SongRegister::print(Printer::instance(), rows, SongRegister::heading(start, QDate::currentDate()));
    });
    if (!printed)
        return;
    if (MsgBox(SongRegister::clearQuestion(), MsgButtons::YesNo, MsgIcon::Question, 2) == MsgResult::Yes)
        reportCommand([] { UsesRegister::clear(*gDb, QDateTime::currentDateTime()); });
}

void FrmChorus::mnuClearSongRegister_Click()
{
    if (MsgBox(UsesRegister::clearQuestion(), MsgButtons::YesNo, MsgIcon::Question, 2) == MsgResult::No)
        return;
    try {
        if (gDb)
            UsesRegister::clear(*gDb, QDateTime::currentDateTime());
    } catch (...) {
        logSkipped(std::source_location::current());
        // A failed clearing is passed over.
    }
}

void FrmChorus::mnuPrinterSetUp_Click()
{
    try {
        Printer::instance().setUpDialog(this);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void FrmChorus::mnuCreateList_Click()
{
    try {
        frmCreateFile()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void FrmChorus::mnuTopTwenty_Click()
{
    try {
        DoTheUsesUpdates();
        planState().planListed = false;
        frmTopTwenty()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void FrmChorus::mnuSongPlan_Click()
{
    // Unsaved edits of the current entry go into the database first.
    try {
        datPrimaryRS->updateRecord();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    try {
        frmPrintOptions()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}
