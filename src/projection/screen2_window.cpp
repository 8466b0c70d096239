// The one projection window: made, placed over the projection area, made
// ahead (native window and pixels) before the first Display, shown, and
// unloaded by Esc.
#include "projection/screen2.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "library/projectionlink.h"
#include "platform/forminstance.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "platform/windowexposure.h"
#include "platform/windowsurface.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/outlinepagelabel.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "settings/projectionsize.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

QRect projectionRect()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!screenGeometry().dualScreen)
        return primary ? primary->geometry() : QRect();
    if (const auto projector = ProjectionSize::projectorScreen())
        return *projector;
    return QRect(Twips::toPixelsXRounded(screenGeometry().primaryWidth), 0, Twips::toPixelsXRounded(screenGeometry().screenW),
                 Twips::toPixelsYRounded(screenGeometry().screenH));
}

} // namespace

Screen2 *screen2()
{
    return FormInstance<Screen2>::get();
}

bool screen2Loaded()
{
    return FormInstance<Screen2>::loaded();
}

bool focusProjection()
{
    if (!screen2Loaded())
        return false;
    Screen2 *w = screen2();
    if (!w->isVisible())
        return false;
    w->activateWindow();
    w->setFocus();
    return true;
}

void unloadScreen2()
{
    FormInstance<Screen2>::unload();
    // The list's entry is made ready again for the next Display.
    if (ProjectionHost *host = projectionHost())
        host->projectionUnloaded();
}

void InstallScreen2Links()
{
    ProjectionLink::Hooks &h = ProjectionLink::hooks();
    h.visible = [] { return screen2Loaded() && screen2()->isVisible(); };
    h.setAllowNextPage = [](bool allow) { screen2()->bAllowNextPage = allow; };
    h.adjustScrollPosition = [] { Screen2::AdjustScrollPosition(); };
    h.unloadLabelSequence = [] {
        if (frmSmallScreenLoaded())
            frmSmallScreen()->UnloadLabelSequence();
    };
}

namespace {

// On the projector the projection stays above every other window (the
// window manager's layer of windows kept above); covering the operator's
// one screen, it stacks as any other window, so that the operator can
// still reach another program.
void keepAboveOtherWindows(Screen2 *w, bool above)
{
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown)
        w->show();
}

} // namespace

void PositionScreen2()
{
    Screen2 *w = screen2();
    keepAboveOtherWindows(w, screenGeometry().dualScreen);
    if (screenGeometry().dualScreen) {
        w->setWindowTitle(QString());
        if (w->olBibleVerse)
            w->olBibleVerse->setCaption(QString());
        if (projectionState().smallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(QString());
        if (!w->isMaximized())
            w->setGeometry(projectionRect());
        if (projectionState().homePageOn && projectionHost())
            projectionHost()->showHomePageMark(true);
    } else {
        w->setGeometry(projectionRect());
        Twips::move(w->lblMusic, Twips::fromPixelsX(w->lblMusic->x()), screenGeometry().screenH - ProjectionSize::scaled(400));
    }
}

void ShowScreenLabel()
{
    Screen2 *w = screen2();
    if (w->lblScreen[0])
        w->lblScreen[0]->setVisible(true);
}

void ResetProjectionForEntry(const QString &sequence)
{
    Screen2 *w = screen2();
    Screen2State &st = screen2State();
    st.bOutOfSeq = false;
    projectionState().verseDone = false;
    projectionState().seqPos = 1;
    projectionState().seqLen = 1;
    st.bNoMoreLines = false;
    w->lblCopyright->hide();
    st.bDontShowCopyright = false;
    // The resume mark belongs to the entry it was set in: kept, a jump in
    // the new entry would resume at the old entry's step.
    projectionState().resumePos = 0;
    while (w->lblSeq.size() > 2)
        delete w->lblSeq.takeLast();
    projectionState().sequence = sequence;
    st.sActualSequence = projectionState().sequence;
}

namespace {

void makeNativeWindow(Screen2 *w, QWidget *owner)
{
    if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    // A window of the program, not one of the main window: a window
    // manager takes a main window's own windows down with it, and the
    // projection stays up when the operator minimises the main window.
    w->winId();
    if (QWindow *handle = w->windowHandle())
        handle->setTransientParent(nullptr);
}

// The native window made before the first Display, the place and size it
// was made at and the projection's place it was made for, until that
// Display.
struct MadeAhead
{
    QPointer<Screen2> window;
    QRect at;
    QRect projection;
};

MadeAhead &madeAhead()
{
    static MadeAhead made;
    return made;
}

} // namespace

void PrepareProjectionWindow(QWidget *owner)
{
    Screen2 *w = FormInstance<Screen2>::makeAside();
    if (!w)
        return;
    if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    // The controls of the last Display go now, not at the next.
    w->renewControlsAhead();
    if (w->internalWinId()) {
        // Shown before: it keeps its native window and pixels from then.
        // Made ahead where the projection no longer stands (the screen mode
        // changed in the options, a projector plugged in or out since): made
        // again at its place now, not at Display.
        const MadeAhead &made = madeAhead();
        if (made.window != w || w->isVisible() || made.projection == projectionRect())
            return;
        w->dropNativeWindow();
    }
    // Its native window is made where the projection stands, never mapped
    // until Display: one made at the design place and moved before it is
    // first mapped may be placed by the window manager.
    keepAboveOtherWindows(w, screenGeometry().dualScreen);
    const QRect projection = projectionRect();
    w->setGeometry(projection);
    makeNativeWindow(w, owner);
    // The window's pointer (none on the projection) goes on its native
    // window now: the first show looked it up in the system's cursor
    // themes, reading their files, before asking for the window's map.
    if (QWindow *handle = w->windowHandle())
        handle->setCursor(w->cursor());
    // The footers in the fonts and places Display gives them: the fonts
    // found and measured now, where the first Display did it between its
    // key and the window's show.
    w->setFooterFontSizes();
    w->placeFooters();
    WindowSurface::makeReadyAhead(w);
    madeAhead() = MadeAhead{w, w->geometry(), projection};
    TimingProbe::mark("projection's native window made ahead");
}

bool WriteProjectionPixels(qsizetype &next, qint64 budgetNs)
{
    if (!projectionMadeAhead()) {
        next = -1;
        return true;
    }
    next = WindowSurface::writePages(madeAhead().window, next, budgetNs);
    return next < 0;
}

bool projectionMadeAhead()
{
    const MadeAhead &made = madeAhead();
    return made.window && made.window->internalWinId() && !made.window->isVisible()
           && made.projection == projectionRect();
}

void RaiseProjectionMadeAhead()
{
    // Qt raises every window it shows. A raise that moves the unmapped
    // window in the stack (windows made after it, the small monitor's, lie
    // above it) is carried out by the window manager and comes back as a
    // move of the window; Qt then asks the server where the window is, and
    // when the window manager has just put it into its frame the answer is
    // the frame's place before the window manager placed it: Qt took the
    // projection for a window of the operator's monitor until the frame's
    // move came, and painted the whole first page a second time. Raised
    // now, where nothing is seen, the show's raise moves nothing.
    if (!projectionMadeAhead())
        return;
    madeAhead().window->raise();
    WindowManager::sendNow();
}

void ShowProjection(QWidget *owner)
{
    TimingProbe::mark("show: begin");
    Screen2 *w = screen2();
    MadeAhead &made = madeAhead();
    if (made.window) {
        // The projection now stands elsewhere (a projector plugged in at
        // another resolution, or unplugged, since): the native window made
        // ahead is made again at its place, as it is for a first Display.
        if (made.window == w && w->internalWinId() && w->geometry() != made.at)
            w->dropNativeWindow();
        made = MadeAhead{};
    }
    makeNativeWindow(w, owner);
    // Its pixels are made while the window manager maps it.
    WindowSurface::makeReady(w);
    TimingProbe::mark("show: native window and its pixels");
    w->show();
    TimingProbe::mark("show: shown");
    w->raise();
    w->activateWindow();
    keepNoticeAbove(w);
    // The window manager maps it while the program goes on.
    WindowManager::sendNow();
    // Its page painted and sent to the X server while the window manager
    // maps it, not once the map comes back.
    WindowExposure::paintWhileMapped(w);
    TimingProbe::mark("show: painted while mapped");
}

void DisplayOnProjection()
{
    ProjectionHost *host = projectionHost();
    if (!host)
        return;
    projectionState().blackScreen = false;
    projectionState().homePageOn = false;
    projectionState().textCleared = false;
    ProjectionSize::FollowScreens();
    ResetProjectionForEntry(host->entry().sequence);
    PositionScreen2();
    screen2()->GetNextsong();
    ShowProjection(host->window());
    try {
        if (host->hasCurrentRow())
            projectionState().shownRef = host->currentRef();
    } catch (const jet::Error &) {
        logSkipped();
    }
}
