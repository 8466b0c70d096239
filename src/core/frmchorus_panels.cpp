// The main window's panels: each is handed what it serves of the window and
// wired to what it asks of the window's other parts.
#include "core/frmchorus.h"

#include "library/filterpanel.h"
#include "library/entrylistmodel.h"
#include "library/searchpanel.h"
#include "platform/defaultbutton.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "presentation/presentationpanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

void FrmChorus::setUpFilterPanel()
{
    // The list's buttons in one row over the list: Show All, Favourites,
    // the filter's Filtered, then the plan's two.
    Twips::place(lblPlan, 4920, 4260, 1620, 420);
    Twips::place(cmdShowAll, 6600, 4290, 780, 345);
    Twips::place(cmdSongBook, 7440, 4290, 900, 345);

    FilterPanel::Host host;
    host.focusList = [this] { TDBGrid1->setFocus(); };
    host.leaveLive = [this] {
        Live(false);
        presentationPanel->watchShow(false);
    };
    host.clearSearch = [this] {
        m_searchPanel->clearSearch();
        m_searchPanel->stopSearchDelay();
    };
    host.leaveFavourites = [this] { entryList.bFavouritesListed = false; };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.categoriesStored = [this] {
        step([&] { SetCancel_Update(); });
        step([&] { SetUpViewPosition(); });
        Timer3->start();
    };
    host.storeHeldEntry = [this] {
        if (cmdUpdate->isEnabled())
            cmdUpdate_Click();
    };
    FilterPanel::Links links;
    links.entries = datPrimaryRS;
    links.categories = Data2;
    links.editMenu = mnuEdit;
    links.viewFilter = mnuFilter;
    links.popupFilter = popEditFilter;
    links.viewCategories = mnuCategories;
    links.popupCategories = popEditCategories;
    m_filterPanel->setUp(std::move(host), links);
}

void FrmChorus::setUpSearchPanel()
{
    SearchPanel::Host host;
    host.entryHeld = [this] { return entryHeld(); };
    host.focusList = [this] { TDBGrid1->setFocus(); };
    host.listTo = [this](int row) {
        const int col = TDBGrid1->currentIndex().isValid() ? TDBGrid1->currentIndex().column() : 0;
        TDBGrid1->setCurrentIndex(entryListModel->index(row, col));
    };
    host.listPageKeys = [this](int keyCode, int shift) { TDBGrid1_OnPageKeys(keyCode, shift); };
    host.leaveFavourites = [this] { entryList.bFavouritesListed = false; };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.showPlan = [this] { cmdPlan_Click(); };
    host.showAll = [this] { cmdShowAll_Click(); };
    host.showAttention = [this] { mnuAttention_Click(); };
    host.leaveLive = [this] { Live(false); };
    host.stopShowWatch = [this] { presentationPanel->watchShow(false); };
    host.bibleVerse = [this] { DoBibleVerse(); };
    host.displayDefault = [this] { DefaultButton::set(cmdDisplay); };
    SearchPanel::Links links;
    links.entries = datPrimaryRS;
    links.editMenu = mnuEdit;
    links.clearAttention = MnuClearAttention;
    links.popupAddFavourite = popAddToSongBook;
    links.popupRemoveFavourite = popRemoveFromSongbook;
    links.popupCancel = popCancel;
    SearchPanel::EntryBoxes boxes;
    boxes.verses = txtVerse;
    boxes.verseScroll = VScroll1;
    boxes.title = txtTitle;
    boxes.liturgy = txtLiturgy;
    m_searchPanel->setUp(std::move(host), links, boxes);
}
