// The Display button's handler: sends the main window's current entry to
// the projection window.
#include "live/displaypanel.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "library/projectionlink.h"
#include "live/keysatdisplay.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "platform/datacontrol.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"
#include "bible/biblestate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>

void DisplayPanel::cmdDisplay_Click()
{
    TimingProbe::mark("display: begin");
    // Keys typed from now until the projection has the keyboard are its own.
    KeysAtDisplay::Run held(keysAtDisplay);
    if (!startDisplay())
        return;

    QPointer<Screen2> projection = screen2();
    // The preview's tick still waiting after a move in the list is held
    // back while the projection loads and shows its page, and runs once
    // Display is done: dropped, it left the preview box hidden (its title
    // and picture, which the move hides until that tick) until an Esc.
    const bool previewWaited = m_host.holdPreview();
    const auto previewAfterDisplay =
        qScopeGuard([letGo = m_host.letGoPreview, previewWaited] { letGo(previewWaited); });
    loadOnProjection(projection);

    // Keys already typed on the projection and timers run now; an Esc
    // among them takes the projection window away, and Display ends.
    QPointer<DisplayPanel> self(this);
    QPointer<QMainWindow> window = m_host.window;
    QCoreApplication::processEvents();
    TimingProbe::mark("display: events run");
    if (!self || !window || !projection || !screen2Loaded() || screen2() != projection)
        return;
    showOnProjection(projection);
    held.shown(projection);
    TimingProbe::mark("display: end");
}

// The screen states and the small monitor made ready for a new entry. False
// when Display ends here: no entry, or a presentation, whose slide show
// starts instead.
bool DisplayPanel::startDisplay()
{
    if (m_host.pastLastRow())
        return false;

    // The screen states, and the use of the entry shown until now.
    projectionState().blackScreen = false;
    projectionState().homePageOn = false;
    projectionState().textCleared = false;
    step([] { Paging::recordUseOfShownEntry(); });
    lblHome->hide();
    m_host.watchShow(false);
    if (settingsState().showMonitor && projectionState().smallScreenShown)
        ProjectionLink::unloadLabelSequence();
    if (settingsState().showMonitor)
        LiveLinks::prepareSmallScreen();

    // A presentation starts its slide show instead; a column that cannot
    // be read counts as a presentation.
    bool presentation = true;
    step([&] {
        presentation = !m_host.list->recordset().value(QStringLiteral("PowerPointFile")).toString().isEmpty();
    });
    if (presentation) {
        if (!presentationState().noPowerPoint)
            LiveLinks::runPowerPoint();
        return false;
    }
    liveState().endShowOnDisplay = true;
    return true;
}

// The entry's first page loaded on the projection window, placed for the
// screens as they are now.
void DisplayPanel::loadOnProjection(Screen2 *projection)
{
    m_host.stopSearchDelay();
    projectionState().entryType = Paging::categoryListText();
    // A projector plugged in at another resolution since the last Display.
    step([] { ProjectionSize::FollowScreens(); });
    ResetProjectionForEntry(m_host.sequence());
    step([] { PositionScreen2(); });
    TimingProbe::mark("display: positioned");
    if (screenGeometry().dualScreen && settingsState().showMonitor)
        ProjectionLink::unloadLabelSequence();
    step([&] {
        if (projection)
            projection->GetNextsong();
    });
    TimingProbe::mark("display: entry loaded");

    if (m_host.currentTab() == 1)
        m_host.passageShown();
}

// The page shown on the projection, copied to the small monitor, and the
// keyboard given to the projection; a slide show still running ends.
void DisplayPanel::showOnProjection(Screen2 *w)
{
    w->setFooterFontSizes();

    if (screenGeometry().dualScreen) {
        // Events run above may have turned the home page on again.
        if (!projectionState().homePageOn) {
            if (!bibleState().verseRequest)
                ShowScreenLabel();
            const bool outline = m_host.outline();
            if (w->lblScreen[0])
                w->lblScreen[0]->setOutLineShown(outline);
            if (w->olBibleVerse)
                w->olBibleVerse->setOutLineShown(outline);
        }
        if (settingsState().showMonitor) {
            if (!bibleState().verseRequest)
                LiveLinks::UpdateSmallScreen();
            TimingProbe::mark("display: small screen copied");
        }
        if (m_host.currentTab() == 0)
            Screen2::AdjustScrollPosition();
    }
    // The footers stand where the window's activation keeps them from its
    // first paint on.
    w->placeFooters();
    ShowProjection(m_host.window);
    TimingProbe::mark("display: projection shown");
    // The small monitor's window once the projection's first page has gone
    // to the X server: the window manager maps the projection first, and
    // sets the small monitor up after that page.
    if (screenGeometry().dualScreen && settingsState().showMonitor)
        LiveLinks::showSmallScreenAfterPaint(m_host.window, w);

    // A slide show still running ends.
    if (presentationState().showRunning) {
        presentationState().showRunning = false;
        LiveLinks::setEscHotKey(false);
        if (settingsState().showMonitor)
            LiveLinks::stopSmallScreenTimer();
        LiveLinks::exitSlideShow();
        m_host.watchShow(false);
        FlushKeyStates();
    }

    if (!screenGeometry().dualScreen) {
        // The projection covers the one screen; its Esc brings this back.
        m_host.hideTabs();
        m_host.window->hide();
    }
    step([&] {
        const jet::Recordset &rs = m_host.list->recordset();
        if (rs.hasCurrent())
            projectionState().shownRef = rs.value(QStringLiteral("Ref")).toInt();
    });
    if (m_host.currentTab() == 0)
        Screen2::AdjustScrollPosition();
    if (w->isVisible()) {
        w->activateWindow();
        w->setFocus();
    }
    bibleState().verseRequest = false;
    liveState().displayShown = true;
}
