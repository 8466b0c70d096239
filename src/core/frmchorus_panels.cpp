// The main window's panels: each is given what it asks of the window and
// wired to what it tells.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistpanel.h"
#include "platform/datacontrol.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "presentation/presentationpanel.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

void FrmChorus::setUpEntryListPanel()
{
    EntryListPanel::Host host;
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.tabsSelectable = [this] { return SSTab1->isTabEnabled(3); };
    host.setHelpContext = [this](int id) { help.HelpContextID = id; };
    host.live = [this](bool state) { Live(state); };
    host.stopSearchDelay = [this] { Timer1->stop(); };
    host.runSearchChangedInactive = [this] { runSearchChangedInactive(); };
    host.findText = [this] { FindText(); };
    host.bibleVerse = [this] { DoBibleVerse(); };
    host.offerClearAttention = [this] { MnuClearAttention->setEnabled(true); };
    host.refreshCategories = [this] {
        DBList1->reset();
        dbStep([&] { Data2->refresh(); });
    };
    host.entryHeld = [this] { return entryHeld(); };
    host.adding = [this] { return editor.bAdding; };
    host.editing = [this] { return editor.bEditing; };
    host.browseChangeHeld = [this] { return editor.bBrowseChange; };
    host.browseBoxes = [this] { return browseBoxes(); };
    host.setCancelUpdate = [this] { SetCancel_Update(); };
    host.closeUpdateCancel = [this] {
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
        mnuUpdate->setEnabled(false);
        mnuCancel->setEnabled(false);
    };
    host.rowEntered = [this] {
        mnuDeleteSong->setEnabled(true);
        mnuAdd->setEnabled(true);
        SetOtherButtons(true);
        editor.bEditing = false;
    };
    host.noRowEntered = [this] { cmdViewCats->setEnabled(false); };
    host.stopPreview = [this] { Timer3->stop(); };
    host.startPreview = [this] { Timer3->start(); };
    host.setUpViewPosition = [this] { SetUpViewPosition(); };
    host.showDefaultLook = [this] { showDefaultLook(); };
    host.clearReference = [this] { m_biblePanel->clearReference(); };
    host.showEntryFont = [this](bool current) { showEntryFont(current); };
    host.enableListCommands = [this](bool empty, bool current) { enableListCommands(empty, current); };
    host.showPreviewLook = [this](bool current) { showPreviewLook(current); };
    host.showEntryDetails = [this](bool current) { showEntryDetails(current); };
    host.enableEntryCommands = [this](bool empty, bool current) { enableEntryCommands(empty, current); };
    host.setPreviewEnabled = [this](bool on) { presentationPanel->setPreviewEnabled(on); };
    host.showPresentationFile = [this](const QString &file) {
        presentationPanel->setFileTitle(EntryList::presentationTitle(file));
        if (!gNoPowerPoint)
            presentationPanel->LoadImages(ProgramPath(QStringLiteral("PowerPoint/") + file));
    };
    host.showRowPresentation = [this] { presentationPanel->showRowPresentation(); };
    host.powerPointView = [this] { presentationPanel->DoPowerPointView(); };

    EntryListPanel::Controls controls;
    controls.data = datPrimaryRS;
    controls.search = txtSearch;
    controls.ref = txtRef;
    controls.endRef = txtBibleEndRef;
    QWidget *c = centralWidget();
    QAction *firstView = mnuView->actions().value(0);
    m_entryListPanel->setUp(std::move(host), controls, c, mnuView, firstView);

    // The entry commands that sit by the list, in their places after its own.
    auto place = [](QWidget *w, double l, double t, double wd, double h) { Twips::place(w, l, t, wd, h); };
    cmdViewCats = new QPushButton(QStringLiteral("Edit Categories"), c);
    place(cmdViewCats, 10320, 2760, 1440, 345);
    cmdViewFilter = new QPushButton(QStringLiteral("View Filter"), c);
    place(cmdViewFilter, 10320, 3120, 1440, 345);
    for (QPushButton *b : {cmdViewCats, cmdViewFilter})
        b->setAutoDefault(false);
    mnuFilter = new QAction(QStringLiteral("Filter"), this);
    mnuCategories = new QAction(QStringLiteral("Categories"), this);
    mnuView->insertActions(firstView, {mnuFilter, mnuCategories});
    mnuView->insertSeparator(firstView);
    mnuDeleteSong = mnuEdit->addAction(QStringLiteral("Delete Song"));
    MnuClearAttention = mnuEdit->addAction(QStringLiteral("Clear Attention"));
    mnuPrint = new QMenu(QStringLiteral("&Print"), this);
    menuBar()->insertMenu(mnuBible->menuAction(), mnuPrint);

    // The current entry's categories.
    auto *cats = new RecordsetModel(Data2, this);
    cats->setColumns({QStringLiteral("Cat")});
    DBList1->setModel(cats);

    // The pop-up menu's items.
    EntryListPanel *list = m_entryListPanel;
    connect(list, &EntryListPanel::addToPlanChosen, this, [this] { popAddToPlan_Click(); });
    connect(list, &EntryListPanel::removeFromPlanChosen, this, [this] { popRemoveFromPlan_Click(); });
    connect(list, &EntryListPanel::topSongsChosen, this, [this] { popViewTopSongs_Click(); });
    connect(list, &EntryListPanel::addToFavouritesChosen, this, [this] { popAddToSongBook_Click(); });
    connect(list, &EntryListPanel::removeFromFavouritesChosen, this, [this] { popRemoveFromSongbook_Click(); });
    connect(list, &EntryListPanel::editCategoriesChosen, this, [this] { popEditCategories_Click(); });
    connect(list, &EntryListPanel::editFilterChosen, this, [this] { popEditFilter_Click(); });
    connect(list, &EntryListPanel::copyChosen, this, [this] { popcopyToClipboard_Click(); });
}
