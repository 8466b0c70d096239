// The shutdown: closing the main window (its close box, File, Exit, the
// session ending, or quitting after a failed start-up) ends the slide
// show, saves the window's own settings, an edit in progress and the
// usage register, gives the desktop back, unloads every window and closes
// the entry database. Nothing is asked; a step that fails is left out.
// Only an edit the database refuses to store keeps the window open.
#include "bible/bibletreemodel.h"
#include "core/dbglobals.h"
#include "core/dialog.h"
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "live/noticepanel.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/shutdownsettings.h"
#include "library/frmeditcat.h"
#include "library/frmfilter.h"
#include "live/livelinks.h"
#include "pictures/frmpictures.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/numbertext.h"
#include "platform/operatormonitor.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "presentation/presentationstate.h"
#include "presentation/runningpresentation.h"
#include "projection/frmmessage.h"
#include "projection/screen2.h"
#include "reports/reportwindows.h"
#include "presentation/presentationpanel.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

namespace {

// Runs one step; a step that fails is left out.
template <class F>
void skipOnError(F &&step)
{
    try {
        step();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

} // namespace

ShutdownSettings::Values FrmChorus::settingsToKeep() const
{
    ShutdownSettings::Values v;
    if (m_readSongbookSearch)
        v.songbookSearch = m_searchPanel->favouritesOnly();
    if (m_readNotice)
        v.notice = m_noticePanel->settings();
    if (m_placed) {
        const QPoint onMonitor = OperatorMonitor::fromDesktop(pos());
        v.left = qRound(Twips::fromPixelsX(onMonitor.x()));
        v.top = qRound(Twips::fromPixelsY(onMonitor.y()));
    }
    return v;
}

void FrmChorus::closeEvent(QCloseEvent *event)
{
    // An entry being added or edited is stored first. When the database
    // refuses it (a full disk), the window stays open with the entry as
    // typed: the operator has been told, and may free space and close
    // again, or copy the text; closing now would lose it.
    if (!m_shuttingDown && gDb && m_editorPanel->updateOffered()) {
        skipOnError([&] { m_editorPanel->cmdUpdate_Click(); });
        if (m_editorPanel->updateOffered()) {
            BusyCursor::setNormal();
            event->ignore();
            return;
        }
    }
    Form_QueryUnload();
    event->accept();
}

void FrmChorus::Form_QueryUnload()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;

    BusyCursor::setBusy();
    skipOnError([&] { presentationPanel->stopReturnWatch(); });
    if (!presentationState().noPowerPoint) {
        skipOnError([] { LiveLinks::exitSlideShow(); });
        skipOnError([&] { presentationPanel->watchShow(false); });
    }
    gPresentation.reset();

    skipOnError([&] { ShutdownSettings::write(settingsToKeep()); });
    // An entry being added or edited is stored as Update stores it, and
    // while the database is still open.
    skipOnError([&] {
        if (gDb && m_editorPanel->updateOffered())
            m_editorPanel->cmdUpdate_Click();
    });
    skipOnError([&] { DoTheUsesUpdates(); });

    skipOnError([] { LiveLinks::setEscHotKey(false); });
    skipOnError([] { LiveLinks::setNextPrevHotKeys(false); });
    skipOnError([&] { m_biblePanel->bibleModel()->clear(); });

    if (!screenGeometry().dualScreen)
        skipOnError([&] { Info1->cleanUp(); });
    skipOnError([&] { Info1->showDesktopIcons(); });
    skipOnError([&] { Info1->showTaskBar(); });

    // The other windows; the small monitor stores its place as it goes.
    skipOnError([] { LiveLinks::unloadSmallScreen(); });
    skipOnError([] { unloadFrmSplash(); });
    skipOnError([] { unloadScreen2(); });
    skipOnError([] { unloadFrmMessage(); });
    skipOnError([] { unloadFrmPictures(); });
    skipOnError([] { unloadDialog(); });
    skipOnError([] { unloadReportWindows(); });
    skipOnError([] { unloadFrmFilter(); });
    skipOnError([] { unloadFrmEditCat(); });

    // Bound changes not yet stored are written while the database is open.
    skipOnError([&] { datPrimaryRS->close(); });
    skipOnError([&] { closeDatabases(); });
    BusyCursor::setNormal();
}
