#pragma once
// The main window loaded and shown on a small entry database: a song, a
// liturgy entry and two presentation entries. Unloads the window and puts
// the globals the tabs and activation read back to their start values.
#include "common/fixtures.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "platform/programfolder.h"
#include "presentation/runningpresentation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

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
        SetProgramFolder(folder.path());
        const bool rows = db.addEntry(QStringLiteral("Amazing Grace"), QStringLiteral("John Newton")) > 0
                          && db.addEntry(QStringLiteral("Call to Worship"), QString(), {{"Liturgy", true}}) > 0
                          && db.addEntry(QStringLiteral("Easter Slides"), QString(),
                                         {{"PowerPointFile", QStringLiteral("Easter.ppt")}}) > 0
                          && db.addEntry(QStringLiteral("Harvest Slides"), QString(),
                                         {{"PowerPointFile", QStringLiteral("Harvest.ppt")}}) > 0;
        if (!rows)
            return false;
        gDatabasePath = db.path();
        w = frmChorus();
        if (!w->loadSucceeded())
            return false;
        w->show();
        return QTest::qWaitForWindowExposed(w);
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
        unloadFrmChorus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jet::Workspace::defaultWorkspace().close();
        gDb.reset();
        gWs = nullptr;
        gDatabasePath.clear();
        SetProgramFolder(QString());
        gPresentation.reset();
        gBibleLoaded = false;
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
