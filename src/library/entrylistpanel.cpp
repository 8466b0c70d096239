// The entry list: its controls, the pop-up menu, and the list modes (all
// entries, favourites, one entry kind, entries needing attention and
// favourites not used).
#include "library/entrylistpanel.h"
#include "platform/timingprobe.h"

#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/listread.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"
#include "platform/twips.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <optional>

EntryListPanel::EntryListPanel(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("entryListPanel"));
}

EntryListPanel::~EntryListPanel() = default;

void EntryListPanel::buildGrid(QWidget *parent)
{
    TDBGrid1 = Twips::placed(new QTableView(parent), 4920, 4680, 6840, 2880);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->verticalHeader()->hide();
}

void EntryListPanel::setUp(Host host, const Controls &controls, QWidget *parent, QMenu *viewMenu, QAction *before)
{
    m_host = std::move(host);
    m_controls = controls;
    datPrimaryRS = controls.data;
    buildCommands(parent, viewMenu, before);
    buildPopupMenu(parent->window());
    connectGrid();
}

void EntryListPanel::buildCommands(QWidget *parent, QMenu *viewMenu, QAction *before)
{
    // Show All and Favourites in the row of buttons over the list.
    cmdShowAll = new QPushButton(QStringLiteral("&Show All"), parent);
    cmdShowAll->setObjectName(QStringLiteral("cmdShowAll"));
    cmdShowAll->setToolTip(QStringLiteral("Show all entries in the database."));
    Twips::place(cmdShowAll, 6600, 4290, 780, 345);
    cmdSongBook = new QPushButton(QStringLiteral("Fa&vourites"), parent);
    cmdSongBook->setObjectName(QStringLiteral("cmdSongBook"));
    cmdSongBook->setToolTip(QStringLiteral("Show only the Favourites."));
    Twips::place(cmdSongBook, 7440, 4290, 900, 345);
    for (QPushButton *b : {cmdShowAll, cmdSongBook})
        b->setAutoDefault(false);

    auto item = [this](const QString &text, const char *name) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuViewAllSongs = item(QStringLiteral("All"), "mnuViewAllSongs");
    mnuViewSongbook = item(QStringLiteral("Fa&vourites"), "mnuViewSongbook");
    mnuAttention = item(QStringLiteral("Items Needing Attention"), "mnuAttention");
    mnuNotSung = item(QStringLiteral("Listed in Favourites, but not used"), "mnuNotSung");
    viewMenu->insertActions(before, {mnuViewAllSongs, mnuViewSongbook, mnuAttention, mnuNotSung});

    connect(cmdShowAll, &QPushButton::clicked, this, [this] { cmdShowAll_Click(); });
    connect(cmdSongBook, &QPushButton::clicked, this, [this] { cmdSongBook_Click(); });
    connect(mnuViewAllSongs, &QAction::triggered, this, [this] { cmdShowAll_Click(); });
    connect(mnuViewSongbook, &QAction::triggered, this, [this] { cmdSongBook_Click(); });
    connect(mnuAttention, &QAction::triggered, this, [this] { mnuAttention_Click(); });
    connect(mnuNotSung, &QAction::triggered, this, [this] { mnuNotSung_Click(); });
}

void EntryListPanel::buildPopupMenu(QWidget *window)
{
    popMenu = new QMenu(window);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    auto item = [this](const QString &text, const char *name) {
        QAction *a = popMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    popAddToPlan = item(QStringLiteral("Add to Plan"), "popAddToPlan");
    popRemoveFromPlan = item(QStringLiteral("Remove from Plan"), "popRemoveFromPlan");
    popMenu->addSeparator();
    popViewTopSongs = item(QStringLiteral("View Songs Used"), "popViewTopSongs");
    popMenu->addSeparator();
    popAddToSongBook = item(QStringLiteral("Add to Favourites"), "popAddToSongBook");
    popRemoveFromSongbook = item(QStringLiteral("Remove From Favourites"), "popRemoveFromSongbook");
    popMenu->addSeparator();
    popEditCategories = item(QStringLiteral("Edit Categories"), "popEditCategories");
    popEditFilter = item(QStringLiteral("View Filter"), "popEditFilter");
    popMenu->addSeparator();
    popcopyToClipboard = item(QStringLiteral("Copy Song to Clipboard"), "popcopyToClipboard");
    popCancel = item(QStringLiteral("Cancel"), "popCancel");
}

EntryListPanel::PopupItems EntryListPanel::popupItems() const
{
    PopupItems items;
    items.addToPlan = popAddToPlan;
    items.removeFromPlan = popRemoveFromPlan;
    items.viewTopSongs = popViewTopSongs;
    items.addToFavourites = popAddToSongBook;
    items.removeFromFavourites = popRemoveFromSongbook;
    items.editCategories = popEditCategories;
    items.editFilter = popEditFilter;
    items.copyToClipboard = popcopyToClipboard;
    items.cancel = popCancel;
    return items;
}

void EntryListPanel::enableListModes(bool on)
{
    // Also asked before the commands are built.
    if (!cmdShowAll)
        return;
    cmdShowAll->setEnabled(on);
    cmdSongBook->setEnabled(on);
    mnuAttention->setEnabled(on);
}

void EntryListPanel::enableEntryItems(bool on)
{
    for (QAction *a : {popRemoveFromPlan, popAddToPlan, popAddToSongBook, popRemoveFromSongbook, popEditCategories})
        a->setEnabled(on);
}

void EntryListPanel::setCopyItemText(const QString &text)
{
    popcopyToClipboard->setText(text);
}

void EntryListPanel::setCopyItemEnabled(bool on)
{
    popcopyToClipboard->setEnabled(on);
}

QString EntryListPanel::listCaption() const
{
    return entryListModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
}

void EntryListPanel::setListCaption(const QString &caption)
{
    entryListModel->setCaption(EntryList::ColTitle, caption);
}

bool EntryListPanel::gridPastLastRow() const
{
    try {
        return datPrimaryRS->recordset().eof();
    } catch (...) {
        logSkipped(std::source_location::current());
        return true;
    }
}

// ---- List modes ----------------------------------------------------------------

void EntryListPanel::endPlanListing()
{
    planState().planMode = false;
    planState().planListed = false;
}

void EntryListPanel::cmdShowAll_Click()
{
    const int returnTo = entryList.lLastRef;
    m_host.clearSearch();
    TimingProbe::mark("show all: begins");
    // The entry shown is the one the list comes back to: the rows passed
    // on the way (the first, the last) are not shown in the boxes first.
    std::optional<DataControl::HeldMoves> held(std::in_place, *datPrimaryRS);
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::All)))
        return;
    TimingProbe::mark("show all: list read");
    endPlanListing();
    entryList.bFavouritesListed = false;
    dbStep([&] { datPrimaryRS->recordset().moveLast(); });
    TimingProbe::mark("show all: at the last");
    setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                      EntryList::captionSuffix(EntryList::Mode::All)));
    dbStep([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        rs.findFirst(QStringLiteral("C.Ref=?"), {returnTo});
        // Nothing remembered, or the entry is gone: the list opens at its top.
        if (rs.noMatch())
            rs.moveFirst();
    });
    held.reset();
    TimingProbe::mark("show all: back at the entry");
    TDBGrid1->setFocus();
}

void EntryListPanel::cmdSongBook_Click()
{
    m_host.clearSearch();
    m_host.stopSearchDelay();
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::Favourites)))
        return;
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (rs.recordCount() == 0) {
        MsgBox(QStringLiteral("Nothing in Favourites!\r\n\r\nTo add to Favourites:\r\n"
                              "Right Click on an item then select \"Add to Favourites.\""),
               MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
        return;
    }
    dbStep([&] {
        if (rs.value(QStringLiteral("Ref")).toInt() != entryList.lLastFavouriteRef)
            rs.findFirst(QStringLiteral("C.Ref=?"), {entryList.lLastFavouriteRef});
    });
    endPlanListing();
    entryList.bFavouritesListed = true;
    setListCaption(EntryList::caption(rs.recordCount(), EntryList::captionSuffix(EntryList::Mode::Favourites)));
    TDBGrid1->setFocus();
}

void EntryListPanel::SelectedTab()
{
    // While an entry is added or edited only its own tab is selectable.
    if (!m_host.tabsSelectable())
        return;
    const int t = m_host.currentTab();
    const auto mode = EntryList::kindModeOfTab(t);
    if (!mode) {
        m_host.setHelpContext(1040);
        return;
    }
    if (!m_host.entryHeld() && !ListRead::from(*datPrimaryRS, EntryList::recordSource(*mode)))
        return;
    const int rows = datPrimaryRS->recordset().recordCount();
    m_host.setPreviewEnabled(!(t == 2 && rows == 0));
    m_host.stopSearchDelay();
    endPlanListing();
    entryList.bFavouritesListed = false;
    setListCaption(EntryList::caption(rows, EntryList::captionSuffix(*mode)));
    if (ProjectionLink::screen2Visible())
        return;
    TDBGrid1->setFocus();
    liveState().displayShown = false;
    TimingProbe::mark("tab: list shown");
}

void EntryListPanel::mnuAttention_Click()
{
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::Attention)))
        return;
    m_host.offerClearAttention();
    if (datPrimaryRS->recordset().recordCount() == 0) {
        MsgBox(QStringLiteral("No items are flagged as needing attention."), MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
        setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                          EntryList::captionSuffix(EntryList::Mode::All)));
        TDBGrid1->setFocus();
        return;
    }
    setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                      EntryList::captionSuffix(EntryList::Mode::Attention)));
    TDBGrid1->setFocus();
}

void EntryListPanel::mnuNotSung_Click()
{
    BusyCursor::setBusy();
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::NotUsed))) {
        BusyCursor::setNormal();
        return;
    }
    jet::Recordset &rs = datPrimaryRS->recordset();
    dbStep([&] { rs.moveLast(); });
    const QString counted = EntryList::caption(rs.recordCount(), QString());
    setListCaption(counted);
    dbStep([&] { rs.moveFirst(); });
    setListCaption(counted + EntryList::captionSuffix(EntryList::Mode::NotUsed));
    if (rs.recordCount() == 0) {
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("None!"), MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
    }
    endPlanListing();
    entryList.bFavouritesListed = false;
    BusyCursor::setNormal();
    TDBGrid1->setFocus();
}
