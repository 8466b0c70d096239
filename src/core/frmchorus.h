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
class FilterPanel;
class SearchPanel;
class PicturesPanel;
class PlanPanel;
class PresentationPanel;
class ReportsPanel;
class EntryListPanel;
class DataControl;
class DesktopHelper;
class EditorPanel;
class DisplayPanel;
class ProjectionHost;
class LivePanel;
class NoticePanel;
class ProjectorPanel;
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

    // Connects to the entry database named by appState().databasePath.
    bool dbConnect();
    // After a failed connection: asks the operator for another database.
    // False when the operator chose to end the program.
    bool databaseCheckLoop();
    // How the operator picks another database file (tests replace it).
    static std::function<QString()> chooseDatabaseFile;
    // "Cantiva Generated Number: " and the start-up stage.
    static QString generatedNumber();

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

    // PowerPoint, and the slide show's controls in the entry header: the
    // presentation panel (presentation/presentationpanel.h).
    PresentationPanel *presentationPanel = nullptr;

    // Message - Alert: the notice panel (live/noticepanel.h).
    NoticePanel *noticePanel() const { return m_noticePanel; }

    // --- List, search and commands: built in core/frmchorus.cpp
    //     (buildListAndCommands, buildMenus, buildHelpMenu) ---
    // The search panel (library/searchpanel.h), the list (the entry list
    // panel's), the plan label (the plan panel's),
    // Display and LIVE (the display panel's), Add, Edit, Update and
    // Cancel (the editor panel's).

    // Data controls (core/frmchorus_connect.cpp): the entries, all
    // categories, the current entry's categories.
    DataControl *datPrimaryRS = nullptr, *Data1 = nullptr, *Data2 = nullptr;

    // The desktop helper control (icons and task bar).
    DesktopHelper *Info1 = nullptr;

    // Menus: File, Edit, View, Bible and Help, their items, then the
    // Help menu's on-line items.
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuBible = nullptr, *mnuHelp = nullptr;
    QAction *mnuOpen = nullptr, *mnuSave = nullptr, *mnuExit = nullptr, *mnuHideDesktopIcons = nullptr,
            *mnuShowTaskBar = nullptr, *mnuAutoCheck = nullptr, *mnuHelpAbout = nullptr, *mnuBackup = nullptr,
            *mnuUpdateDatabase = nullptr, *mnuContents = nullptr, *mnuDisplayCmds = nullptr,
            *mnuCheckUpdatesNow = nullptr;
    QMenu *mnuHelpOnLine = nullptr;
    QAction *mnuVisitUserGroup = nullptr, *mnuVisitVornhold = nullptr, *mnuHelpResource1 = nullptr,
            *mnuHelpResource2 = nullptr;

    // --- Entry list: the list panel (library/entrylistpanel.h) ---
    EntryListPanel *entryListPanel() const { return m_entryListPanel; }
    // The entry commands that sit by the list: the Print menu (the reports
    // panel's), the View menu's Filter and Categories, and the Edit menu's
    // Delete Song and Clear Attention.
    QMenu *mnuPrint = nullptr;
    QAction *mnuFilter = nullptr, *mnuCategories = nullptr, *mnuDeleteSong = nullptr, *MnuClearAttention = nullptr;
    // The live switch: LIVE shown and the keys given to the projection, or
    // taken back (core/frmchorus_tabs.cpp).
    void Live(bool state);

    // --- Tabs and activation (core/frmchorus_tabs.cpp, core/frmchorus_activate.cpp) ---
    struct ActivationState {
        // "from PP" marks the activation that follows a slide show or a notice.
        QString Tag;
        // The window's own active flag, set and cleared with
        // appState().mainWindowActive by activation and deactivation only.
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

    // --- Search and favourites: the search panel (library/searchpanel.h) ---
    // The search box, Clear, "Only Search Favourites", the search's delay
    // and the favourite and attention commands.
    SearchPanel *searchPanel() const { return m_searchPanel; }

    // --- Display and live: the display panel (live/displaypanel.h) ---
    // The Display button, the LIVE strip, the HOME PAGE label and the
    // status bar's panels.
    DisplayPanel *displayPanel() const { return m_displayPanel; }
    // What the projection's windows see of this window (live/frmchorus_projectionhost.cpp).
    ProjectionHost *projectionFace = nullptr;

    // --- Service plan: the plan panel (plan/planpanel.h) ---
    PlanPanel *planPanel() const { return m_planPanel; }

    // --- Printing and reports: the reports panel (reports/reportspanel.h) ---
    ReportsPanel *reportsPanel() const { return m_reportsPanel; }

    // --- Entry editor: the editor panel (editor/editorpanel.h) ---
    // It owns the Songs and Liturgy tabs' boxes, the entry header and its
    // look, the bound values with no box shown, Add, Edit, Update and
    // Cancel and their Edit menu items, behind its face.
    EditorPanel *editorPanel() const { return m_editorPanel; }

    // --- Projector control: the projector panel (live/projectorpanel.h) ---
    ProjectorPanel *projectorPanel() const { return m_projectorPanel; }

    // --- Global hot keys: the live panel (live/livepanel.h) ---
    LivePanel *livePanel() const { return m_livePanel; }

    // --- Filter and categories: the filter panel (library/filterpanel.h) ---
    // The Categories and Filter frames, Filtered, and the commands that
    // open the filter dialog and the category editor.
    FilterPanel *filterPanel() const { return m_filterPanel; }

    // --- Background pictures: the pictures panel (pictures/picturespanel.h) ---
    PicturesPanel *picturesPanel() const { return m_picturesPanel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTabs();
    void buildHeader();
    void buildListAndCommands();
    void buildMenus();
    void bindEntryControls();
    // Hands the passage boxes to the Bible tab and wires what it tells.
    void setUpBiblePanel();
    // Builds the plan panel's buttons and menu items and wires what it asks
    // (core/frmchorus_panels.cpp).
    void setUpPlanPanel();
    // Makes the report menu items and keeps the report windows' view of
    // this window (core/frmchorus_panels.cpp).
    void setUpReportsPanel();
    // Hands the entry header's look controls to the pictures panel
    // (core/frmchorus_panels.cpp).
    void setUpPicturesPanel();
    // Hands the entry's boxes and commands to the editor and wires what it
    // asks of the rest of the window.
    void setUpEditorPanel();
    // Hands the filter panel the lists and menus it serves and wires what
    // it asks (core/frmchorus_panels.cpp).
    void setUpFilterPanel();
    // Hands the search panel the list, the menus and the entry's boxes it
    // serves and wires what it asks (core/frmchorus_panels.cpp).
    void setUpSearchPanel();
    // Makes the Message - Alert tab and wires what it asks and tells.
    void setUpNoticePanel();
    // Makes the projector's ports, lamps and poll, and plugs them into the
    // options' O.K.
    void setUpProjectorPanel();
    // Makes the global hot keys and wires what they ask of the window.
    void setUpLivePanel();
    // Gives the entry list its host and the window's controls it works on,
    // and wires what it tells.
    void setUpEntryListPanel();
    // Makes the presentation panel with what it asks of the window and
    // builds the PowerPoint tab on `page` (core/frmchorus_panels.cpp).
    void setUpPresentationPanel(QWidget *page);
    // Wires the Display button, the indicators and the status bar with the
    // entry, the tabs and the preview.
    void setUpDisplayPanel();
    // Plugs the live panels' calls into the links the projection, the small
    // monitor and the slide show press.
    void setUpLiveLinks();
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
    PlanPanel *m_planPanel = nullptr;
    ReportsPanel *m_reportsPanel = nullptr;
    PicturesPanel *m_picturesPanel = nullptr;
    EditorPanel *m_editorPanel = nullptr;
    FilterPanel *m_filterPanel = nullptr;
    SearchPanel *m_searchPanel = nullptr;
    NoticePanel *m_noticePanel = nullptr;
    ProjectorPanel *m_projectorPanel = nullptr;
    LivePanel *m_livePanel = nullptr;
    EntryListPanel *m_entryListPanel = nullptr;
    DisplayPanel *m_displayPanel = nullptr;
};

// The one main window: loads it (running its load sequence) when needed.
FrmChorus *frmChorus();
bool frmChorusLoaded();
void unloadFrmChorus();
