#pragma once
// The main window loaded and shown on a small entry database in a program
// folder of its own, every message box recorded from before the load.
//
// What the database holds is the fixture's one option (Entries):
// - Projection (the default): entries ready to put on the projection: a
//   hymn whose first verse takes two pages, a second song, a notice, two
//   presentation entries (one with an empty file name), an entry with no
//   sequence and one whose line must shrink to fit. The options are
//   stored as the operator chooses them before the window loads: the
//   projection on the second screen (800 x 600), no copy on the small
//   monitor, and view 1 a text region that holds three lines of Arial
//   bold 40.
// - Tabs: one entry for each kind the tabs list: a song, a liturgy entry
//   and two presentation entries.
// - Own: the test's own. The fixture is made with a settings store of its
//   own, the program folder's Pictures\Favourites folder and an empty
//   entry database (ownDb) that the test fills before bringUp().
// A test adds entries of its own through moreEntries before bringUp().
//
// A test class keeps one fixture for all its cases (bringUp() in
// initTestCase, beginTest()/endTest() around each case, tearDown() in
// cleanupTestCase); a case that needs the window new from its load runs
// it through MainWindowRun (or a fixture of its own); a child process of
// an X test through runOnce().
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "platform/datacontrol.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct MainWindowFixture
{
    enum class Entries { Projection, Tabs, Own };

    explicit MainWindowFixture(Entries entries = Entries::Projection);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    const Entries entries;
    QTemporaryDir folder;
    // Own: a settings store of its own (XDG_CONFIG_HOME names it).
    std::unique_ptr<fixtures::TempSettings> ownSettings;
    // Own: the entry database in the program folder, for the test to fill.
    std::unique_ptr<fixtures::TempDatabase> ownDb;
    FrmChorus *m = nullptr;
    // The Ref of each entry added, by title.
    QMap<QString, int> refs;
    std::unique_ptr<MsgBoxRecorder> boxes;
    // Projection: the options' Show Monitor stored as this before the load
    // (the projection's copy on the operator's small monitor).
    bool showMonitor = false;
    // A test's own entries, added to the database before the main window
    // opens it.
    std::function<void(MainWindowFixture &, const QString &db)> moreEntries;

    static QString crlf(const QString &text) { return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

    // An entry in the look the projection tests read (Arial 40 unless
    // FontSize is given, yellow on black, view 1) with these columns;
    // returns its Ref.
    int addEntry(const QString &db, const QString &title, QVariantMap values);

    // Whether the program folder was made (Own: with its Pictures\Favourites
    // folder, the settings store and the entry database).
    bool ready() const;

    // The entry database the window opens.
    QString dbPath() const;

    // Makes the entry database (Own: the test's), starts recording message
    // boxes anew, loads and shows the window; false when that failed.
    bool bringUp();

    // The projection's globals set by hand to what this fixture's load
    // gives them, for a test that loads the main window on its own
    // database without the fixture. The fixture never calls it: its
    // window sets them as the program does.
    static void resetGlobals();

    // An entry made on the Songs tab as the operator makes it: Add, the
    // title and the first verse typed, Update. True when the add ended.
    bool makeSong(const QString &title, const QString &verse);

    // An entry made as the operator makes it: Add, its title and verse
    // typed, the picture `file` of the Favourites folder chosen in the
    // pictures dialog, Update. True when the add ended with that picture.
    bool makePictured(const QString &title, const QString &file);

    // Add to Plan on each title in turn, picked from the whole list, then
    // Show Plan. True when the plan is listed with exactly those titles.
    bool planByAdding(const QStringList &titles);

    // Show All: the main list back on all entries in title order, out of
    // plan mode.
    void listAll();

    // The options' Show Monitor stored as `on` and the options read again,
    // as their O.K. stores it and their load reads it.
    void chooseShowMonitor(bool on);

    // Clear Plan, its question answered Yes (and not kept among the
    // boxes); nothing when there is no plan. True when no plan is left.
    bool clearPlan();

    // The plan cleared, then made of `titles` (numbered from 1) by Add to
    // Plan and listed by Show Plan, as planByAdding() does.
    bool listPlan(const QStringList &titles);

    // Makes the entry with this title the list's current row.
    bool moveTo(const QString &title);

    // Leaves the list past its last row: no current row.
    bool moveOffTheEnd();

    // Makes the entry current and presses Display; whether the projection
    // is shown.
    bool display(const QString &title);

    // The text on the projection, its lines joined with "/".
    static QString page();

    // A key pressed on the projection.
    static void key(int vk);

    // The stored FontSize of an entry, read through the open database.
    int storedSize(const QString &title);

    // The stored first verse of an entry.
    QString storedVerse(const QString &title);

    // Esc on the projection while it is shown, then whatever is left of
    // it unloaded.
    void closeProjection();

    // The start of every test: the queued uses written, all entries
    // listed (Show All).
    void beginTest();

    // The end of every test: the projection and the small monitor closed,
    // the main window shown as before Display (tab strip shown, LIVE strip
    // hidden, neither minimised nor maximised). True when no message box
    // was shown.
    bool endTest();

    // Unloads the projection and the main window and puts back the
    // globals the program keeps for its process's life, which the next
    // load would otherwise find. Once is enough: the
    // destructor does it for a fixture not taken down.
    void tearDown();

    // One test's whole run of the main window, as a child process of an
    // X test makes it: brought up, `body` run between beginTest() and
    // endTest(), taken down. Its exit code: body's, or 2 when the window
    // did not come up.
    int runOnce(const std::function<int()> &body);

private:
    // The operator's choices the projection entries are shown with.
    void storeProjectionChoices(const QString &db);

    bool m_up = false; // brought up (or tried) and not yet taken down
};

// One test's main window, new from its load: brought up in init(), taken
// down in cleanup(), with every message box recorded from before its load
// until after its unload.
struct MainWindowRun
{
    std::unique_ptr<MainWindowFixture> fx;

    // Loads and shows the window on the Tabs entries; null when that
    // failed.
    FrmChorus *start();

    // Unloads the window; returns the texts of the message boxes shown
    // since start().
    QStringList finish();
};
