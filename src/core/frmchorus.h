#pragma once
// The main window: the entry kinds' tabs on the left, the current entry's
// header, the search box and the entry list on the right, the commands
// below. Its controls keep the names the rest of the program uses.
#include "core/shutdownsettings.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class BiblePanel;
class CommPort;
class GlobalHotKey;
class PresentationPanel;
class EntryListPanel;
class DataControl;
class DesktopHelper;
class DisplayPreview;
class ProjectionHost;
class KeysAtDisplay;
class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeView;
class UpdateRequest;

class FrmChorus : public QMainWindow
{
    Q_OBJECT
public:
    FrmChorus();
    ~FrmChorus() override;

    // The load sequence and the unload (shutdown) of the window.
    void formLoad();
    void formUnload();

    // Connects to the entry database named by gDatabasePath.
    bool dbConnect();
    // After a failed connection: asks the operator for another database.
    // False when the operator chose to end the program.
    bool databaseCheckLoop();
    // How the operator picks another database file (tests replace it).
    static std::function<QString()> chooseDatabaseFile;
    // "Cantiva Generated Number: " and the start-up stage.
    static QString generatedNumber();
    // The columns of Chorus this version reads; a database without one of
    // them is of another version.
    static const QStringList &requiredEntryColumns();

    // --- Database file, shutdown, update check, Help and desktop menus ---
    // (core/frmchorus_database.cpp, core/frmchorus_shutdown.cpp,
    // core/frmchorus_help.cpp)
    // File, Open Database and File, Save Database as; opening the File
    // menu; copying the text regions into another database file.
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuFile_Click();
    void GetViews(const QString &sDest);
    // How the operator names a database to open or to save as (tests
    // replace it); an empty name is a cancel.
    static std::function<QString(bool save, const QString &folder)> chooseDatabaseName;
    // Writes the usage register (the uses queued while entries are shown).
    void DoTheUsesUpdates();
    // The shutdown sequence; runs once, whatever closes the window.
    void Form_QueryUnload();
    // The update check: starts the request and returns at once; the reply
    // is handled by Inet1_Finished, which returns whether a version text
    // came.
    void CheckForUpdates();
    bool Inet1_Finished(const QString &reply);
    UpdateRequest *Inet1 = nullptr;
    // State of Help and of the update check (core/frmchorus_help.cpp).
    struct HelpState {
        // The outcome of the last check: "Upgrade", "Update", "No Connection".
        QString sReminder;
        // The help topic of the part of the window last entered (set by the
        // list, the grid and the tabs).
        int HelpContextID = 0;
    };
    HelpState help;
    // Help, the maker's web pages and the desktop items.
    void mnuHelpAbout_Click();
    void mnuContents_Click();
    void mnuDisplayCmds_Click();
    void OpenWebPage(const QString &sURL);
    void mnuVisitUserGroup_Click();
    void mnuVisitVornhold_Click();
    void mnuHelpResource1_Click();
    void mnuHelpResource2_Click();
    void mnuHideDesktopIcons_Click();
    void mnuShowTaskBar_Click();
    // The help file in the program folder (cantiva.html, any letter case).
    static QString helpFile();

    // The Bible tab (bible/biblepanel.cpp, bible/biblepanel_passage.cpp).
    BiblePanel *biblePanel() const { return m_biblePanel; }
    // Whether the last run of the load sequence got an open database; when
    // false the operator chose to quit.
    bool loadSucceeded() const { return m_loadSucceeded; }
    // The start-up screen check: the primary screen's height in pixels
    // (tests set it; 0 means the real screen).
    static inline int testPrimaryHeightPixels = 0;

    // --- Tabs (SSTab1): built in core/frmchorus.cpp (buildTabs), switched in
    //     core/frmchorus_tabs.cpp and core/maintabs.cpp ---
    QTabWidget *SSTab1 = nullptr;

    // Songs: the verse panel (editor/frmchorus_editor.cpp,
    // editor/frmchorus_preview.cpp).
    QFrame *Picture2_6 = nullptr;
    std::array<QPlainTextEdit *, 10> txtVerse{};
    std::array<QLabel *, 24> lblLabels{};
    QScrollBar *VScroll1 = nullptr;

    // PowerPoint, and the slide show's controls in the entry header: the
    // presentation panel (presentation/presentationpanel.h).
    PresentationPanel *presentationPanel = nullptr;

    // Liturgy (editor/frmchorus_editor.cpp).
    QPlainTextEdit *txtLiturgy = nullptr, *txtLiturgyCover = nullptr;

    // Message - Alert (live/frmchorus_notice.cpp).
    std::array<QPlainTextEdit *, 2> txtMessage{};
    std::array<QLabel *, 2> lblMessage{};
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *txtSeconds = nullptr, *txtMessageFontSize = nullptr;
    QPushButton *cmdNotify = nullptr, *cmdRemove = nullptr, *cmdMessageBack = nullptr, *cmdMessageFore = nullptr;
    QGroupBox *FrameMessage = nullptr, *Frame2 = nullptr;
    QComboBox *lstMessageFonts = nullptr;
    QRadioButton *OptBottom = nullptr, *optTop = nullptr;

    // --- Entry header: built in core/frmchorus.cpp (buildHeader, and
    //     bindEntryControls binds the boxes to the entry's columns); read and
    //     written by library/frmchorus_record.cpp and editor/frmchorus_editor.cpp ---
    QLineEdit *txtTitle = nullptr, *txtKey = nullptr, *txtCopyright = nullptr, *txtBCV = nullptr, *txtMusic = nullptr,
              *txtBCV2 = nullptr, *txtAuthor = nullptr, *txtFontSize = nullptr, *txtSequence = nullptr,
              *txtComments = nullptr;
    QPlainTextEdit *txtScripture = nullptr;
    QComboBox *lstFonts = nullptr;
    // The entry's look (editor/frmchorus_look.cpp, pictures/frmchorus_pictures.cpp).
    QGroupBox *FrameDisplay = nullptr;
    QPushButton *cmdFore = nullptr, *cmdBack = nullptr, *cmdPicture = nullptr;
    QCheckBox *chkOutline = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Image1 = nullptr, *lblTest = nullptr, *lblTest2 = nullptr;
    // The entry's categories (library/frmchorus_filter.cpp).
    QGroupBox *frameCat = nullptr;
    QListView *DBList1 = nullptr;

    // Bound boxes that are not shown.
    QLineEdit *txtRef = nullptr, *txtBibleEndRef = nullptr, *txtFont = nullptr, *txtView = nullptr,
              *txtTitleX = nullptr;
    QLabel *lblPictureFile = nullptr, *lblForeColor = nullptr, *lblBackColor = nullptr;

    // --- List, search and commands: built in core/frmchorus.cpp
    //     (buildListAndCommands, buildTimers, buildMenus, buildHelpMenu) ---
    // The search box (library/frmchorus_search.cpp), the plan label (plan/frmchorus_plan.cpp),
    // Display and LIVE (live/frmchorus_display.cpp), Add, Edit, Update and
    // Cancel (editor/frmchorus_editor.cpp), the projector function keys'
    // labels (live/projectorports.cpp).
    QGroupBox *FrameSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkSongBook = nullptr;
    QLabel *lblPlan = nullptr, *lblLive = nullptr;
    QPushButton *cmdDisplay = nullptr, *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdUpdate = nullptr, *cmdCancel = nullptr;
    QLabel *lblFuncsF2 = nullptr, *lblFuncsF3 = nullptr, *lblFuncsF4 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // Data controls (core/frmchorus_connect.cpp): the entries, all
    // categories, the current entry's categories.
    DataControl *datPrimaryRS = nullptr, *Data1 = nullptr, *Data2 = nullptr;

    // The desktop helper control (icons and task bar).
    DesktopHelper *Info1 = nullptr;

    // Timers: 1 the search delay (library/frmchorus_search.cpp), 2 the plan
    // renumbering (plan/frmchorus_plan.cpp), 3 the preview
    // (editor/frmchorus_preview.cpp), 4 the projector port
    // (live/projectorports.cpp); the slide show's are the presentation
    // panel's.
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr;

    // Menus: File, Edit, View, Bible and Help, their items, then the
    // Help menu's on-line items.
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuBible = nullptr, *mnuHelp = nullptr;
    QAction *mnuOpen = nullptr, *mnuSave = nullptr, *mnuExit = nullptr, *mnuAdd = nullptr, *mnuEditSong = nullptr,
            *mnuUpdate = nullptr, *mnuCancel = nullptr, *mnuHideDesktopIcons = nullptr, *mnuShowTaskBar = nullptr,
            *mnuAutoCheck = nullptr, *mnuHelpAbout = nullptr, *mnuBackup = nullptr, *mnuUpdateDatabase = nullptr,
            *mnuContents = nullptr, *mnuDisplayCmds = nullptr, *mnuCheckUpdatesNow = nullptr;
    QMenu *mnuHelpOnLine = nullptr;
    QAction *mnuVisitUserGroup = nullptr, *mnuVisitVornhold = nullptr, *mnuHelpResource1 = nullptr,
            *mnuHelpResource2 = nullptr;

    // --- Entry list: the list panel (library/entrylistpanel.h) ---
    EntryListPanel *entryListPanel() const { return m_entryListPanel; }
    // The entry commands that sit by the list: Edit Categories and View
    // Filter (library/frmchorus_filter.cpp), the Print menu
    // (reports/frmchorus_reports.cpp), the View menu's Filter and
    // Categories, and the Edit menu's Delete Song and Clear Attention.
    QPushButton *cmdViewCats = nullptr, *cmdViewFilter = nullptr;
    QMenu *mnuPrint = nullptr;
    QAction *mnuFilter = nullptr, *mnuCategories = nullptr, *mnuDeleteSong = nullptr, *MnuClearAttention = nullptr;
    // What the window shows of a new current entry, in the steps the
    // list's record change asks for (library/frmchorus_record.cpp): a new
    // entry's default look, the entry's font, the commands by the list's
    // content, the preview's colours and picture, the categories, passage
    // and tab, and the commands by the tab and what the program has.
    void showDefaultLook();
    void showEntryFont(bool current);
    void enableListCommands(bool empty, bool current);
    void showPreviewLook(bool current);
    void showEntryDetails(bool current);
    void enableEntryCommands(bool empty, bool current);

    // What the list calls of the editor, the Bible, the search, the live
    // switch and the slide shows: the parts the list needs so far.
    void SetCancel_Update();
    void DoEnable();
    void DoNotEnable();
    void SetOtherButtons(bool state);
    void SetUpViewPosition();
    void BibleSong();
    void FindText();
    void Live(bool state);
    void DoBibleVerse();

    // --- Tabs and activation (core/frmchorus_tabs.cpp, core/frmchorus_activate.cpp) ---
    struct ActivationState {
        // "from PP" marks the activation that follows a slide show or a notice.
        QString Tag;
        // The window's own active flag, set and cleared with gMainWindowActive
        // by activation and deactivation only.
        bool bActive = false;
    };
    ActivationState activation;

    // Operations of other parts of the window that the tabs and activation
    // call. selectedTabHook is SelectedTab; showScreen2Hook and focusScreen2Hook show the projection
    // window and give it the keyboard. Unconnected ones do nothing.
    std::function<void()> selectedTabHook;
    std::function<void()> showScreen2Hook;
    std::function<void()> focusScreen2Hook;

    // The tab-change handler (after SSTab1's tab has changed), the tab
    // strip's focus handler and its hint handler.
    void SSTab1_Click();
    void SSTab1_GotFocus();
    void SSTab1_SetTabToolTip();
    // The window's activation, deactivation and resize handlers.
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    // Connects the handlers above to the tab control and the window.
    void setUpTabsAndActivation();

    // --- Search and favourites (library/frmchorus_search.cpp, library/frmchorus_favourites.cpp) ---
    // The search box's Clear button and the Edit menu's favourite commands.
    QPushButton *cmdClear = nullptr;
    QAction *mnuAddToSongBook = nullptr;
    QAction *mnuRemoveFromSongBook = nullptr;
    struct SearchState {
        // The text of the last delayed search, every "'" doubled.
        QString sSearchText;
        // The search box's text changed while the window was not yet
        // active (keys typed right after start-up can come before the
        // activation): runSearchChangedInactive() runs that change.
        bool bSearchChangedInactive = false;
    };
    SearchState search;
    // Show Plan, as an Esc typed in the grid presses it in plan mode;
    // unconnected it does nothing.
    std::function<void()> planListHook;

    // Runs a change of the search box made while the window was not yet
    // active, once it is, after the activation.
    void runSearchChangedInactive();

    // The search as the operator types.
    void txtSearch_Change();
    void Timer1_Timer();
    void DoSearch();
    // Key handling of the search box; keyCode and shift as the grid's
    // handlers take them. Returns true when the key was used up here.
    bool txtSearch_KeyDown(int keyCode, int shift);
    void txtSearch_KeyPress(int keyAscii);
    void txtSearch_GotFocus();
    void cmdClear_Click();
    void chkSongBook_Click();

    // Favourites and the attention flag of the current entry.
    void mnuAddToSongBook_Click();
    void mnuRemoveFromSongBook_Click();
    void MnuClearAttention_Click();
    void popAddToSongBook_Click() { mnuAddToSongBook_Click(); }
    void popRemoveFromSongbook_Click() { mnuRemoveFromSongBook_Click(); }
    void popCancel_Click() {}

    // Builds the Clear button and the favourite commands and connects the
    // search box, Timer1 and the menu items to their handlers.
    void setUpSearchAndFavourites();

    // --- Display and live (live/frmchorus_display.cpp) ---
    // The Display button sends the current entry to the projection; the
    // LIVE strip (lblLive, visible while the keys belong to the projection),
    // the HOME PAGE label and the status bar's panels tell the operator
    // the state.
    QLabel *lblHome = nullptr;
    // The status bar's panels from element 1; panel 2 is the display mode.
    std::array<QLabel *, 3> StatusBar1Panel{};
    // Connects the Display button, the indicators and the status bar.
    void setUpDisplayAndLive();
    void cmdDisplay_Click();
    void cmdDisplay_KeyDown(int KeyCode, int Shift);
    // Makes the current entry's first page ready once the list rests on it.
    DisplayPreview *displayPreview = nullptr;
    // What the projection's windows see of this window (live/frmchorus_projectionhost.cpp).
    ProjectionHost *projectionFace = nullptr;
    // Keys typed after Display was asked for and before the projection
    // has the keyboard go to the projection.
    KeysAtDisplay *keysAtDisplay = nullptr;
    // Clicks, double clicks, presses and releases of the LIVE strip and of
    // the HOME PAGE label give the projection window the keyboard.
    void lblLive_Click();
    void lblHome_Click();
    // The status bar: a click on a panel, a button pressed over the bar, and
    // the pointer moving `x` twips from its left edge.
    void StatusBar1_PanelClick(int panel);
    void StatusBar1_MouseDown();
    void StatusBar1_MouseMove(double x);
    // Saves the current entry with its boxes as they are (Update pressed
    // from code).
    void cmdUpdate_Click();

    // --- Notices (live/frmchorus_notice.cpp) ---
    // Show slides the notice of the notice tab in over the projection;
    // Remove slides it out (ignored while a removal runs).
    void cmdNotify_Click();
    void cmdRemove_Click();
    // The sample's background and text colours (0xBBGGRR).
    void setMessageColours(int back, int fore);
    struct NoticeState {
        int lMessageBack = 33023;
        int lMessageFore = 0xFFFFFF;
        bool bMessageAtTop = false;
        bool bRemovingMessage = false;
    };
    NoticeState notices;
    void setUpNotices();
    void cmdMessageBack_Click();
    void cmdMessageFore_Click();

    // --- Service plan (plan/frmchorus_plan.cpp) ---
    // Show Plan, Clear Plan, the plan-number cell, the renumbering (Timer2)
    // and the plan files.
    QPushButton *cmdPlan = nullptr, *cmdClearPlan = nullptr;
    QAction *mnuViewSongPlan = nullptr, *mnuSaveSongPlan = nullptr, *mnuLoadSongPlan = nullptr, *mnuPlanEdit = nullptr;
    void mnuPlanEdit_Click();
    void setUpServicePlan();
    void cmdPlan_Click();
    void cmdClearPlan_Click();
    void popAddToPlan_Click();
    void popRemoveFromPlan_Click();
    void TDBGrid1_OnCellEditStart(int column);
    void TDBGrid1_OnCellEditDone(int column, const QVariant &value);
    void TDBGrid1_OnUpdateDone();
    void Timer2_Timer();
    void mnuSaveSongPlan_Click();
    void mnuLoadSongPlan_Click();
    // The plan file dialogs: the full name chosen, empty for Cancel (tests
    // replace them).
    static std::function<QString(const QString &initialFolder, const QString &presetName)> choosePlanFileToSave;
    static std::function<QString(const QString &initialFolder)> choosePlanFileToLoad;
    struct PlanState {
        bool bPlanCellEditing = false;
        short iOldPlanNumber = 0;      // number of the edited or removed row before (a deletion sets 1)
        float sngNewPlanNumber = 0;    // the number typed
        qint64 lPlanEditRow = 0;       // PlanID of the edited row; 0 when its entry had none
        int lPlanEditRef = 0;          // Ref of the edited row's entry
        bool bPlanEditPending = false; // an edit waits for the renumbering to write it
        bool bPlanRowsDeleted = false; // entries were deleted: the renumbering only closes gaps
        bool bLoadingPlan = false;     // a plan file is being loaded
    };
    PlanState plan;

    // --- Printing and reports (reports/frmchorus_reports.cpp) ---
    // The printouts, the usage register's commands, the usage report, the
    // list export and the printer set-up.
    QAction *mnuPrintSongList = nullptr;
    QAction *mnuRegister = nullptr;
    QAction *mnuSongPlan = nullptr;
    QAction *mnuPrinterSetUp = nullptr;
    QAction *mnuTopTwenty = nullptr;
    QAction *mnuCreateList = nullptr;
    QAction *mnuClearSongRegister = nullptr;
    void setUpReports();
    void mnuPrintSongList_Click();
    void mnuRegister_Click();
    void mnuSongPlan_Click();
    void mnuPrinterSetUp_Click();
    void mnuTopTwenty_Click();
    void popViewTopSongs_Click() { mnuTopTwenty_Click(); }
    void mnuCreateList_Click();
    void mnuClearSongRegister_Click();

    // --- Entry editor (editor/frmchorus_editor.cpp, editor/frmchorus_look.cpp,
    //     editor/frmchorus_delete.cpp, editor/frmchorus_preview.cpp,
    //     editor/frmchorus_clipboard.cpp, editor/frmchorus_boxevents.cpp) ---
    // Browsing and editing the current entry: Edit, Add, Update and Cancel,
    // the two states of the window and the entry boxes' own handlers.
    QAction *mnuCopySong = nullptr;
    void SetEdit_Add();
    // A change typed into a box left open while browsing: Update and Cancel
    // become the way out, Edit and Add wait.
    void offerUpdateCancel();
    // The boxes left open while browsing (comments, key, music, sequence).
    std::array<QLineEdit *, 4> browseBoxes() const;
    // A change typed into one of them while browsing: the list, the other
    // entry tabs and everything that would move away from the entry are
    // switched off, so only Update and Cancel lead out. Nothing is unlocked.
    void holdBrowseChange();
    // Gives the list and the rest back once the change is stored or gone.
    void releaseBrowseChange();
    // Whether the entry is held for Update or Cancel: added, edited, or
    // holding a change typed while browsing.
    bool entryHeld() const { return editor.bAdding || editor.bEditing || editor.bBrowseChange; }
    void cmdEdit_Click();
    void cmdAdd_Click();
    void cmdCancel_Click();
    void mnuEdit_Click();
    // The title's search key; leaves it in `sTitle` too.
    QString doTitleX(QString &sTitle);
    // Asks for a presentation and stores it as a new entry (Add on the
    // PowerPoint tab); loadPowerPointHook does it, and while it is
    // unconnected no presentation is added.
    void LoadPowerPoint();
    std::function<void()> loadPowerPointHook;
    // Connects the commands and the entry boxes to their handlers.
    void setUpEditor();

    // Deleting the current entry (and, on request, the rest of the list).
    void mnuDeleteSong_Click();

    // The entry's look: colours, font, size and outline, each offered for
    // the whole list when apply to all is on.
    void cmdFore_Click();
    void cmdBack_Click();
    void lstFonts_Click();
    void txtFont_Change();
    void TestFontSize();
    void txtFontSize_Change();
    void txtFontSize_GotFocus();
    void txtFontSize_LostFocus();
    void chkOutline_Click();
    // Shows the entry's font in the font list and the look label: a font
    // this system lacks with a stand-in, for the eye only.
    void selectEntryFont();
    // Asks and writes column = value on every listed entry.
    void applyLookToAll(const QString &column, const QVariant &value);
    // How the operator picks a colour (0xBBGGRR); nothing for Cancel
    // (tests replace it).
    static std::function<std::optional<int>(int start)> chooseColour;
    // State of the look's boxes (editor/frmchorus_look.cpp).
    struct LookState {
        bool bFontListFocus = false;
        bool bFontListBusy = false;
        bool bSizeFocus = false;
        bool bOutlineFocus = false;
        short iSizeOnFocus = 0;
    };
    LookState look;

    // The preview of the entry's look and the verse panel.
    void ViewPos();
    void Timer3_Timer();
    void VScroll1_Change();

    // Copying the entry as text, and Cut, Copy and Paste on the focused box.
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    void mnuCopySong_Click();
    void popcopyToClipboard_Click() { mnuCopySong_Click(); }
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();

    // State of the window's browse and edit states and of the edit under
    // way (editor/frmchorus_editor.cpp).
    struct EditorState {
        bool bAdding = false;
        bool bEditing = false;
        // A change typed while browsing holds the window on the entry until
        // Update or Cancel (see holdBrowseChange()).
        bool bBrowseChange = false;
        int iLastBox = 0;              // the entry box that last lost the focus
        int iLastCaret = 0;            // its caret then
        int lReturnRef = 0;            // the entry Cancel returns to
        int lAddBibleRef = 0;          // first verse of a new passage
        qint64 lOldBackColour = 0;     // the look shown before Add
        qint64 lOldForeColour = 0;
        QString sOldFont;
        int iOldFontSize = 0;
        bool bAddAbandoned = false;    // no presentation entry could be made
        bool bDupRefused = false;      // a duplicate title was refused
    };
    EditorState editor;

    // --- Projector control (live/projectorports.cpp) ---
    // The two serial ports, the comms and key lamps (element 0 of a key
    // green: its on command was sent last; element 1 grey) and their labels
    // (lblFuncs(0) "Comms", (2) to (4) "F2" to "F4").
    CommPort *MSComm1 = nullptr;
    CommPort *MSComm2 = nullptr;
    std::array<QLabel *, 2> imgComms{};
    std::array<QLabel *, 2> imgF2{};
    std::array<QLabel *, 2> imgF3{};
    std::array<QLabel *, 2> imgF4{};
    std::array<QLabel *, 5> lblFuncs{};
    void setUpProjector();
    // Port 1's state and the function keys, every 600 ms.
    void Timer4_Timer();
    void MSComm1_OnComm();
    // Key 2, 3 or 4: its green (on) or grey (off) lamp shown, the other
    // hidden; both hidden; its two labels shown or hidden.
    void showKeyLamp(int key, bool on);
    void hideKeyLamps(int key);
    void showKeyLabels(int key, bool shown);
    // The comms lamp and caption: "Comms OK" or "Check Comms!".
    void showComms(bool ok);
    // The second port's own state, in the status bar's first panel while it
    // is in use: "2nd Port OK" in green, or "2nd Port: Check Comms!" in red
    // when it is not open or its last command did not go out; empty when
    // projector control or the second port is off.
    void showPort2();

    // --- Global hot keys (live/frmchorus_hotkeys.cpp) ---
    // Pause (swaps the keys between the main window and the projection),
    // Esc (ends a slide show), N and P (plan steps during a show).
    GlobalHotKey *VBHotKey1 = nullptr, *VBHotKey2 = nullptr, *VBHotKey3 = nullptr, *VBHotKey4 = nullptr;
    struct HotKeyState {
        short iHotKeyCode = 0;
    };
    HotKeyState hotKeys;
    void setUpHotKeys();
    void VBHotKey1_HotKeyPressed();
    void VBHotKey2_HotKeyPressed();
    void VBHotKey3_HotKeyPressed();
    void VBHotKey4_HotKeyPressed();
    // The N and P plan step of a running show.
    void NP();
    // Pause typed into one of the main window's text boxes: the keys go
    // back to the projection (or the running show).
    void UnPause();

    // --- Filter and categories (library/frmchorus_filter.cpp) ---
    // The Filter frame's boxes choose the pick lists that take part in the
    // filtered list; Filtered lists the entries that pass the filter.
    QGroupBox *frameFilter = nullptr;
    QCheckBox *chkKey = nullptr, *chkCat = nullptr, *chkAuthors = nullptr;
    QPushButton *cmdFiltered = nullptr;
    QAction *mnuEditCategories = nullptr;
    void setUpFilterAndCategories();
    void cmdViewFilter_Click();
    void cmdViewFilter_GotFocus();
    void mnuFilter_Click();
    void popEditFilter_Click();
    void cmdViewCats_Click();
    void cmdViewCats_GotFocus();
    void mnuCategories_Click();
    void mnuEditCategories_Click();
    void popEditCategories_Click();
    void chkFilterBox_Click();
    void cmdFiltered_Click();

    // --- Background pictures (pictures/frmchorus_pictures.cpp) ---
    // The Pictures button opens the pictures dialog.
    void cmdPicture_Click();
    void setUpPictures();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTabs();
    void buildHeader();
    void buildListAndCommands();
    void buildMenus();
    void buildTimers();
    void bindEntryControls();
    // Hands the passage boxes to the Bible tab and wires what it tells.
    void setUpBiblePanel();
    // Gives the entry list its host and the window's controls it works on,
    // and wires what it tells.
    void setUpEntryListPanel();
    // One step of the load sequence under its error handler; false when
    // the load must leave (the operator ended the program).
    enum class LoadStep { Next, BackToConnection, Quit };
    LoadStep loadError(int number, const QString &description, bool databaseError);
    bool runLoadFromConnectionPoint();

    // Closes the entry and Bible databases (the whole workspace).
    void closeDatabases();
    // The settings the window writes back at shutdown: only what its load
    // read.
    ShutdownSettings::Values settingsToKeep() const;
    void showHelp(const QString &anchor);
    void buildHelpMenu();
    // What the load read and the shutdown writes back, and the shutdown's
    // run-once flag (core/frmchorus_load.cpp, core/frmchorus_shutdown.cpp).
    bool m_readSongbookSearch = false;
    bool m_readNotice = false;
    bool m_placed = false;
    bool m_shuttingDown = false;
    bool m_loadSucceeded = false;

    BiblePanel *m_biblePanel = nullptr;
    EntryListPanel *m_entryListPanel = nullptr;
};

// The one main window: loads it (running its load sequence) when needed.
FrmChorus *frmChorus();
bool frmChorusLoaded();
void unloadFrmChorus();
