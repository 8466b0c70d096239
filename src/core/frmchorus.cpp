#include "core/frmchorus.h"
#include "platform/dbmessage.h"

#include "bible/biblepanel.h"
#include "live/livepanel.h"
#include "live/noticepanel.h"
#include "library/entrylistpanel.h"
#include "live/displaypanel.h"
#include "core/dialog.h"
#include "core/frmchorus_tabs.h"
#include "core/frmsplash.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "core/updatecheck.h"
#include "library/filterpanel.h"
#include "library/searchpanel.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "projection/projectionhost.h"
#include "projection/screen2.h"
#include "presentation/presentationpanel.h"
#include "settings/mainwindowoptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

FrmChorus::FrmChorus()
{
    setWindowTitle(QStringLiteral("Cantiva"));
    // The dialogs without a parent of their own are its windows.
    WindowManager::setMainWindow(this);
    // Its own controls stay drawn within its one native window when one of
    // its windows gets a native window of its own: otherwise Qt gives
    // each of its direct children (the menu bar, the status bar, the
    // client area, the page made ready before Display) a native window
    // then, at the first Display, which the window manager and the X
    // server map, expose and have repainted before the projection's.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The design font, drawn with an installed face of its metrics.
    setFont(FontFaces::designFont());
    auto *central = new QWidget(this);
    setCentralWidget(central);
    // The window's working height (9120 twips with its frame, menu and
    // status bar) leaves 7920 twips for its controls.
    central->setFixedSize(Twips::toPixelsXRounded(11900), Twips::toPixelsYRounded(7920));

    m_editorPanel = new EditorPanel(this);
    buildTabs();
    buildHeader();
    buildListAndCommands();
    buildMenus();

    Info1 = new DesktopHelper;
    datPrimaryRS = new DataControl(this);
    Data1 = new DataControl(this);
    Data2 = new DataControl(this);
    // The current entry's categories, only listed (their editor writes
    // them itself): read whole, a few rows, at each change of entry.
    Data2->setReadOnly(true);
    datPrimaryRS->setObjectName(QStringLiteral("datPrimaryRS"));
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2->setObjectName(QStringLiteral("Data2"));
    bindEntryControls();
    setUpEntryListPanel();
    InstallScreen2Links();
    InstallOptions(this);

    m_displayPanel->buildStatusBar(this);
    setUpDisplayPanel();
    setUpProjectorPanel();
    setUpLivePanel();
    setUpLiveLinks();
    adjustSize();
    setUpTabsAndActivation();
    setUpBiblePanel();
    setUpSearchPanel();
    setUpPlanPanel();
    setUpReportsPanel();
    setUpEditorPanel();
    setUpFilterPanel();
    setUpPicturesPanel();
    presentationPanel->setUp();
    // The tab strip's focus lists the entries of the tab's kind.
    selectedTabHook = [this] { m_entryListPanel->SelectedTab(); };
    // Minimised while live, the window hands the keyboard to the
    // projection. The window manager takes the projection, a window of this
    // one, down with it: it comes back on the projector first.
    showScreen2Hook = [] {
        step([] {
            if (screen2Loaded())
                WindowManager::keepShown(screen2(), false);
        });
    };
    focusScreen2Hook = [] {
        step([] {
            // Activated before it gets the keyboard: a focus given inside
            // a window that is not active stays there unseen.
            if (screen2Loaded() && screen2()->isVisible())
                WindowManager::keepShown(screen2(), true);
        });
    };

    Inet1 = new UpdateRequest(this);
    connect(Inet1, &UpdateRequest::finished, this, [this](const QString &reply) { Inet1_Finished(reply); });
    // The update check's reminder sits over this window and stores the
    // operator's choice for the notice this window last had.
    DialogHost &reminder = dialogHost();
    reminder.owner = this;
    reminder.reminder = [this] { return help.sReminder; };
    reminder.autoCheckOff = [this] {
        if (mnuAutoCheck)
            mnuAutoCheck->setChecked(false);
    };
    // A database found damaged while it is open is reported once.
    InstallDatabaseDamageMessage();
}

FrmChorus::~FrmChorus()
{
    detachProjectionHost(projectionFace);
    if (dialogHost().owner == this)
        dialogHost() = DialogHost();
    // The search and filter panels go first: the controls they serve still
    // send events and signals while they are destroyed, and the panels'
    // handlers work on the window.
    delete m_searchPanel;
    m_searchPanel = nullptr;
    delete m_filterPanel;
    m_filterPanel = nullptr;
    // The controls are destroyed after this body, when the window is no
    // FrmChorus any more, and they still send events and signals while they
    // go: none may reach the window's handlers. The window's event filters
    // and its connection contexts are its own objects that are no widgets.
    QObjectList helpers;
    for (QObject *c : children())
        if (!c->isWidgetType())
            helpers << c;
    // The editor panel's handlers and event filters, the same.
    if (m_editorPanel)
        helpers << m_editorPanel->findChildren<QObject *>();
    QObjectList objects = findChildren<QObject *>();
    objects << this;
    for (QObject *o : std::as_const(objects)) {
        if (o != this)
            QObject::disconnect(o, nullptr, this, nullptr);
        if (m_editorPanel && o != m_editorPanel)
            QObject::disconnect(o, nullptr, m_editorPanel, nullptr);
        for (QObject *h : std::as_const(helpers))
            o->removeEventFilter(h);
    }
    // The list's handlers go before its controls: none of their signals
    // may reach it while they are destroyed.
    delete m_entryListPanel;
    m_entryListPanel = nullptr;
    delete Info1;
}

void FrmChorus::buildTabs()
{
    QWidget *central = centralWidget();
    SSTab1 = Twips::placed(new QTabWidget(central), 59, 60, 4695, 6855);

    // Songs: the verse panel.
    auto *songs = new QWidget;
    m_editorPanel->buildVersePanel(songs);
    SSTab1->addTab(songs, QStringLiteral("Songs"));

    // Bible.
    BiblePanel::Host host;
    host.entryHeld = [this] { return m_editorPanel->entryHeld(); };
    host.adding = [this] { return m_editorPanel->adding(); };
    // The button's own state: a disabled window around it does not count.
    host.editSwitchedOff = [this] { return m_editorPanel->editSwitchedOff(); };
    host.listPassages = [this] {
        SSTab1->setCurrentIndex(1);
        m_entryListPanel->SelectedTab();
    };
    host.display = [this] { m_displayPanel->cmdDisplay_Click(); };
    m_biblePanel = new BiblePanel(std::move(host));
    SSTab1->addTab(m_biblePanel, QStringLiteral("Bible"));

    // PowerPoint.
    auto *pp = new QWidget;
    setUpPresentationPanel(pp);
    SSTab1->addTab(pp, QStringLiteral("PowerPoint"));

    // Liturgy.
    auto *lit = new QWidget;
    m_editorPanel->buildLiturgy(lit);
    SSTab1->addTab(lit, QStringLiteral("Liturgy"));

    // Message - Alert.
    setUpNoticePanel();
    SSTab1->addTab(m_noticePanel, QStringLiteral("Message - Alert"));
}

void FrmChorus::buildHeader()
{
    QWidget *c = centralWidget();
    m_editorPanel->buildHeader(c);
    presentationPanel->buildShowControls(c);
    m_editorPanel->buildLook(c);
    m_filterPanel = new FilterPanel(this);
    m_filterPanel->buildCategoryFrame(c);
    m_editorPanel->buildHiddenBoxes(c);
}

void FrmChorus::buildListAndCommands()
{
    QWidget *c = centralWidget();
    m_searchPanel = new SearchPanel(this);
    m_searchPanel->buildSearchBox(c);
    m_entryListPanel = new EntryListPanel(this);
    m_entryListPanel->buildGrid(c);

    m_displayPanel = new DisplayPanel(this);
    m_displayPanel->buildDisplayButton(c);
    m_editorPanel->buildCommands(c);
    m_displayPanel->buildIndicators(c);
}

void FrmChorus::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open Database..."));
    mnuSave = mnuFile->addAction(QStringLiteral("&Save Database as..."));
    mnuFile->addSeparator();
    mnuBackup = mnuFile->addAction(QStringLiteral("Backup Database To"));
    mnuBackup->setEnabled(false);
    mnuUpdateDatabase = mnuFile->addAction(QStringLiteral("Update Database From"));
    mnuUpdateDatabase->setEnabled(false);
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuOpen, &QAction::triggered, this, &FrmChorus::mnuOpen_Click);
    connect(mnuSave, &QAction::triggered, this, &FrmChorus::mnuSave_Click);
    connect(mnuFile, &QMenu::aboutToShow, this, &FrmChorus::mnuFile_Click);

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_editorPanel->buildEditItems(mnuEdit);

    mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuHideDesktopIcons = mnuView->addAction(QStringLiteral("Hide Desktop Icons"));
    mnuHideDesktopIcons->setCheckable(true);
    mnuShowTaskBar = mnuView->addAction(QStringLiteral("Show Task Bar (Auto-Hide only)"));
    mnuShowTaskBar->setCheckable(true);
    mnuView->addSeparator();
    // The handlers reverse the check mark themselves: undo the action's own.
    connect(mnuHideDesktopIcons, &QAction::triggered, this, [this] {
        mnuHideDesktopIcons->setChecked(!mnuHideDesktopIcons->isChecked());
        mnuHideDesktopIcons_Click();
    });
    connect(mnuShowTaskBar, &QAction::triggered, this, [this] {
        mnuShowTaskBar->setChecked(!mnuShowTaskBar->isChecked());
        mnuShowTaskBar_Click();
    });

    mnuBible = menuBar()->addMenu(QStringLiteral("Load &Bible"));
    m_biblePanel->addVersionItems(mnuBible);

    buildHelpMenu();
}

void FrmChorus::buildHelpMenu()
{
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("About"));
    mnuContents = mnuHelp->addAction(QStringLiteral("Contents"));
    mnuDisplayCmds = mnuHelp->addAction(QStringLiteral("Display Commands"));
    mnuHelp->addSeparator();
    // The check mark switches the update check at start-up on.
    mnuAutoCheck = mnuHelp->addAction(QStringLiteral("Automatically check for updates"));
    mnuAutoCheck->setCheckable(true);
    mnuAutoCheck->setEnabled(false);
    mnuCheckUpdatesNow = mnuHelp->addAction(QStringLiteral("Check for updates now "));
    mnuCheckUpdatesNow->setEnabled(false);
    mnuHelp->addSeparator();
    mnuHelpOnLine = mnuHelp->addMenu(QStringLiteral("On Line Resources"));
    mnuVisitUserGroup = mnuHelpOnLine->addAction(QStringLiteral("Cantiva Users' Group Web Site"));
    mnuVisitVornhold = mnuHelpOnLine->addAction(QStringLiteral("Cantiva Support Web Pages"));
    mnuHelpResource1 = mnuHelpOnLine->addAction(QStringLiteral("Background Images 1"));
    mnuHelpResource2 = mnuHelpOnLine->addAction(QStringLiteral("Background Images 2"));
    connect(mnuHelpAbout, &QAction::triggered, this, &FrmChorus::mnuHelpAbout_Click);
    connect(mnuContents, &QAction::triggered, this, &FrmChorus::mnuContents_Click);
    connect(mnuDisplayCmds, &QAction::triggered, this, &FrmChorus::mnuDisplayCmds_Click);
    connect(mnuVisitUserGroup, &QAction::triggered, this, &FrmChorus::mnuVisitUserGroup_Click);
    connect(mnuVisitVornhold, &QAction::triggered, this, &FrmChorus::mnuVisitVornhold_Click);
    connect(mnuHelpResource1, &QAction::triggered, this, &FrmChorus::mnuHelpResource1_Click);
    connect(mnuHelpResource2, &QAction::triggered, this, &FrmChorus::mnuHelpResource2_Click);
}

void FrmChorus::setUpBiblePanel()
{
    m_biblePanel->setUp(*m_editorPanel);
    connect(m_biblePanel, &BiblePanel::versePicked, this, [this] { m_editorPanel->SetEdit_Add(); });
    // An entry held for Update or Cancel keeps Add waiting.
    connect(m_biblePanel, &BiblePanel::treeLoaded, this, [this] {
        if (!m_editorPanel->entryHeld())
            m_editorPanel->setAddEnabled(true);
    });
    connect(m_biblePanel, &BiblePanel::pauseTyped, this, [this] { m_livePanel->UnPause(); });
    connect(m_biblePanel, &BiblePanel::bibleTabWanted, this, [this] {
        if (SSTab1->currentIndex() != 1) {
            SSTab1->setCurrentIndex(1);
            QApplication::processEvents();
        }
    });
    connect(m_biblePanel, &BiblePanel::passagesWanted, this, [this] { m_entryListPanel->SelectedTab(); });
}

void FrmChorus::bindEntryControls()
{
    m_editorPanel->bindEntryColumns(datPrimaryRS);
    presentationPanel->bindEntryColumns(datPrimaryRS);
}

void FrmChorus::Live(bool state)
{
    MainWindowLive(*this, state);
}

void FrmChorus::formUnload()
{
    detachProjectionHost(projectionFace);
}

FrmChorus *frmChorus() { return FormInstance<FrmChorus>::get(); }
bool frmChorusLoaded() { return FormInstance<FrmChorus>::loaded(); }
void unloadFrmChorus() { FormInstance<FrmChorus>::unload(); }
