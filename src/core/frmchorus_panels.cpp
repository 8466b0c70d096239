// The main window's panels built and wired: each panel's set-up hands it
// the controls and the calls of the window's other parts it needs.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "core/module1.h"
#include "editor/editorpanel.h"
#include "library/entrylistmodel.h"
#include "library/filterpanel.h"
#include "library/searchpanel.h"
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
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
#include "projection/projectionstate.h"
#include "reports/reportspanel.h"
#include "settings/optionsvalues.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

void FrmChorus::setUpPlanPanel()
{
    PlanPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = TDBGrid1;
    host.showAll = [this] { cmdShowAll_Click(); };
    host.clearSearch = [this] { m_searchPanel->clearSearch(); };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.favouritesNotListed = [this] { entryList.bFavouritesListed = false; };
    host.allowCellUpdate = [this](bool allowed) { entryList.bAllowCellUpdate = allowed; };
    host.discardNextSave = [this] { entryList.bDiscardNextSave = true; };
    host.editRequest = [this](int column, const QVariant &oldValue, int &cancel) {
        TDBGrid1_OnEditRequest(column, oldValue, cancel);
    };
    host.hidePreview = [this] {
        Image1->hide();
        lblTest2->hide();
    };
    host.refreshPreview = [this] { Timer3->start(); };
    host.setCancelUpdate = [this] { m_editorPanel->SetCancel_Update(); };
    host.bibleModel = [this] { return m_biblePanel->bibleModel(); };
    m_planPanel = new PlanPanel(std::move(host), this);
    m_planPanel->buildLabel(centralWidget());

    PlanPanel::Menus menus;
    menus.view = mnuView;
    menus.viewBefore = mnuAttention;
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    menus.addToPlan = popAddToPlan;
    menus.removeFromPlan = popRemoveFromPlan;
    m_planPanel->setUp(centralWidget(), menus);
}

void FrmChorus::setUpReportsPanel()
{
    ReportsPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.doUsesUpdates = [this] { DoTheUsesUpdates(); };
    m_reportsPanel = new ReportsPanel(std::move(host), this);

    ReportsPanel::Menus menus;
    menus.print = mnuPrint;
    menus.edit = mnuEdit;
    menus.view = mnuView;
    menus.viewBefore = mnuNotSung;
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    menus.viewTopSongs = popViewTopSongs;
    m_reportsPanel->setUp(menus);
}

void FrmChorus::setUpPicturesPanel()
{
    PicturesPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = TDBGrid1;
    host.display = cmdDisplay;
    host.passageSet = [this] {
        if (SSTab1->currentIndex() == 1) {
            cmdEdit->setEnabled(false);
            if (bibleState().loaded)
                m_editorPanel->cmdUpdate_Click();
        }
    };
    PicturesPanel::EntryBoxes boxes;
    boxes.picture = cmdPicture;
    boxes.pictureFile = lblPictureFile;
    boxes.foreColour = lblForeColor;
    boxes.backColour = lblBackColor;
    boxes.view = txtView;
    boxes.fontSize = txtFontSize;
    boxes.preview = Picture1;
    boxes.previewPicture = Image1;
    boxes.look = lblTest;
    boxes.region = lblTest2;
    m_picturesPanel = new PicturesPanel(std::move(host), boxes, this);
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
    c.Timer3 = Timer3;
    c.txtTitle = txtTitle;
    c.txtKey = txtKey;
    c.txtCopyright = txtCopyright;
    c.txtBCV = txtBCV;
    c.txtMusic = txtMusic;
    c.txtBCV2 = txtBCV2;
    c.txtAuthor = txtAuthor;
    c.txtFontSize = txtFontSize;
    c.txtSequence = txtSequence;
    c.txtComments = txtComments;
    c.txtScripture = txtScripture;
    c.lstFonts = lstFonts;
    c.cmdFore = cmdFore;
    c.cmdBack = cmdBack;
    c.chkOutline = chkOutline;
    c.Picture1 = Picture1;
    c.Image1 = Image1;
    c.lblTest = lblTest;
    c.lblTest2 = lblTest2;
    c.txtRef = txtRef;
    c.txtBibleEndRef = txtBibleEndRef;
    c.txtFont = txtFont;
    c.txtView = txtView;
    c.txtTitleX = txtTitleX;
    c.lblPictureFile = lblPictureFile;
    c.lblForeColor = lblForeColor;
    c.lblBackColor = lblBackColor;
    c.txtVerse = txtVerse;
    for (std::size_t i = 0; i < c.lblLabels.size(); ++i)
        c.lblLabels[i] = lblLabels[i];
    c.VScroll1 = VScroll1;
    c.txtLiturgy = txtLiturgy;
    c.txtLiturgyCover = txtLiturgyCover;
    c.cmdAdd = cmdAdd;
    c.cmdEdit = cmdEdit;
    c.cmdUpdate = cmdUpdate;
    c.cmdCancel = cmdCancel;
    c.mnuEdit = mnuEdit;
    c.mnuAdd = mnuAdd;
    c.mnuEditSong = mnuEditSong;
    c.mnuUpdate = mnuUpdate;
    c.mnuCancel = mnuCancel;
    c.mnuDeleteSong = mnuDeleteSong;
    c.popcopyToClipboard = popcopyToClipboard;

    EditorPanel::Host host;
    host.greyList = [this](bool grey) {
        TDBGrid1->setEnabled(!grey);
        if (grey) {
            const QColor text(0xB4, 0xB4, 0xB4);
            const QColor back(0xDC, 0xDC, 0xDC);
            QPalette p = TDBGrid1->palette();
            p.setColor(QPalette::Text, text);
            p.setColor(QPalette::Base, back);
            p.setColor(QPalette::Disabled, QPalette::Text, text);
            p.setColor(QPalette::Disabled, QPalette::Base, back);
            TDBGrid1->setPalette(p);
        } else {
            TDBGrid1->setPalette(QPalette());
        }
    };
    host.focusList = [this] { TDBGrid1->setFocus(); };
    host.repaintList = [this] { TDBGrid1->viewport()->update(); };
    host.displayDefault = [this](bool on) { DefaultButton::set(cmdDisplay, on); };
    host.otherCommandsEnabled = [this](bool state) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdPicture, cmdDisplay, cmdShowAll, cmdSongBook})
            if (w)
                w->setEnabled(state);
        if (m_planPanel)
            m_planPanel->setButtonsEnabled(state);
        if (m_searchPanel)
            m_searchPanel->enableSearch(state);
        for (QMenu *m : {mnuFile, mnuView, mnuPrint})
            if (m)
                m->menuAction()->setEnabled(state);
        for (QAction *a : {mnuFilter, mnuAttention, MnuClearAttention})
            if (a)
                a->setEnabled(state);
        if (m_filterPanel)
            m_filterPanel->enableCommands(state);
    };
    host.entryCommandsEnabled = [this](bool on) {
        mnuCategories->setEnabled(on);
        for (QAction *a : {popRemoveFromPlan, popAddToPlan, popAddToSongBook, popRemoveFromSongbook, popEditCategories})
            a->setEnabled(on);
        cmdDisplay->setEnabled(on);
    };
    host.categoriesEnabled = [this](bool on) { mnuCategories->setEnabled(on); };
    host.noEntryCommandsOff = [this] {
        mnuPrint->menuAction()->setEnabled(false);
        if (cmdPicture)
            cmdPicture->setEnabled(false);
        m_filterPanel->setEntryCommandsEnabled(false);
        mnuFilter->setEnabled(false);
    };
    host.live = [this] { return !lblLive->isHidden(); };
    host.listCaption = [this] { return listCaption(); };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.selectedTab = [this] { SelectedTab(); };
    host.showAll = [this] { cmdShowAll_Click(); };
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
    host.takePreviewPending = [this] { return std::exchange(entryList.bPreviewPending, false); };

    m_editorPanel = new EditorPanel(c, std::move(host), this);
    m_editorPanel->loadPowerPointHook = [this] { presentationPanel->addPresentation(); };
    m_editorPanel->setUp();
    connect(presentationPanel, &PresentationPanel::entryEdited, m_editorPanel, &EditorPanel::SetEdit_Add);
}

void FrmChorus::setUpFilterPanel()
{
    // The list's buttons in one row over the list: Show All, Favourites,
    // the filter's Filtered, then the plan's two.
    m_planPanel->placeLabel(4920, 4260, 1620, 420);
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
        step([&] { m_editorPanel->SetCancel_Update(); });
        step([&] { m_editorPanel->SetUpViewPosition(); });
        Timer3->start();
    };
    host.storeHeldEntry = [this] {
        if (cmdUpdate->isEnabled())
            m_editorPanel->cmdUpdate_Click();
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
    host.entryHeld = [this] { return m_editorPanel->entryHeld(); };
    host.focusList = [this] { TDBGrid1->setFocus(); };
    host.listTo = [this](int row) {
        const int col = TDBGrid1->currentIndex().isValid() ? TDBGrid1->currentIndex().column() : 0;
        TDBGrid1->setCurrentIndex(entryListModel->index(row, col));
    };
    host.listPageKeys = [this](int keyCode, int shift) { TDBGrid1_OnPageKeys(keyCode, shift); };
    host.leaveFavourites = [this] { entryList.bFavouritesListed = false; };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.showPlan = [this] { m_planPanel->cmdPlan_Click(); };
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

void FrmChorus::setUpNoticePanel()
{
    NoticePanel::Host host;
    host.live = [this] { return lblLive->isVisible(); };
    host.setLive = [this](bool state) { Live(state); };
    host.setDisplayDefault = [this](bool on) { cmdDisplay->setDefault(on); };
    host.tabShown = [this] { return SSTab1->currentIndex() == 4; };
    host.watchShow = [this](bool on) { presentationPanel->watchShow(on); };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_noticePanel = new NoticePanel(std::move(host));
    connect(m_noticePanel, &NoticePanel::pauseTyped, this, [this] { m_livePanel->UnPause(); });
}

void FrmChorus::setUpProjectorPanel()
{
    ProjectorPanel::Host host;
    host.portStatus = [this] { return StatusBar1Panel[1]; };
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
        if (by != 0 && TDBGrid1 && TDBGrid1->height() > by) {
            const int gridTop = TDBGrid1->y();
            const QList<QWidget *> lamps = m_projectorPanel->lampWidgets();
            for (QWidget *w : centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w != TDBGrid1 && !lamps.contains(w) && w->y() >= frame().y() && w->y() < gridTop
                    && w->x() >= frame().x())
                    w->move(w->x(), w->y() + by);
            }
            TDBGrid1->setGeometry(TDBGrid1->x(), gridTop + by, TDBGrid1->width(), TDBGrid1->height() - by);
        }
        if (!on)
            m_projectorPanel->hideCommsLamp();
    };
}

void FrmChorus::setUpLivePanel()
{
    LivePanel::Host host;
    host.window = this;
    host.live = [this] { return lblLive->isVisible(); };
    host.setLive = [this](bool state) { Live(state); };
    host.activateList = [this] { WindowManager::activate(this, TDBGrid1); };
    host.activateSearch = [this] { WindowManager::activate(this, m_searchPanel->searchBox()); };
    host.showTaskBar = [this] { Info1->showTaskBar(); };
    host.showWindow = [this] {
        show();
        SSTab1->setVisible(true);
        WindowManager::activate(this, TDBGrid1);
    };
    host.currentTab = [this] { return SSTab1->currentIndex(); };
    host.stepPastShownEntry = [this] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        if (planState().planListed && !rs.eof()) {
            txtBCV2->setText(bibleState().endText);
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
        return txtBCV->text() + QStringLiteral(" (") + m_biblePanel->bibleName() + QStringLiteral(")");
    };
    host.markFromShow = [this] { activation.Tag = QStringLiteral("from PP"); };
    m_livePanel = new LivePanel(std::move(host), this);
    optionHooks().pauseHotKey = [this](bool active) { m_livePanel->setPauseHotKeyActive(active); };
    // Pause typed into a text box hands the keys back. The Bible's and the
    // notice's boxes have theirs with their panels' controls.
    auto *pause = new PauseKeyFilter(this, [this] { m_livePanel->UnPause(); });
    const auto slideBoxes = presentationPanel->rangeBoxes();
    pause->watch({txtSequence, txtTitle, slideBoxes[0], slideBoxes[1]});
    for (QWidget *box : txtVerse)
        pause->watch({box});
}
