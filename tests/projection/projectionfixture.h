#pragma once
// The main window on a small entry database, ready to put entries on the
// projection: a hymn whose first verse takes two pages, a second song, a
// notice, and two presentation entries (one with an empty file name).
// The projection is 800 x 600 on the second screen, with a text region
// that holds three lines of Arial bold 40.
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
#include <QPlainTextEdit>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct ProjectionFixture
{
    QTemporaryDir folder;
    FrmChorus *m = nullptr;
    QMap<QString, int> refs;
    std::unique_ptr<MsgBoxRecorder> boxes;
    // A test's own entries, added to the database before the main window
    // opens it.
    std::function<void(ProjectionFixture &, const QString &db)> moreEntries;
    // The links the main window wired between itself and the projection
    // (the plan list pressed from the projection, the slide show), as its
    // load left them. Every test starts without them; rewire() puts them
    // back for a test that walks through them.
    LiveLinks::Hooks wired;

    static QString crlf(const QString &text) { return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

    int addEntry(const QString &db, const QString &title, QVariantMap values)
    {
        values.insert(QStringLiteral("Title"), title);
        values.insert(QStringLiteral("TitleX"), title);
        values.insert(QStringLiteral("Font"), QStringLiteral("Arial"));
        if (!values.contains(QStringLiteral("FontSize")))
            values.insert(QStringLiteral("FontSize"), 40);
        values.insert(QStringLiteral("View"), 1);
        values.insert(QStringLiteral("ForeColor"), 0x00FFFF);
        values.insert(QStringLiteral("BackColor"), 0);
        const int ref = int(fixtures::insertRow(db, QStringLiteral("Chorus"), values));
        refs.insert(title, ref);
        return ref;
    }

    bool bringUp()
    {
        if (!OutlineHost::startupProblem().isEmpty() || !folder.isValid())
            return false;
        boxes = std::make_unique<MsgBoxRecorder>();
        SetProgramFolder(folder.path());
        const QString db = folder.filePath(QStringLiteral("VezurEZ3.sdb"));
        if (!fixtures::createEntryDatabase(db))
            return false;
        addEntry(db, QStringLiteral("Hymn"),
                 {{"Sequence", "1C2C3C"},
                  {"Chorus", "Chorus"},
                  {"Verse1", crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")},
                  {"Verse2", "Two"},
                  {"Verse3", "Three"}});
        addEntry(db, QStringLiteral("Other"), {{"Sequence", "1"}, {"Verse1", "Other verse"}, {"FontSize", 36}});
        const int notice = addEntry(db, QStringLiteral("Notice board"),
                                    {{"Sequence", "12"}, {"Verse1", "First"}, {"Verse2", "Second"}});
        fixtures::insertRow(db, QStringLiteral("CatList"), {{"Ref", notice}, {"Cat", "Notice"}});
        addEntry(db, QStringLiteral("Slides"), {{"PowerPointFile", "Easter.ppt"}});
        addEntry(db, QStringLiteral("Slides without a file"), {{"PowerPointFile", ""}, {"Sequence", "1"},
                                                                {"Verse1", "Slide text"}});
        addEntry(db, QStringLiteral("Unsequenced"), {{"Sequence", ""}, {"Chorus", "Never shown"}});
        addEntry(db, QStringLiteral("Shrinking"),
                 {{"Sequence", "1"},
                  {"Verse1", crlf("Line 1\n\nA line far too long to stand on one line of the projection at forty "
                                  "points, so that the text must become smaller before it fits the region at "
                                  "all, whatever the region")}});
        if (moreEntries)
            moreEntries(*this, db);
        for (const int ref : refs)
            if (ref <= 0)
                return false;
        m = mainwindow::open(folder.path(), db);
        wired = LiveLinks::hooks();
        return m != nullptr;
    }

    // Globals as every test starts: dual screen, 800 x 600, one view whose
    // region holds three lines of Arial bold 40, no small monitor.
    void resetGlobals()
    {
        gDualScreen = true;
        gPrimaryWidth = 15360;
        gPrimaryHeight = 11520;
        gScreenW = gDisplayW = 800 * 15;
        gScreenH = gDisplayH = 600 * 15;
        gFontScale = 1.0f;
        gFooterFontSize = 10;
        gViewLeft = {0, 600};
        gViewTop = {0, 450};
        gViewWidth = {0, 10800};
        gViewHeight = {0, 4 * 915 + 60 + 457};
        gViewJustify = {0, 2};
        gViewFontColour = {0, 0xFFFFFF};
        gShownView = 1;
        gOutlineDepth = 30;
        gShowMonitor = false;
        gSmallScreenShown = false;
        gSequenceVisible = true;
        gCopyrightVisible = true;
        gMusicVisible = true;
        gHomePageOn = gBlackScreen = gTextCleared = gVideoBackground = false;
        gScreenDriven = gScreenCtrlDown = gAutoPageWait = false;
        gPPShowRunning = false;
        gNoPowerPoint = false;
        gBibleLoaded = false;
        gBibleVerseRequest = false;
        gPlanMode = gPlanListed = false;
        gKeyNext = 40;
        gKeyPrev = 38;
        gAutoPageSecs = 5;
        gShownRef = 0;
        gShownSince = QDateTime();
        gUseCount = 0;
        gUseRefs.clear();
        gUseDates.clear();
        gResumePos = 0;
        gEntryType.clear();
        gDisplayShown = false;
        screen2State() = Screen2State{};
        LiveLinks::hooks() = LiveLinks::Hooks{};
    }

    void rewire() { LiveLinks::hooks() = wired; }

    // An entry made on the Songs tab as the operator makes it: Add, the
    // title and the first verse typed, Update. True when the add ended.
    bool makeSong(const QString &title, const QString &verse)
    {
        m->SSTab1->setCurrentIndex(0);
        m->cmdAdd_Click();
        m->txtTitle->setText(title);
        m->txtVerse[1]->setPlainText(verse);
        m->cmdUpdate_Click();
        return !m->editor.bAdding;
    }

    // Add to Plan on each title in turn, picked from the whole list, then
    // Show Plan. True when the plan is listed with exactly those titles.
    bool planByAdding(const QStringList &titles)
    {
        for (const QString &t : titles) {
            m->cmdShowAll_Click();
            if (!listprobe::gridTo(m, t))
                return false;
            m->popAddToPlan_Click();
        }
        m->cmdPlan_Click();
        return gPlanMode && gPlanListed && listprobe::titles(m) == titles;
    }

    // Puts the main list back on all entries in title order.
    void listAll()
    {
        m->datPrimaryRS->setRecordSource(QStringLiteral("Select * from chorus Order by title asc"));
        m->datPrimaryRS->refresh();
    }

    // Makes `titles` the plan, numbered from 1, and lists it as plan mode
    // does.
    void listPlan(const QStringList &titles)
    {
        gDb->execute(QStringLiteral("Delete from Plan"));
        for (int i = 0; i < titles.size(); ++i)
            gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber) values (?, ?)"), {refs[titles[i]], i + 1});
        m->datPrimaryRS->setRecordSource(QStringLiteral(
            "Select C.*, P.PlanNumber from Plan P inner join Chorus C on C.Ref=P.Ref order by P.PlanNumber"));
        m->datPrimaryRS->refresh();
        gPlanMode = gPlanListed = true;
    }

    bool moveTo(const QString &title)
    {
        jet::Recordset &rs = m->datPrimaryRS->recordset();
        rs.findFirst(QStringLiteral("Title=?"), {title});
        return !rs.noMatch() && rs.hasCurrent();
    }

    bool display(const QString &title)
    {
        if (!moveTo(title))
            return false;
        m->cmdDisplay_Click();
        return screen2Loaded() && screen2()->isVisible();
    }

    // The text on the projection, its lines joined with "/".
    static QString page()
    {
        if (!screen2Loaded() || !screen2()->lblScreen[0])
            return QStringLiteral("<no window>");
        return screen2()->lblScreen[0]->caption().replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    }

    static void key(int vk)
    {
        int k = vk;
        int shift = 0;
        screen2()->Form_KeyDown(k, shift);
    }

    // The stored FontSize of an entry, read through the open database.
    int storedSize(const QString &title)
    {
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select FontSize from Chorus where Title=?"), {title});
        return rs.value(QStringLiteral("FontSize")).toInt();
    }

    // The stored first verse of an entry.
    QString storedVerse(const QString &title)
    {
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Verse1 from Chorus where Title=?"), {title});
        return rs.value(QStringLiteral("Verse1")).toString();
    }

    void closeProjection()
    {
        unloadScreen2();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m->isVisible())
            m->show();
    }

    // The start of every test: the globals reset, all entries listed.
    void beginTest()
    {
        resetGlobals();
        listAll();
    }

    // The end of every test: the projection and the small monitor closed,
    // the main window shown as before Display (tab strip shown, LIVE strip
    // hidden, neither minimised nor maximised). True when no message box
    // was shown.
    bool endTest()
    {
        closeProjection();
        unloadFrmSmallScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m->SSTab1->show();
        m->setWindowState(Qt::WindowNoState);
        m->lblLive->hide();
        return boxes->boxes.isEmpty();
    }

    void tearDown()
    {
        unloadScreen2();
        mainwindow::tearDown();
        LiveLinks::hooks() = LiveLinks::Hooks{};
    }

    // One test's whole run of the main window, as a child process of an
    // X test makes it: brought up, `body` run between beginTest() and
    // endTest(), taken down. Its exit code: body's, or 2 when the window
    // did not come up.
    int runOnce(const std::function<int()> &body)
    {
        if (!bringUp())
            return 2;
        beginTest();
        const int result = body();
        endTest();
        tearDown();
        return result;
    }
};
