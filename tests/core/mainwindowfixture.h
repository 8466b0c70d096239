#pragma once
// The main window loaded and shown on a small entry database: a song, a
// liturgy entry and two presentation entries. Unloads the window and puts
// the globals the tabs and activation read back to their start values.
// MainWindowRun adds the message boxes a test's run of it shows.
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "presentation/runningpresentation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct MainWindowFixture
{
    QTemporaryDir folder;
    fixtures::TempDatabase db;
    FrmChorus *w = nullptr;

    // Loads and shows the window; false when that failed.
    bool bringUp()
    {
        if (!folder.isValid() || !db.isValid())
            return false;
        const bool rows = db.addEntry(QStringLiteral("Amazing Grace"), QStringLiteral("John Newton")) > 0
                          && db.addEntry(QStringLiteral("Call to Worship"), QString(), {{"Liturgy", true}}) > 0
                          && db.addEntry(QStringLiteral("Easter Slides"), QString(),
                                         {{"PowerPointFile", QStringLiteral("Easter.ppt")}}) > 0
                          && db.addEntry(QStringLiteral("Harvest Slides"), QString(),
                                         {{"PowerPointFile", QStringLiteral("Harvest.ppt")}}) > 0;
        if (!rows)
            return false;
        w = mainwindow::open(folder.path(), db.path());
        return w != nullptr;
    }

    // Makes the entry with this title the list's current row.
    bool moveTo(const QString &title)
    {
        jet::Recordset &rs = w->datPrimaryRS->recordset();
        rs.findFirst(QStringLiteral("C.Title=?"), {title});
        return !rs.noMatch() && rs.hasCurrent();
    }

    // Leaves the list past its last row: no current row.
    bool moveOffTheEnd()
    {
        jet::Recordset &rs = w->datPrimaryRS->recordset();
        rs.moveLast();
        rs.moveNext();
        return !rs.hasCurrent();
    }

    ~MainWindowFixture()
    {
        mainwindow::tearDown();
        gPresentation.reset();
        gNoPowerPoint = false;
        gPPShowRunning = false;
        gSlideShowPaused = true;
        gTimedSlides = false;
        gDualScreen = false;
        gDisplayShown = false;
        gShowTaskBar = false;
        gMainWindowActive = false;
    }
};

// One test's main window: brought up in init(), taken down in cleanup(),
// with every message box recorded from before its load until after its
// unload.
struct MainWindowRun
{
    std::unique_ptr<MsgBoxRecorder> boxes;
    std::unique_ptr<MainWindowFixture> fx;

    // Loads and shows the window; null when that failed.
    FrmChorus *start()
    {
        boxes = std::make_unique<MsgBoxRecorder>();
        fx = std::make_unique<MainWindowFixture>();
        return fx->bringUp() ? fx->w : nullptr;
    }

    // Unloads the window; returns the texts of the message boxes shown
    // since start().
    QStringList finish()
    {
        fx.reset();
        const QStringList texts = boxes ? boxes->texts() : QStringList();
        boxes.reset();
        return texts;
    }
};

// A running presentation whose view state the test sets and watches.
class FakePresentation : public RunningPresentation
{
public:
    FakePresentation(QString folder, QString file, int state = Running)
        : folder(std::move(folder)), file(std::move(file)), state(state)
    {
    }
    QString folderPath() const override { return gone ? throw PresentationGone() : folder; }
    QString fileName() const override { return gone ? throw PresentationGone() : file; }
    int viewState() const override { return gone ? throw PresentationGone() : state; }
    void setViewState(int s) override
    {
        if (gone)
            throw PresentationGone();
        state = s;
        sets << s;
    }

    QString folder;
    QString file;
    int state;
    bool gone = false;
    QList<int> sets; // every state set, in order
};
