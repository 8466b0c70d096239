#include "core/frmchorus.h"
#include "editor/previewtitle.h"
#include "platform/dbmessage.h"

#include "bible/biblepanel.h"
#include "live/livepanel.h"
#include "live/noticepanel.h"
#include "library/entrylistpanel.h"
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
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

namespace {

QLabel *labelAt(QWidget *parent, const QString &text, double left, double top,
                double width = 900, double height = 255)
{
    return Twips::placed(new QLabel(text, parent), left, top, width, height);
}

QLineEdit *boxAt(QWidget *parent, double left, double top, double width, double height)
{
    return Twips::placed(new QLineEdit(parent), left, top, width, height);
}

const char *const kVerseLetters[10] = {"C", "1", "2", "3", "4", "5", "6", "7", "E", "B"};

} // namespace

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

    buildTabs();
    buildHeader();
    buildListAndCommands();
    buildMenus();
    buildTimers();

    Info1 = new DesktopHelper;
    datPrimaryRS = new DataControl(this);
    Data1 = new DataControl(this);
    Data2 = new DataControl(this);
    bindEntryControls();
    setUpEntryListPanel();
    InstallScreen2Links();
    InstallOptions(this);

    StatusBar1 = new QStatusBar(this);
    setStatusBar(StatusBar1);
    setUpDisplayAndLive();
    setUpProjectorPanel();
    setUpLivePanel();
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
    // A database found damaged while it is open is reported once.
    InstallDatabaseDamageMessage();
}

FrmChorus::~FrmChorus()
{
    detachProjectionHost(projectionFace);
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
    Picture2_6 = Twips::placed(new QFrame(songs), 60, 60, 4500, 6300);
    for (int i = 0; i < 10; ++i) {
        lblLabels[i] = labelAt(Picture2_6, QString::fromLatin1(kVerseLetters[i]), 60, 60 + i * 1230, 300);
        txtVerse[i] = Twips::placed(new QPlainTextEdit(Picture2_6), 360, 60 + i * 1230, 3800, 1170);
    }
    VScroll1 = Twips::placed(new QScrollBar(Qt::Vertical, Picture2_6), 4220, 0, 255, 6300);
    VScroll1->setRange(0, 76);
    SSTab1->addTab(songs, QStringLiteral("Songs"));

    // Bible.
    BiblePanel::Host host;
    host.entryHeld = [this] { return m_editorPanel->entryHeld(); };
    host.adding = [this] { return m_editorPanel->adding(); };
    // The button's own state: a disabled window around it does not count.
    host.editSwitchedOff = [this] { return cmdEdit->testAttribute(Qt::WA_ForceDisabled); };
    host.listPassages = [this] {
        SSTab1->setCurrentIndex(1);
        m_entryListPanel->SelectedTab();
    };
    host.display = [this] { cmdDisplay_Click(); };
    m_biblePanel = new BiblePanel(std::move(host));
    SSTab1->addTab(m_biblePanel, QStringLiteral("Bible"));

    // PowerPoint.
    auto *pp = new QWidget;
    presentationPanel = new PresentationPanel(*this);
    presentationPanel->buildTab(pp);
    SSTab1->addTab(pp, QStringLiteral("PowerPoint"));

    // Liturgy.
    auto *lit = new QWidget;
    txtLiturgy = Twips::placed(new QPlainTextEdit(lit), 240, 240, 4035, 5895);
    txtLiturgyCover = Twips::placed(new QPlainTextEdit(lit), 240, 240, 4035, 5895);
    txtLiturgyCover->setReadOnly(true);
    txtLiturgyCover->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    txtLiturgyCover->hide();
    SSTab1->addTab(lit, QStringLiteral("Liturgy"));

    // Message - Alert.
    setUpNoticePanel();
    SSTab1->addTab(m_noticePanel, QStringLiteral("Message - Alert"));
}

void FrmChorus::buildHeader()
{
    QWidget *c = centralWidget();
    lblLabels[20] = labelAt(c, QStringLiteral("Title:"), 5100, 120, 420);
    txtTitle = boxAt(c, 5520, 60, 5025, 255);
    lblLabels[23] = labelAt(c, QStringLiteral("Key:"), 10860, 120, 375);
    txtKey = boxAt(c, 11235, 60, 525, 285);
    lblLabels[12] = labelAt(c, QStringLiteral("Copyright:"), 4725, 480, 795);
    txtCopyright = boxAt(c, 5520, 420, 6240, 285);
    txtBCV = boxAt(c, 5520, 420, 2205, 285);
    lblLabels[10] = labelAt(c, QStringLiteral("Music:"), 5025, 900, 495);
    txtMusic = boxAt(c, 5520, 825, 2480, 285);
    txtBCV2 = boxAt(c, 5520, 840, 2205, 285);
    lblLabels[15] = labelAt(c, QStringLiteral("Author:"), 8160, 900, 555);
    txtAuthor = boxAt(c, 8715, 840, 3045, 285);
    txtScripture = Twips::placed(new QPlainTextEdit(c), 8460, 420, 3300, 1140);
    txtScripture->setReadOnly(true);
    // The window opens on the Songs tab, which has no passage boxes.
    txtBCV->hide();
    txtBCV2->hide();
    txtScripture->hide();
    lblLabels[14] = labelAt(c, QStringLiteral("Font:"), 5055, 1320, 465);
    lstFonts = Twips::placed(new QComboBox(c), 5520, 1236, 2055, 315);
    lblLabels[11] = labelAt(c, QStringLiteral("Font Size"), 7620, 1200, 360, 400);
    lblLabels[11]->setWordWrap(true);
    txtFontSize = boxAt(c, 7980, 1260, 420, 285);
    lblLabels[22] = labelAt(c, QStringLiteral("Display Seq:"), 8640, 1177, 660, 400);
    lblLabels[22]->setWordWrap(true);
    txtSequence = boxAt(c, 9300, 1260, 2445, 285);
    lblLabels[13] = labelAt(c, QStringLiteral("Notes:"), 4995, 1680, 525);
    txtComments = boxAt(c, 5520, 1680, 6240, 285);

    presentationPanel->buildShowControls(c);

    FrameDisplay = Twips::placed(new QGroupBox(QStringLiteral("Display Settings"), c), 4920, 2040, 3135, 1455);
    cmdFore = Twips::placed(new QPushButton(QStringLiteral("Text"), FrameDisplay), 120, 240, 735, 315);
    cmdBack = Twips::placed(new QPushButton(QStringLiteral("Back"), FrameDisplay), 120, 600, 735, 315);
    cmdPicture = Twips::placed(new QPushButton(QStringLiteral("Picture"), FrameDisplay), 120, 960, 735, 315);
    chkOutline = Twips::placed(new QCheckBox(QStringLiteral("Outlines"), FrameDisplay), 960, 1140, 1200, 255);
    Picture1 = Twips::placed(new QFrame(FrameDisplay), 960, 240, 2055, 855);
    Picture1->setFrameShape(QFrame::Box);
    Image1 = Twips::placed(new QLabel(Picture1), 0, 0, 2055, 855);
    Image1->setScaledContents(true);
    lblTest = Twips::placed(new QLabel(Picture1), 0, 0, 2055, 855);
    lblTest2 = Twips::placed(new PreviewTitle(Picture1), 0, 0, 2055, 855);
    m_filterPanel = new FilterPanel(this);
    m_filterPanel->buildCategoryFrame(c);

    // Bound values that have no visible box of their own.
    txtRef = new QLineEdit(c);
    txtBibleEndRef = new QLineEdit(c);
    txtFont = new QLineEdit(c);
    txtView = new QLineEdit(c);
    txtTitleX = new QLineEdit(c);
    lblPictureFile = new QLabel(c);
    lblForeColor = new QLabel(c);
    lblBackColor = new QLabel(c);
    for (QWidget *w : std::initializer_list<QWidget *>{txtRef, txtBibleEndRef, txtFont, txtView, txtTitleX,
                                                       lblPictureFile, lblForeColor, lblBackColor})
        w->hide();
}

void FrmChorus::buildListAndCommands()
{
    QWidget *c = centralWidget();
    m_searchPanel = new SearchPanel(this);
    m_searchPanel->buildSearchBox(c);
    m_entryListPanel = new EntryListPanel(this);
    m_entryListPanel->buildGrid(c);

    cmdDisplay = Twips::placed(new QPushButton(QStringLiteral("&Display"), c), 59, 6975, 1455, 435);
    cmdDisplay->setToolTip(QStringLiteral("Send the current item to the display screen."));
    cmdAdd = Twips::placed(new QPushButton(QStringLiteral("Add"), c), 1620, 6975, 735, 435);
    cmdEdit = Twips::placed(new QPushButton(QStringLiteral("Edit"), c), 2400, 6975, 735, 435);
    cmdUpdate = Twips::placed(new QPushButton(QStringLiteral("Update"), c), 3180, 6975, 735, 435);
    cmdCancel = Twips::placed(new QPushButton(QStringLiteral("Cancel"), c), 3960, 6975, 795, 435);
    cmdUpdate->setEnabled(false);
    cmdCancel->setEnabled(false);
    // The LIVE strip spans the tab area below the commands.
    lblLive = labelAt(c, QStringLiteral("LIVE                        LIVE                      LIVE"), 59, 7380, 4695,
                      255);
    lblLive->setAlignment(Qt::AlignCenter);
    lblLive->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblLive->setStyleSheet(QStringLiteral("background: #FFFF00; color: black; font-weight: bold;"));
    lblLive->hide();
    lblHome = labelAt(c, QStringLiteral("HOME PAGE"), 1881, 7380, 1095, 255);
    lblHome->setAlignment(Qt::AlignCenter);
    lblHome->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblHome->setStyleSheet(QStringLiteral("background: #00FFFF; color: black;"));
    lblHome->hide();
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
    mnuAdd = mnuEdit->addAction(QStringLiteral("&Add"));
    mnuEditSong = mnuEdit->addAction(QStringLiteral("&Edit Song"));
    mnuUpdate = mnuEdit->addAction(QStringLiteral("&Update"));
    mnuCancel = mnuEdit->addAction(QStringLiteral("&Cancel"));
    mnuUpdate->setEnabled(false);
    mnuCancel->setEnabled(false);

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
    BiblePanel::EntryBoxes boxes;
    boxes.ref = txtRef;
    boxes.endRef = txtBibleEndRef;
    boxes.first = txtBCV;
    boxes.last = txtBCV2;
    boxes.title = txtTitle;
    boxes.scripture = txtScripture;
    m_biblePanel->setUp(boxes);
    connect(m_biblePanel, &BiblePanel::versePicked, this, [this] { m_editorPanel->SetEdit_Add(); });
    // An entry held for Update or Cancel keeps Add waiting.
    connect(m_biblePanel, &BiblePanel::treeLoaded, this, [this] {
        if (!m_editorPanel->entryHeld())
            cmdAdd->setEnabled(true);
    });
    connect(m_biblePanel, &BiblePanel::pauseTyped, this, [this] { m_livePanel->UnPause(); });
    connect(m_biblePanel, &BiblePanel::passageEndMissing, this, [this] { cmdUpdate->setEnabled(false); });
    connect(m_biblePanel, &BiblePanel::bibleTabWanted, this, [this] {
        if (SSTab1->currentIndex() != 1) {
            SSTab1->setCurrentIndex(1);
            QApplication::processEvents();
        }
    });
    connect(m_biblePanel, &BiblePanel::passagesWanted, this, [this] { m_entryListPanel->SelectedTab(); });
}

void FrmChorus::buildTimers()
{
    auto make = [this](int ms, bool singleShot) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        t->setSingleShot(singleShot);
        return t;
    };
    Timer3 = make(300, true);
}

const QStringList &FrmChorus::requiredEntryColumns()
{
    static const QStringList columns = {
        QStringLiteral("Ref"),        QStringLiteral("Title"),       QStringLiteral("TitleX"),
        QStringLiteral("Chorus"),     QStringLiteral("Verse1"),      QStringLiteral("Verse2"),
        QStringLiteral("Verse3"),     QStringLiteral("Verse4"),      QStringLiteral("Verse5"),
        QStringLiteral("Verse6"),     QStringLiteral("Verse7"),      QStringLiteral("Verse8"),
        QStringLiteral("Bridge"),     QStringLiteral("Author"),      QStringLiteral("Copyright"),
        QStringLiteral("Music"),      QStringLiteral("Key"),         QStringLiteral("Sequence"),
        QStringLiteral("Comments"),   QStringLiteral("Font"),        QStringLiteral("FontSize"),
        QStringLiteral("ForeColor"),  QStringLiteral("BackColor"),   QStringLiteral("Outline"),
        QStringLiteral("View"),       QStringLiteral("picturefile"), QStringLiteral("BibleRef"),
        QStringLiteral("BibleEndRef"), QStringLiteral("PowerPointFile"), QStringLiteral("PPdate"),
        QStringLiteral("StartSlide"), QStringLiteral("EndSlide"),    QStringLiteral("TimedSlides"),
        QStringLiteral("Liturgy"),    QStringLiteral("Songbook"),    QStringLiteral("Category"),
        QStringLiteral("Plus"),       QStringLiteral("Mod"),
    };
    return columns;
}

void FrmChorus::bindEntryControls()
{
    static const char *const verseColumns[10] = {"Chorus", "Verse1", "Verse2", "Verse3", "Verse4",
                                                 "Verse5", "Verse6", "Verse7", "Verse8", "Bridge"};
    for (int i = 0; i < 10; ++i)
        datPrimaryRS->bind(txtVerse[i], QString::fromLatin1(verseColumns[i]));
    const std::pair<QWidget *, const char *> bound[] = {
        {txtTitle, "Title"},        {txtTitleX, "TitleX"},       {txtKey, "Key"},
        {txtCopyright, "Copyright"}, {txtMusic, "Music"},         {txtAuthor, "Author"},
        {txtFontSize, "FontSize"},  {txtSequence, "Sequence"},   {txtComments, "Comments"},
        {txtFont, "Font"},          {txtView, "View"},           {txtRef, "BibleRef"},
        {txtBibleEndRef, "BibleEndRef"}, {lblPictureFile, "picturefile"},
        {lblForeColor, "ForeColor"}, {lblBackColor, "BackColor"}, {chkOutline, "Outline"},
        {txtLiturgy, "Verse1"},
    };
    for (const auto &[control, column] : bound)
        datPrimaryRS->bind(control, QString::fromLatin1(column));
    presentationPanel->bindEntryColumns();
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
