#pragma once
// Module1: the program's global state and the small helpers that windows
// of several subsystems share.
//
// Every global is declared here once, grouped by the subsystem that owns
// it. Types follow the stored widths: 16-bit whole numbers are short,
// 32-bit whole numbers and colours (0xBBGGRR) are int, single-precision
// numbers are float. Arrays indexed from 1 keep element 0 unused.
//
// The database objects (workspace, entry and Bible databases, record sets)
// and the presentation program objects are declared with their own types.
//
// The live control's and projector's state is liveState()
// (live/livestate.h), the service plan's planState() (plan/planstate.h).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <qwindowdefs.h> // WId

#include <array>

class QWidget;

// ---------------------------------------------------------------------------
// Application core: start-up, main window, database connection
// ---------------------------------------------------------------------------
inline bool gStarting = false;         // from the single-instance check until the splash is gone
inline bool gFirstRun = false;         // Defaults\OutlineDepth had never been written
inline bool gSplashIsAbout = false;    // the splash window is opened as the About box
inline float gStartupStage = 0.0f;     // start-up stage, shown after "Cantiva Generated Number: "
inline bool gFormLoading = false;      // the main window's load is setting up
inline QString gDatabasePath;          // full path of the entry database
inline bool gMainWindowActive = false; // the main window (grid or search box) has the keyboard
inline bool gInRecordChange = false;   // the list's record change is running
inline bool gShowTaskBar = false;      // Defaults\TaskBar: the task bar stays shown
inline bool gHideDesktopIcons = false; // Defaults\Hide Desktop Icons
inline WId gMainHwnd = 0;              // the main window's handle, found by its title
inline WId gTopHwnd = 0;               // the main window made topmost during a dual-screen start

// Screen geometry (set at start-up, changed by the options dialog)
inline bool gDualScreen = false;       // the projection is on a second monitor
inline bool gDisplayRes800 = false;    // a dual-screen projection is 800 x 600 (else 1024 x 768)
inline int gDisplayW = 0;              // projection display size in twips
inline int gDisplayH = 0;
inline int gScreenW = 0;               // projection size used for layout, twips
inline int gScreenH = 0;
inline float gFontScale = 1.0f;        // 1.0 or 0.74; projection font sizes are divided by it
inline short gFooterFontSize = 0;      // 10 or 12: copyright and music lines
inline int gPrimaryWidth = 0;          // primary screen in twips (also the projection's left edge)
inline int gPrimaryHeight = 0;
inline int gSecondMonitorTop = 0;      // top in pixels of the last monitor whose left edge is not 0

// Start-up display defaults and options read by the load sequence
inline QString gBackupDrive;           // Defaults\BackupDrive
inline QString gHomePagePicture;       // Defaults\HomePage: the home-page picture key
inline short gKeyNext = 0;             // virtual-key code of the next-page key (40 or 39)
inline short gKeyPrev = 0;             // virtual-key code of the previous-page key (38 or 37)
inline int gDefBackColour = 0;         // default background colour of new entries
inline int gDefForeColour = 0;         // default text colour of new entries and views
inline QString gDefFont;               // default projection font
inline int gDefFontSize = 0;           // default projection font size
inline int gAutoPageSecs = 0;          // seconds per page of a notice
inline bool gApplyToAll = false;       // offer changes for every entry in the list
inline bool gCopyrightVisible = false; // copyright footer shown
inline bool gSequenceVisible = false;  // sequence letters shown
inline bool gMusicVisible = false;     // music line shown
inline std::array<int, 8> gFKeyColour{}; // text colours of F5..F11 (element n - 5); element 7 unused

// ---------------------------------------------------------------------------
// Entry library: list modes, filter
// ---------------------------------------------------------------------------
inline bool gFilterNeedsUpdate = false; // the filter's key and author pick lists are stale
inline bool gFilterAnd = false;         // the filtered list joins its conditions with AND

// ---------------------------------------------------------------------------
// Projection window
// ---------------------------------------------------------------------------
inline int gShownRef = 0;              // Ref of the entry on the projection; 0 before the first Display
inline QDateTime gShownSince;          // when the entry on the projection appeared; null until one has
inline QString gEntryType;             // category text of the entry on the projection ("NOTICE")
inline QString gCopyrightText;         // copyright text of the entry on the projection
inline int gShownView = 0;             // view number (text region) of the entry on the projection
inline QString gPicturePath;           // full path of its background picture; empty for none
inline bool gBibleOnScreen = false;    // the entry on the projection is a Bible passage
inline QString gSequence;              // the sequence being walked, one character per step
inline short gSeqLen = 0;              // number of steps in gSequence
inline short gSeqPos = 0;              // 1-based step shown
inline short gResumePos = 0;           // step to resume after a part shown out of sequence; 0 = none
inline int gVerseSlot = 0;             // verse slot (0..9) of the part shown
// Lines of each verse slot 0..9 (the lines themselves: PageLines::lineAt).
inline std::array<int, 10> gVerseLineCount{};
inline int gPageFirstLine = 0;         // first line of the page shown
inline int gLineNo = 0;                // running line while laying out; then the first line not shown
inline bool gVerseDone = false;        // the page shown is the last page of its part
inline short gScreenFontSize = 0;      // projected text size before scaling by gFontScale
inline short gEntryFontSize = 0;       // the text size the entry was loaded with
inline bool gHomePageOn = false;       // the home page is shown
inline bool gBlackScreen = false;      // the projection is black
inline bool gTextCleared = false;      // the text is taken off the projection
inline bool gVideoBackground = false;  // blanking colour instead of the background picture
inline bool gScreenDriven = false;     // a key or click on the projection is moving the main list
inline bool gScreenCtrlDown = false;   // a Ctrl+digit plan choice on the projection is in progress
inline bool gAutoPageWait = false;     // a notice page turn is running
inline bool gSmallScreenShown = false; // the operator's small monitor is loaded and shown
inline bool gPlanStepFromScreen = false; // the projection's next-entry step moved to the next plan entry

// ---------------------------------------------------------------------------
// Settings (options dialog)
// ---------------------------------------------------------------------------
inline QString gGeneralFont;           // font of lists, grids and text boxes
inline bool gLoadBible = false;        // load a Bible at start-up
inline QString gStartBible;            // base name of the Bible start-up loads
inline bool gOutlineOn = false;        // text drawn with an outline rather than a shadow
inline int gOutlineColour1 = 0;        // the two outline colours
inline int gOutlineColour2 = 0;
inline short gOutlineDepth = 0;        // outline offset in twips
inline int gBlankingColour = 0;        // video blanking colour
inline bool gShowMonitor = false;      // Show Monitor (dual-screen only)
inline bool gMouseNav = false;         // mouse commands on the projection
inline bool gPPMove = false;           // move (not copy) a presentation file when adding it
inline short gPreviewSlides = 0;       // most slide thumbnails shown
inline QVector<int> gDefaultPlanRefs{0}; // Refs of the default plan items from element 1

// ---------------------------------------------------------------------------
// Entry editor
// ---------------------------------------------------------------------------
inline bool gCancelSave = false;       // the next validation cancels the pending save
inline QString gOldBCV;                // start and end reference texts saved by Edit
inline QString gOldBCV2;

// ---------------------------------------------------------------------------
// Bible passages
// ---------------------------------------------------------------------------
inline bool gBibleLoaded = false;      // a Bible is open and its tree loaded
inline QString gBibleName;             // the Bible last chosen from the Bible menu
inline int gLastBibleRef = 0;          // first verse (tree index) of the passage last made current
inline int gBibleStartRef = 0;         // first and last verse index of that passage
inline int gBibleEndRef = 0;
inline QString gBibleEndText;          // text of the passage's last verse node
inline QString gBibleNodeValue;        // txtRef's value when a verse is picked in the tree
inline bool gBibleVerseRequest = false;    // loading an entry leaves the text label hidden
inline bool gBibleVerseSetPending = false; // the next load leaves the reference label alone
inline short gBookEntryState = 0;      // state of the typed book name
inline QString gBookEntry;             // the book typed so far
inline short gTypedChapter = 0;        // chapter and verse typed on the projection
inline short gTypedVerse = 0;
inline bool gVerseEntry = false;       // the full stop was typed: digits build the verse

// ---------------------------------------------------------------------------
// PowerPoint shows
// ---------------------------------------------------------------------------
inline bool gNoPowerPoint = false;     // the presentation program is unusable
inline bool gPPShowRunning = false;    // a slide show started by the program runs
inline bool gSlideShowPaused = true;   // the operator holds the show
inline bool gTimedSlides = false;      // the show advances by its slide timings
inline bool gPPNoRestart = false;      // set at a show start on newer systems; never cleared

// ---------------------------------------------------------------------------
// Background pictures: the text region of each view number
// ---------------------------------------------------------------------------
inline QVector<int> gViewLeft;         // twips of the projection
inline QVector<int> gViewTop;
inline QVector<int> gViewWidth;
inline QVector<int> gViewHeight;
inline QVector<short> gViewJustify;    // justify code 0..7
inline QVector<int> gViewFontColour;   // text colour
// View v's value in one of these; 0 for a view the list lacks.
inline int viewValue(const QVector<int> &values, int v)
{
    return v >= 0 && v < values.size() ? values.at(v) : 0;
}

// ---------------------------------------------------------------------------
// Printing and reports: pending uses (positions 1..gUseCount, 0 unused)
// ---------------------------------------------------------------------------
inline QVector<int> gUseRefs;
inline QVector<QDateTime> gUseDates;
inline short gUseCount = 0;
inline int gSelectedRef = 0;           // Ref of the entry chosen in the usage report

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

// Centres a window on the primary screen (gPrimaryWidth x gPrimaryHeight
// twips); a window larger than the screen gets a negative top or left.
void CentreForm(QWidget *frm);

// Breaks a long line of text without line breaks at its commas; changes
// `text` and returns it.
QString WrapAtCommas(QString &text);

// Reads the state of keys 13 to 88 once, so that earlier presses are not
// seen again, and returns the character of the last key found down or
// pressed (empty when none).
QString FlushKeyStates();

// The title of one of the program's windows by its handle; empty when the
// handle names no window.
QString GetWindowTitle(WId hwnd);

// Busy-waits `seconds` on a monotonic clock without letting events run.
void BusyWaitSeconds(double seconds);

// The main window's public operations that live with the shared helpers.
namespace MainWindowOps {

// Stores the foreground window's handle in gMainHwnd when its title starts
// with "Cantiva".
void WinID();
// Does nothing.
void CopyOutput();
// Repaints `comments`, then waits without letting events run until the
// start time rounded to the second plus 3 seconds.
void wait(QWidget *comments);
// The pause of wait() that starts at `secondsSinceMidnight`: 2.5 to 3.5 s.
double WaitPauseSeconds(double secondsSinceMidnight);
// Stores `text` in sStoredText.
void StoreText(const QString &text);

inline QString sStoredText;

} // namespace MainWindowOps
