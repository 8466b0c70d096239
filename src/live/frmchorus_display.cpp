// The Display button: sends the main window's current entry to the
// projection window. Also the operator's indicators around the live
// state: the LIVE strip and HOME PAGE label's clicks, and the status bar.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "editor/editorpanel.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "library/searchpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/projectionlink.h"
#include "live/frmchorus_projectionhost.h"
#include "live/keysatdisplay.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "platform/defaultbutton.h"
#include "platform/eventhook.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/outlinehost.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/presentationpanel.h"
#include "presentation/presentationstate.h"
#include "projection/displaypreview.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <cmath>

namespace {

// Enter that no control of the window took presses the button that has the
// focus, else the default button: Enter on a focused Favourites button
// lists the favourites rather than putting the entry on the projection.
bool defaultButtonKey(FrmChorus *w, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    QPushButton *b = DefaultButton::forEnter(w);
    if (!b)
        return false;
    if (b == w->cmdDisplay)
        w->cmdDisplay_Click();
    else
        b->click();
    return true;
}

// The status bar's mouse: a press anywhere on it, a click on a panel, and
// the pointer's place along it.
bool statusBarMouse(FrmChorus *w, QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        w->StatusBar1_MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        for (int i = 1; i < int(w->StatusBar1Panel.size()); ++i) {
            if (watched == w->StatusBar1Panel[std::size_t(i)])
                w->StatusBar1_PanelClick(i);
        }
        break;
    default: {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QPoint p = w->StatusBar1->mapFromGlobal(me->globalPosition().toPoint());
        w->StatusBar1_MouseMove(Twips::fromPixelsX(p.x()));
        break;
    }
    }
    return false;
}

} // namespace

void FrmChorus::setUpDisplayAndLive()
{
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { cmdDisplay_Click(); });
    // Its Alt+D presses it at once and clicks it ~100 ms later.
    keysAtDisplay = new KeysAtDisplay(this);
    keysAtDisplay->watch(cmdDisplay);
    DefaultButton::set(cmdDisplay);
    projectionFace = makeProjectionHost(*this);
    displayPreview = new DisplayPreview(*projectionFace);
    // Every move of the list (a row picked, a search, a list mode, a tab,
    // a plan step) and every key typed into the search box (a quick find
    // moves the list) starts the preview's rest again.
    if (datPrimaryRS)
        connect(datPrimaryRS, &DataControl::recordChange, displayPreview, &DisplayPreview::listMoved);
    if (m_searchPanel)
        connect(m_searchPanel, &SearchPanel::searchEdited, displayPreview, &DisplayPreview::listMoved);

    for (int i = 1; i < int(StatusBar1Panel.size()); ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMouseTracking(true);
        StatusBar1->addWidget(panel, i == 1 ? 1 : 0);
        StatusBar1Panel[std::size_t(i)] = panel;
    }
    StatusBar1->setMouseTracking(true);

    // The Display button's default role, the indicator labels' clicks and
    // the status bar's mouse.
    EventHook::install(this, {this}, {QEvent::KeyPress},
                       [this](QObject *, QEvent *e) { return defaultButtonKey(this, static_cast<QKeyEvent *>(e)); });
    EventHook::install(this, {lblLive, lblHome},
                       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick},
                       [this](QObject *watched, QEvent *) {
                           if (watched == lblLive)
                               lblLive_Click();
                           else
                               lblHome_Click();
                           return true;
                       });
    EventHook *statusBar = EventHook::install(
        this, {StatusBar1}, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove},
        [this](QObject *watched, QEvent *e) { return statusBarMouse(this, watched, e); });
    for (QLabel *panel : StatusBar1Panel)
        statusBar->watch({panel});
}

void FrmChorus::cmdDisplay_Click()
{
    TimingProbe::mark("display: begin");
    // Keys typed from now until the projection has the keyboard are its own.
    KeysAtDisplay::Run held(keysAtDisplay);
    if (m_entryListPanel->gridPastLastRow())
        return;

    // The screen states, and the use of the entry shown until now.
    projectionState().blackScreen = false;
    projectionState().homePageOn = false;
    projectionState().textCleared = false;
    step([] { Paging::recordUseOfShownEntry(); });
    lblHome->hide();
    presentationPanel->watchShow(false);
    if (settingsState().showMonitor && projectionState().smallScreenShown)
        ProjectionLink::unloadLabelSequence();
    if (settingsState().showMonitor)
        LiveLinks::prepareSmallScreen();

    // A presentation starts its slide show instead; a column that cannot
    // be read counts as a presentation.
    bool presentation = true;
    step([&] {
        presentation = !datPrimaryRS->recordset().value(QStringLiteral("PowerPointFile")).toString().isEmpty();
    });
    if (presentation) {
        if (!presentationState().noPowerPoint)
            LiveLinks::runPowerPoint();
        return;
    }
    liveState().endShowOnDisplay = true;

    QPointer<Screen2> projection = screen2();
    // The preview's tick still waiting after a move in the list is held
    // back while the projection loads and shows its page, and runs once
    // Display is done: dropped, it left the preview box hidden (its title
    // and picture, which the move hides until that tick) until an Esc.
    QPointer<FrmChorus> self(this);
    const auto previewAfterDisplay = qScopeGuard([self, waiting = m_editorPanel->widgets().Timer3->isActive()] {
        if (self && waiting)
            self->editorPanel()->widgets().Timer3->start();
    });
    m_editorPanel->widgets().Timer3->stop();
    m_searchPanel->stopSearchDelay();
    projectionState().entryType = Paging::categoryListText();
    // A projector plugged in at another resolution since the last Display.
    step([] { ProjectionSize::FollowScreens(); });
    ResetProjectionForEntry(m_editorPanel->widgets().txtSequence->text());
    step([] { PositionScreen2(); });
    TimingProbe::mark("display: positioned");
    if (screenGeometry().dualScreen && settingsState().showMonitor)
        ProjectionLink::unloadLabelSequence();
    step([&] { projection->GetNextsong(); });
    TimingProbe::mark("display: entry loaded");

    if (SSTab1->currentIndex() == 1) {
        const double first = NumberText::leadingNumber(m_editorPanel->widgets().txtRef->text());
        step([&] {
            const int node = int(NumberText::roundHalfEven(first));
            if (m_biblePanel->bibleModel()->tree().contains(node))
                m_biblePanel->setCurrentNode(node);
        });
        m_biblePanel->setLastNode(int(NumberText::roundHalfEven(first)));
        bibleState().endText = m_editorPanel->widgets().txtBCV2->text();
    }

    // Keys already typed on the projection and timers run now; an Esc
    // among them takes the projection window away, and Display ends.
    QCoreApplication::processEvents();
    TimingProbe::mark("display: events run");
    if (!self || !projection || !screen2Loaded() || screen2() != projection)
        return;
    Screen2 *w = projection;

    w->setFooterFontSizes();

    if (screenGeometry().dualScreen) {
        // Events run above may have turned the home page on again.
        if (!projectionState().homePageOn) {
            if (!bibleState().verseRequest)
                ShowScreenLabel();
            const bool outline = m_editorPanel->widgets().chkOutline->checkState() == Qt::Checked;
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
        if (SSTab1->currentIndex() == 0)
            Screen2::AdjustScrollPosition();
    }
    // The footers stand where the window's activation keeps them from its
    // first paint on.
    w->placeFooters();
    ShowProjection(this);
    TimingProbe::mark("display: projection shown");
    // The small monitor's window once the projection's first page has gone
    // to the X server: the window manager maps the projection first, and
    // sets the small monitor up after that page.
    if (screenGeometry().dualScreen && settingsState().showMonitor)
        LiveLinks::showSmallScreenAfterPaint(this, w);

    // A slide show still running ends.
    if (presentationState().showRunning) {
        presentationState().showRunning = false;
        LiveLinks::setEscHotKey(false);
        if (settingsState().showMonitor)
            LiveLinks::stopSmallScreenTimer();
        LiveLinks::exitSlideShow();
        presentationPanel->watchShow(false);
        FlushKeyStates();
    }

    if (!screenGeometry().dualScreen) {
        // The projection covers the one screen; its Esc brings this back.
        SSTab1->hide();
        hide();
    }
    step([&] {
        const jet::Recordset &rs = datPrimaryRS->recordset();
        if (rs.hasCurrent())
            projectionState().shownRef = rs.value(QStringLiteral("Ref")).toInt();
    });
    if (SSTab1->currentIndex() == 0)
        Screen2::AdjustScrollPosition();
    if (w->isVisible()) {
        w->activateWindow();
        w->setFocus();
    }
    bibleState().verseRequest = false;
    liveState().displayShown = true;
    held.shown(w);
    TimingProbe::mark("display: end");
}

void FrmChorus::cmdDisplay_KeyDown(int, int) {}

// ---- The indicators -----------------------------------------------------------

void FrmChorus::lblLive_Click()
{
    focusProjection();
}

void FrmChorus::lblHome_Click()
{
    focusProjection();
}

void FrmChorus::StatusBar1_MouseDown()
{
    QCoreApplication::processEvents();
}

void FrmChorus::StatusBar1_MouseMove(double x)
{
    if (x > 760)
        StatusBar1->setToolTip(QStringLiteral(" Display mode background setting. (Click to change) "));
    else
        StatusBar1->setToolTip(QLatin1Char(' ') + QLocale().toString(QDate::currentDate(), QLocale::LongFormat)
                               + QLatin1Char(' '));
}

void FrmChorus::StatusBar1_PanelClick(int panel)
{
    if (panel < 1 || panel >= int(StatusBar1Panel.size()) || !StatusBar1Panel[std::size_t(panel)])
        return;
    if (!StatusBar1Panel[std::size_t(panel)]->text().startsWith(QLatin1String("Display")))
        return;
    if (focusProjection()) {
        // The projection's V key switches the video background itself.
        int key = Vk::KeyV;
        int shift = 0;
        screen2()->Form_KeyDown(key, shift);
        return;
    }
    projectionState().videoBackground = !projectionState().videoBackground;
    StatusBar1Panel[2]->setText(projectionState().videoBackground ? QStringLiteral("Display: video background enabled")
                                                 : QStringLiteral("Display: normal"));
}
