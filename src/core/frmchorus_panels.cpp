// The main window's panels built and wired: each panel's set-up hands it
// the controls and the calls of the window's other parts it needs.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/module1.h"
#include "editor/editorpanel.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/entrylistpanel.h"
#include "library/filterpanel.h"
#include "library/searchpanel.h"
#include "live/displaypanel.h"
#include "live/frmchorus_projectionhost.h"
#include "live/livelinks.h"
#include "live/livepanel.h"
#include "live/noticepanel.h"
#include "live/pausekey.h"
#include "live/projectorpanel.h"
#include "pictures/picturespanel.h"
#include "plan/planpanel.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/defaultbutton.h"
#include "platform/desktophelper.h"
#include "platform/numbertext.h"
#include "platform/paintnow.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
#include "projection/displaypreview.h"
#include "projection/projectionstate.h"
#include "presentation/presentationstate.h"
#include "reports/reportspanel.h"
#include "settings/optionsvalues.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

void FrmChorus::setUpPlanPanel()
{
    PlanPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = m_entryListPanel->grid();
    host.showAll = [this] { m_entryListPanel->cmdShowAll_Click(); };
    host.clearSearch = [this] { m_searchPanel->clearSearch(); };
    host.setListCaption = [this](const QString &caption) { m_entryListPanel->setListCaption(caption); };
    host.favouritesNotListed = [this] { m_entryListPanel->endFavouritesListing(); };
    host.allowCellUpdate = [this](bool allowed) { m_entryListPanel->setAllowCellUpdate(allowed); };
    host.discardNextSave = [this] { m_entryListPanel->discardNextSave(); };
    host.editRequest = [this](int column, const QVariant &oldValue, int &cancel) {
        m_entryListPanel->TDBGrid1_OnEditRequest(column, oldValue, cancel);
    };
    host.hidePreview = [this] { m_editorPanel->hidePreview(); };
    host.refreshPreview = [this] { m_editorPanel->restartPreviewDelay(); };
    host.setCancelUpdate = [this] { m_editorPanel->SetCancel_Update(); };
    host.bibleModel = [this] { return m_biblePanel->bibleModel(); };
    m_planPanel = new PlanPanel(std::move(host), this);
    m_planPanel->buildLabel(centralWidget());

    PlanPanel::Menus menus;
    menus.view = mnuView;
    menus.viewBefore = m_entryListPanel->attentionItem();
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    const EntryListPanel::PopupItems popup = m_entryListPanel->popupItems();
    menus.addToPlan = popup.addToPlan;
    menus.removeFromPlan = popup.removeFromPlan;
    m_planPanel->setUp(centralWidget(), menus);
}

void FrmChorus::setUpReportsPanel()
{
    ReportsPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.setListCaption = [this](const QString &caption) { m_entryListPanel->setListCaption(caption); };
    host.doUsesUpdates = [this] { DoTheUsesUpdates(); };
    m_reportsPanel = new ReportsPanel(std::move(host), this);

    ReportsPanel::Menus menus;
    menus.print = mnuPrint;
    menus.edit = mnuEdit;
    menus.view = mnuView;
    menus.viewBefore = m_entryListPanel->notUsedItem();
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    menus.viewTopSongs = m_entryListPanel->popupItems().viewTopSongs;
    m_reportsPanel->setUp(menus);
}

void FrmChorus::setUpPicturesPanel()
{
    PicturesPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = m_entryListPanel->grid();
    host.display = m_displayPanel->displayButton();
    host.passageSet = [this] {
        if (SSTab1->currentIndex() == 1) {
            m_editorPanel->setEditEnabled(false);
            if (bibleState().loaded)
                m_editorPanel->cmdUpdate_Click();
        }
    };
    m_picturesPanel = new PicturesPanel(std::move(host), *m_editorPanel, this);
    m_picturesPanel->setUp();
}

void FrmChorus::setUpEditorPanel()
{
    EditorPanel::Controls c;
    c.window = this;
    c.SSTab1 = SSTab1;
    c.datPrimaryRS = datPrimaryRS;
    c.biblePanel = m_biblePanel;
    c.presentationPanel = presentationPanel;
    c.filterPanel = m_filterPanel;
    c.mnuEdit = mnuEdit;
    c.mnuDeleteSong = mnuDeleteSong;
    c.popcopyToClipboard = m_entryListPanel->popupItems().copyToClipboard;

    EditorPanel::Host host;
    host.greyList = [this](bool grey) {
        QTableView *grid = m_entryListPanel->grid();
        grid->setEnabled(!grey);
        if (grey) {
            const QColor text(0xB4, 0xB4, 0xB4);
            const QColor back(0xDC, 0xDC, 0xDC);
            QPalette p = grid->palette();
            p.setColor(QPalette::Text, text);
            p.setColor(QPalette::Base, back);
            p.setColor(QPalette::Disabled, QPalette::Text, text);
            p.setColor(QPalette::Disabled, QPalette::Base, back);
            grid->setPalette(p);
        } else {
            grid->setPalette(QPalette());
        }
    };
    host.focusList = [this] { m_entryListPanel->grid()->setFocus(); };
    host.repaintList = [this] { m_entryListPanel->grid()->viewport()->update(); };
    host.displayDefault = [this](bool on) { m_displayPanel->setDisplayDefault(on); };
    host.otherCommandsEnabled = [this](bool state) {
        m_editorPanel->setPictureEnabled(state);
        m_displayPanel->setDisplayEnabled(state);
        if (m_entryListPanel)
            m_entryListPanel->enableListModes(state);
        if (m_planPanel)
            m_planPanel->setButtonsEnabled(state);
        if (m_searchPanel)
            m_searchPanel->enableSearch(state);
        for (QMenu *m : {mnuFile, mnuView, mnuPrint})
            if (m)
                m->menuAction()->setEnabled(state);
        for (QAction *a : {mnuFilter, MnuClearAttention})
            if (a)
                a->setEnabled(state);
        if (m_filterPanel)
            m_filterPanel->enableCommands(state);
    };
    host.entryCommandsEnabled = [this](bool on) {
        mnuCategories->setEnabled(on);
        m_entryListPanel->enableEntryItems(on);
        m_displayPanel->setDisplayEnabled(on);
    };
    host.categoriesEnabled = [this](bool on) { mnuCategories->setEnabled(on); };
    host.noEntryCommandsOff = [this] {
        mnuPrint->menuAction()->setEnabled(false);
        m_editorPanel->setPictureEnabled(false);
        m_filterPanel->setEntryCommandsEnabled(false);
        mnuFilter->setEnabled(false);
    };
    host.live = [this] { return m_displayPanel->liveSet(); };
    host.listCaption = [this] { return m_entryListPanel->listCaption(); };
    host.setListCaption = [this](const QString &caption) { m_entryListPanel->setListCaption(caption); };
    host.selectedTab = [this] { m_entryListPanel->SelectedTab(); };
    host.showAll = [this] { m_entryListPanel->cmdShowAll_Click(); };
    host.planRowsDeleted = [this](bool planShown, bool plannedDeleted) {
        if (planShown) {
            step([&] { datPrimaryRS->recordset().moveLast(); });
            m_planPanel->renumberAfterDeletion(true);
        } else if (plannedDeleted) {
            m_planPanel->cmdPlan_Click();
            m_planPanel->renumberAfterDeletion(false);
        }
    };
    host.leaveLive = [this] { Live(false); };
    host.setCategoriesTip = [this](const QString &tip) { m_filterPanel->setCategoriesTip(tip); };
    host.takePreviewPending = [this] {
        const bool pending = m_entryListPanel->previewPending();
        m_entryListPanel->setPreviewPending(false);
        return pending;
    };
    host.markPreviewPending = [this] { m_entryListPanel->setPreviewPending(true); };

    m_editorPanel->loadPowerPointHook = [this] { presentationPanel->addPresentation(); };
    m_editorPanel->setUp(c, std::move(host));
    connect(presentationPanel, &PresentationPanel::entryEdited, m_editorPanel, &EditorPanel::SetEdit_Add);
}

void FrmChorus::setUpFilterPanel()
{
    // The list's buttons in one row over the list: Show All and Favourites
    // (placed by the list), the filter's Filtered, then the plan's two.
    m_planPanel->placeLabel(4920, 4260, 1620, 420);

    FilterPanel::Host host;
    host.focusList = [this] { m_entryListPanel->grid()->setFocus(); };
    host.leaveLive = [this] {
        Live(false);
        presentationPanel->watchShow(false);
    };
    host.clearSearch = [this] {
        m_searchPanel->clearSearch();
        m_searchPanel->stopSearchDelay();
    };
    host.leaveFavourites = [this] { m_entryListPanel->endFavouritesListing(); };
    host.setListCaption = [this](const QString &caption) { m_entryListPanel->setListCaption(caption); };
    host.categoriesStored = [this] {
        step([&] { m_editorPanel->SetCancel_Update(); });
        step([&] { m_editorPanel->SetUpViewPosition(); });
        m_editorPanel->restartPreviewDelay();
    };
    host.storeHeldEntry = [this] {
        if (m_editorPanel->updateOffered())
            m_editorPanel->cmdUpdate_Click();
    };
    FilterPanel::Links links;
    links.entries = datPrimaryRS;
    links.categories = Data2;
    links.editMenu = mnuEdit;
    links.viewFilter = mnuFilter;
    links.popupFilter = m_entryListPanel->popupItems().editFilter;
    links.viewCategories = mnuCategories;
    links.popupCategories = m_entryListPanel->popupItems().editCategories;
    m_filterPanel->setUp(std::move(host), links);
}

void FrmChorus::setUpSearchPanel()
{
    SearchPanel::Host host;
    host.entryHeld = [this] { return m_editorPanel->entryHeld(); };
    host.focusList = [this] { m_entryListPanel->grid()->setFocus(); };
    host.listTo = [this](int row) {
        QTableView *grid = m_entryListPanel->grid();
        const int col = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        grid->setCurrentIndex(m_entryListPanel->model()->index(row, col));
    };
    host.listPageKeys = [this](int keyCode, int shift) { m_entryListPanel->TDBGrid1_OnPageKeys(keyCode, shift); };
    host.leaveFavourites = [this] { m_entryListPanel->endFavouritesListing(); };
    host.setListCaption = [this](const QString &caption) { m_entryListPanel->setListCaption(caption); };
    host.showPlan = [this] { m_planPanel->cmdPlan_Click(); };
    host.showAll = [this] { m_entryListPanel->cmdShowAll_Click(); };
    host.showAttention = [this] { m_entryListPanel->mnuAttention_Click(); };
    host.leaveLive = [this] { Live(false); };
    host.stopShowWatch = [this] { presentationPanel->watchShow(false); };
    host.bibleVerse = [this] { m_biblePanel->DoBibleVerse(); };
    host.displayDefault = [this] { m_displayPanel->setDisplayDefault(); };
    host.markFound = [this](const QString &text, bool &highlighted) { m_editorPanel->markFound(text, highlighted); };
    host.entryTitle = [this] { return m_editorPanel->shownEntry().title; };
    host.paintNow = [this] { PaintNow::changes(this); };
    SearchPanel::Links links;
    links.entries = datPrimaryRS;
    links.editMenu = mnuEdit;
    links.clearAttention = MnuClearAttention;
    const EntryListPanel::PopupItems popup = m_entryListPanel->popupItems();
    links.popupAddFavourite = popup.addToFavourites;
    links.popupRemoveFavourite = popup.removeFromFavourites;
    links.popupCancel = popup.cancel;
    m_searchPanel->setUp(std::move(host), links);
}

void FrmChorus::setUpNoticePanel()
{
    NoticePanel::Host host;
    host.live = [this] { return m_displayPanel->liveSeen(); };
    host.setLive = [this](bool state) { Live(state); };
    host.setDisplayDefault = [this](bool on) { m_displayPanel->displayButton()->setDefault(on); };
    host.tabShown = [this] { return SSTab1->currentIndex() == 4; };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_noticePanel = new NoticePanel(std::move(host));
    connect(m_noticePanel, &NoticePanel::pauseTyped, this, [this] { m_livePanel->UnPause(); });
}

void FrmChorus::setUpProjectorPanel()
{
    ProjectorPanel::Host host;
    host.portStatus = [this] { return m_displayPanel->statusPanel(1); };
    m_projectorPanel = new ProjectorPanel(std::move(host), centralWidget(), this);
    // O.K. of the options: the commands parsed, the lamps, the port timer and
    // the ports opened or closed.
    optionHooks().projector = [this](const OptionValues &v) { m_projectorPanel->applyOptions(v); };
    optionHooks().choosePort = [this](int port) { m_projectorPanel->ChooseFirstPort(port); };
    optionHooks().projectorSwitch = [this](bool on) {
        // The lamps' row lies where the search frame stands without them:
        // the frame, and with it the list's buttons and heading, move down
        // and the list gives up the height. A clear gap under the lamps
        // keeps the frame's "Search" from reading as the Comms lamp's
        // caption.
        const auto frame = [this] { return m_searchPanel->searchFrameGeometry(); };
        const int by = Twips::toPixelsYRounded(on ? 4110 : 3580) - frame().y();
        QTableView *grid = m_entryListPanel->grid();
        if (by != 0 && grid && grid->height() > by) {
            const int gridTop = grid->y();
            const QList<QWidget *> lamps = m_projectorPanel->lampWidgets();
            for (QWidget *w : centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w != grid && !lamps.contains(w) && w->y() >= frame().y() && w->y() < gridTop
                    && w->x() >= frame().x())
                    w->move(w->x(), w->y() + by);
            }
            grid->setGeometry(grid->x(), gridTop + by, grid->width(), grid->height() - by);
        }
        if (!on)
            m_projectorPanel->hideCommsLamp();
    };
}

void FrmChorus::setUpLivePanel()
{
    LivePanel::Host host;
    host.window = this;
    host.live = [this] { return m_displayPanel->liveSeen(); };
    host.setLive = [this](bool state) { Live(state); };
    host.activateList = [this] { WindowManager::activate(this, m_entryListPanel->grid()); };
    host.activateSearch = [this] { WindowManager::activate(this, m_searchPanel->searchBox()); };
    host.showTaskBar = [this] { Info1->showTaskBar(); };
    host.showWindow = [this] {
        show();
        SSTab1->setVisible(true);
        WindowManager::activate(this, m_entryListPanel->grid());
    };
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.stepPastShownEntry = [this] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed && !rs.eof()) {
            m_editorPanel->setPassageEndText(bibleState().endText);
            rs.moveNext();
            if (rs.eof()) {
                datPrimaryRS->refresh();
                rs.moveLast();
            }
        }
    };
    host.rememberShownEntry = [this] {
        const jet::Recordset &rs = datPrimaryRS->recordset();
        if (rs.hasCurrent())
            projectionState().shownRef = rs.value(QStringLiteral("Ref")).toInt();
    };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.resetShowControls = [this] {
        if (SSTab1->currentIndex() == 2 && !planState().planListed)
            presentationPanel->enableShowControls(false, true);
    };
    host.setCancelUpdate = [this] { m_editorPanel->SetCancel_Update(); };
    host.removeNotice = [this] { m_noticePanel->cmdRemove_Click(); };
    host.forceF2On = [this] { m_projectorPanel->ForceF2On(); };
    host.passageCaption = [this] {
        return m_editorPanel->passageBoxes().text + QStringLiteral(" (") + m_biblePanel->bibleName()
               + QStringLiteral(")");
    };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_livePanel = new LivePanel(std::move(host), this);
    optionHooks().pauseHotKey = [this](bool active) { m_livePanel->setPauseHotKeyActive(active); };
    // Pause typed into a text box hands the keys back. The Bible's and the
    // notice's boxes have theirs with their panels' controls.
    auto *pause = new PauseKeyFilter(this, [this] { m_livePanel->UnPause(); });
    const auto slideBoxes = presentationPanel->rangeBoxes();
    m_editorPanel->watchPauseKey(pause);
    pause->watch({slideBoxes[0], slideBoxes[1]});
}

void FrmChorus::setUpEntryListPanel()
{
    EntryListPanel::Host host;
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.tabsSelectable = [this] { return SSTab1->isTabEnabled(3); };
    host.setHelpContext = [this](int id) { help.HelpContextID = id; };
    host.live = [this](bool state) { Live(state); };
    host.clearSearch = [this] { m_searchPanel->clearSearch(); };
    host.stopSearchDelay = [this] { m_searchPanel->stopSearchDelay(); };
    host.runSearchChangedInactive = [this] { m_searchPanel->runSearchChangedInactive(); };
    host.typeToSearch = [this](int charCode) { m_searchPanel->typeToSearch(charCode); };
    host.findText = [this] { m_searchPanel->FindText(); };
    host.searchMarked = [this] { return m_searchPanel->searchMarked(); };
    host.bibleVerse = [this] { m_biblePanel->DoBibleVerse(); };
    host.offerClearAttention = [this] { MnuClearAttention->setEnabled(true); };
    host.refreshCategories = [this] { m_filterPanel->refreshCategories(); };
    host.entryHeld = [this] { return m_editorPanel->entryHeld(); };
    host.adding = [this] { return m_editorPanel->adding(); };
    host.editing = [this] { return m_editorPanel->editing(); };
    host.browseChangeHeld = [this] { return m_editorPanel->browseChange(); };
    host.browseBoxes = [this] { return m_editorPanel->browseBoxes(); };
    host.setCancelUpdate = [this] { m_editorPanel->SetCancel_Update(); };
    host.closeUpdateCancel = [this] { m_editorPanel->setUpdateCancelEnabled(false); };
    host.rowEntered = [this] {
        mnuDeleteSong->setEnabled(true);
        m_editorPanel->setAddItemEnabled(true);
        m_editorPanel->SetOtherButtons(true);
        m_editorPanel->endEdit();
    };
    host.noRowEntered = [this] { m_filterPanel->setCategoryEditEnabled(false); };
    host.stopPreview = [this] { m_editorPanel->stopPreviewDelay(); };
    host.startPreview = [this] { m_editorPanel->restartPreviewDelay(); };
    host.setUpViewPosition = [this] { m_editorPanel->SetUpViewPosition(); };
    host.settlePassageRefs = [this] { m_editorPanel->settlePassageRefs(); };
    host.showDefaultLook = [this] { m_editorPanel->showDefaultLook(); };
    host.clearReference = [this] { m_biblePanel->clearReference(); };
    host.showEntryFont = [this](bool current) { m_editorPanel->showEntryFont(current); };
    host.enableListCommands = [this](bool empty, bool current) {
        m_filterPanel->setEntryCommandsEnabled(!empty);
        m_filterPanel->setCategoriesTip(empty ? QStringLiteral("You must have an item listed first.") : QString());
        mnuPrint->menuAction()->setEnabled(!empty);
        mnuFilter->setEnabled(!empty);
        m_editorPanel->enableListCommands(empty, current);
    };
    host.showPreviewLook = [this](bool current) { m_editorPanel->showPreviewLook(current); };
    // The entry's categories, its passage's ends and what its tab shows of
    // it.
    host.showEntryDetails = [this](bool current) {
        jet::Recordset &rs = datPrimaryRS->recordset();
        step([&] {
            if (current && !rs.value(QStringLiteral("Ref")).isNull())
                m_filterPanel->showEntryCategories(rs.value(QStringLiteral("Ref")));
        });
        step([&] { m_biblePanel->showEntryPassage([&] { return rs.value(QStringLiteral("BibleEndRef")).toInt(); }); });
        step([&] { m_editorPanel->BibleSong(); });
        step([&] { m_editorPanel->showEntryOnTab(); });
    };
    host.enableEntryCommands = [this](bool empty, bool current) { m_editorPanel->enableEntryCommands(empty, current); };
    host.setPreviewEnabled = [this](bool on) { presentationPanel->setPreviewEnabled(on); };
    host.showPresentationFile = [this](const QString &file) {
        presentationPanel->setFileTitle(EntryList::presentationTitle(file));
        if (!presentationState().noPowerPoint)
            presentationPanel->LoadImages(ProgramPath(QStringLiteral("PowerPoint/") + file));
    };
    host.showRowPresentation = [this] { presentationPanel->showRowPresentation(); };
    host.powerPointView = [this] { presentationPanel->DoPowerPointView(); };

    EntryListPanel::Controls controls;
    controls.data = datPrimaryRS;
    QWidget *c = centralWidget();
    QAction *firstView = mnuView->actions().value(0);
    m_entryListPanel->setUp(std::move(host), controls, c, mnuView, firstView);

    // The filter panel's Edit Categories and View Filter follow the list's
    // buttons; the entry commands' menu items after the list's own.
    m_filterPanel->buildViewButtons(c);
    mnuFilter = new QAction(QStringLiteral("Filter"), this);
    mnuCategories = new QAction(QStringLiteral("Categories"), this);
    mnuView->insertActions(firstView, {mnuFilter, mnuCategories});
    mnuView->insertSeparator(firstView);
    mnuDeleteSong = mnuEdit->addAction(QStringLiteral("Delete Song"));
    MnuClearAttention = mnuEdit->addAction(QStringLiteral("Clear Attention"));
    mnuPrint = new QMenu(QStringLiteral("&Print"), this);
    menuBar()->insertMenu(mnuBible->menuAction(), mnuPrint);
}

void FrmChorus::setUpPresentationPanel(QWidget *page)
{
    PresentationPanel::Host host;
    host.window = this;
    host.showTaskBar = [this] { Info1->showTaskBar(); };
    host.hideTaskBar = [this] { Info1->hideTaskBar(); };
    host.setLive = [this](bool state) { Live(state); };
    host.showHome = [this](bool on) { m_displayPanel->setHomePageShown(on); };
    host.entryTitle = [this] { return m_editorPanel->shownEntry().title; };
    host.entryCommandsOff = [this] {
        m_editorPanel->setEditEnabled(false);
        m_editorPanel->setAddEnabled(false);
    };
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.focusSearch = [this] { m_searchPanel->focusSearch(); };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    host.notify = [this] { m_noticePanel->cmdNotify_Click(); };
    host.removeNotice = [this] { m_noticePanel->cmdRemove_Click(); };
    host.adding = [this] { return m_editorPanel->adding(); };
    host.updateOffered = [this] { return m_editorPanel->updateOffered(); };
    host.abandonAdd = [this] { m_editorPanel->abandonAdd(); };
    host.titleX = [this](QString &title) { return m_editorPanel->doTitleX(title); };
    presentationPanel = new PresentationPanel(std::move(host));
    presentationPanel->buildTab(page);
}

void FrmChorus::setUpDisplayPanel()
{
    DisplayPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.holdPreview = [this] { return m_editorPanel->holdPreview(); };
    host.letGoPreview = [editor = QPointer<EditorPanel>(m_editorPanel)](bool waited) {
        if (editor)
            editor->letGoPreview(waited);
    };
    host.pastLastRow = [this] { return m_entryListPanel->gridPastLastRow(); };
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.hideTabs = [this] { SSTab1->hide(); };
    host.sequence = [this] { return m_editorPanel->shownEntry().sequence; };
    host.outline = [this] { return m_editorPanel->shownEntry().outline; };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.stopSearchDelay = [this] { m_searchPanel->stopSearchDelay(); };
    host.passageShown = [this] {
        const double first = NumberText::leadingNumber(m_editorPanel->passageBoxes().ref);
        step([&] {
            const int node = int(NumberText::roundHalfEven(first));
            if (m_biblePanel->bibleModel()->tree().contains(node))
                m_biblePanel->setCurrentNode(node);
        });
        m_biblePanel->setLastNode(int(NumberText::roundHalfEven(first)));
        bibleState().endText = m_editorPanel->passageBoxes().endText;
    };
    projectionFace = makeProjectionHost(*this);
    m_displayPanel->setUp(std::move(host), *projectionFace);
    // A key typed into the search box (a quick find moves the list) starts
    // the preview's rest again, as every move of the list does, and a
    // longer one while the box holds text.
    connect(m_searchPanel, &SearchPanel::searchEdited, m_displayPanel->preview(), &DisplayPreview::searchEdited);
}

void FrmChorus::setUpLiveLinks()
{
    // What the projection, the small monitor and the slide show press of the
    // live panels; once a panel has gone with the window, nothing.
    LiveLinks::Hooks &links = LiveLinks::hooks();
    const QPointer<LivePanel> live = m_livePanel;
    const QPointer<NoticePanel> notice = m_noticePanel;
    const QPointer<ProjectorPanel> projector = m_projectorPanel;
    links.setNextPrevHotKeys = [live](bool active) {
        if (live)
            live->setNextPrevHotKeys(active);
    };
    links.setEscHotKey = [live](bool active) {
        if (live)
            live->setEscHotKey(active);
    };
    links.pressRemove = [notice] {
        if (notice)
            notice->cmdRemove_Click();
    };
    links.forceF2On = [projector] {
        if (projector)
            projector->ForceF2On();
    };
}
