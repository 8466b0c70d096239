// The main window's printing and report commands: the printed list, the
// song register, clearing the register, the printer set-up, the usage
// report, the list export and the service plan printout.
#include "reports/reportspanel.h"

#include "core/dbglobals.h"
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
#include "reports/reportwindows.h"
#include "reports/songregister.h"
#include "reports/usesregister.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QWidget>

ReportsPanel::ReportsPanel(Host host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("reportsPanel"));
    ReportsHost &r = reportsHost();
    QWidget *window = m_host.window;
    r.mainWindowPos = [window] { return window->pos(); };
    DataControl *list = m_host.list;
    r.list = [list] { return list; };
    r.setListCaption = m_host.setListCaption;
}

ReportsPanel::~ReportsPanel()
{
    reportsHost() = ReportsHost{};
}

void ReportsPanel::setUp(const Menus &menus)
{
    QWidget *w = m_host.window;
    mnuPrintSongList = menus.print->addAction(QStringLiteral("List"));
    mnuRegister = menus.print->addAction(QStringLiteral("Song Register"));
    mnuSongPlan = menus.print->addAction(QStringLiteral("Prepare Service Plan..."));
    menus.print->addSeparator();
    mnuPrinterSetUp = menus.print->addAction(QStringLiteral("Printer Set up..."));
    mnuClearSongRegister = menus.edit->addAction(QStringLiteral("Clear Song Register"));
    mnuTopTwenty = new QAction(QStringLiteral("Songs Used"), w);
    menus.view->insertAction(menus.viewBefore, mnuTopTwenty);
    mnuCreateList = new QAction(QStringLiteral("Create File From List..."), w);
    menus.file->insertAction(menus.fileBefore, mnuCreateList);
    menus.file->insertSeparator(menus.fileBefore);
    mnuPrintSongList->setObjectName(QStringLiteral("mnuPrintSongList"));
    mnuRegister->setObjectName(QStringLiteral("mnuRegister"));
    mnuSongPlan->setObjectName(QStringLiteral("mnuSongPlan"));
    mnuPrinterSetUp->setObjectName(QStringLiteral("mnuPrinterSetUp"));
    mnuClearSongRegister->setObjectName(QStringLiteral("mnuClearSongRegister"));
    mnuTopTwenty->setObjectName(QStringLiteral("mnuTopTwenty"));
    mnuCreateList->setObjectName(QStringLiteral("mnuCreateList"));
    connect(mnuPrintSongList, &QAction::triggered, this, [this] { mnuPrintSongList_Click(); });
    connect(mnuRegister, &QAction::triggered, this, [this] { mnuRegister_Click(); });
    connect(mnuSongPlan, &QAction::triggered, this, [this] { mnuSongPlan_Click(); });
    connect(mnuPrinterSetUp, &QAction::triggered, this, [this] { mnuPrinterSetUp_Click(); });
    connect(mnuTopTwenty, &QAction::triggered, this, [this] { mnuTopTwenty_Click(); });
    connect(menus.viewTopSongs, &QAction::triggered, this, [this] { popViewTopSongs_Click(); });
    connect(mnuCreateList, &QAction::triggered, this, [this] { mnuCreateList_Click(); });
    connect(mnuClearSongRegister, &QAction::triggered, this, [this] { mnuClearSongRegister_Click(); });
}

void ReportsPanel::mnuPrintSongList_Click()
{
    const int count = m_host.list->recordset().isOpen() ? m_host.list->recordset().recordCount() : 0;
    if (MsgBox(QStringLiteral("Do you wish to print the ") + QString::number(count)
                   + QStringLiteral(" items in the list"),
               MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::No)
        return;
    const QString heading = InputBox(QStringLiteral("Select Title for Print-out"), QStringLiteral("Print List"),
                                     EntryListPrint::defaultHeading(QDate::currentDate()), m_host.window);
    reportCommand([&] {
        if (!gDb)
            return;
        jet::Recordset rows =
            gDb->openRecordset(m_host.list->recordSource(), m_host.list->recordSourceParams(), jet::Database::Snapshot);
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

void ReportsPanel::mnuRegister_Click()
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

void ReportsPanel::mnuClearSongRegister_Click()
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

void ReportsPanel::mnuPrinterSetUp_Click()
{
    try {
        Printer::instance().setUpDialog(m_host.window);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void ReportsPanel::mnuCreateList_Click()
{
    try {
        frmCreateFile()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void ReportsPanel::mnuTopTwenty_Click()
{
    try {
        m_host.doUsesUpdates();
        planState().planListed = false;
        frmTopTwenty()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void ReportsPanel::mnuSongPlan_Click()
{
    // Unsaved edits of the current entry go into the database first.
    try {
        m_host.list->updateRecord();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    try {
        frmPrintOptions()->exec();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}
