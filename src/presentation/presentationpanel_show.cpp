// Running a slide show of a presentation entry on the projection monitor
// through the presentation engine, the show buttons and the slide stepper,
// and the watch over the show: Timer5 (its end, the show keys, a timed
// show kept running), Timer6 (the main window back after a show) and the
// small monitor's slide timer.
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "presentation/presentationpanel.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "live/livestate.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/globalhotkey.h"
#include "platform/keystatetracker.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "presentation/presentationengine.h"
#include "presentation/presentationstate.h"
#include "presentation/slidefiles.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/displaysettings.h"
#include "settings/projectionsize.h"
#include "presentation/slidestepper.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

EnginePresentation *running()
{
    auto *p = dynamic_cast<EnginePresentation *>(gPresentation.get());
    if (!p || !p->isOpen())
        throw PresentationGone();
    return p;
}

SlideShowView *view()
{
    return running()->view();
}

int showState()
{
    return view()->state();
}

void setShowState(int state)
{
    view()->setState(state);
}

bool noOpenPresentation()
{
    return !gPPApp || gPPApp->presentationsCount() == 0;
}

bool pressed(int vk)
{
    return KeyStateTracker::instance().asyncKeyState(vk) != 0;
}

// The projection monitor in pixels: the projector screen in dual-screen
// mode, else the one screen.
QRect showRect()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!screenGeometry().dualScreen)
        return primary ? primary->geometry() : QRect(0, 0, 800, 600);
    if (const auto projector = ProjectionSize::projectorScreen())
        return *projector;
    return QRect(Twips::toPixelsXRounded(screenGeometry().primaryWidth), screenGeometry().secondMonitorTop, Twips::toPixelsXRounded(screenGeometry().displayW),
                 Twips::toPixelsYRounded(screenGeometry().displayH));
}

int leadingWhole(const QLineEdit *box)
{
    return int(NumberText::leadingNumber(box->text()));
}

} // namespace

// ---- The small monitor's slide timer --------------------------------------------------

void PresentationPanel::startSmallScreenTimer()
{
    FrmSmallScreen *s = frmSmallScreen();
    if (!s->Timer1->property("slideTick").toBool()) {
        s->Timer1->setProperty("slideTick", true);
        connect(s->Timer1, &QTimer::timeout, this, [this] { smallScreenSlideTick(); });
    }
    s->Timer1->start();
}

// The small monitor's Timer1: the current slide's picture and number.
void PresentationPanel::smallScreenSlideTick()
{
    if (!presentationState().showRunning || !frmSmallScreenLoaded())
        return;
    try {
        FrmSmallScreen *s = frmSmallScreen();
        SlideShowView *v = view();
        const int state = v->state();
        if (state > SlideShowView::Paused)
            return;
        if (state != SlideShowView::Running && !presentationState().showPaused) {
            v->setState(SlideShowView::BlackScreen);
            v->setState(SlideShowView::Running);
        }
        const int position = v->currentShowPosition();
        if (position != slideShow.iLastSlidePos) {
            slideShow.iLastSlidePos = short(position);
            const int slide = v->currentSlide();
            slideShow.iActualSlidePosition = short(slide);
            const QString picture = SlideFiles::slidePicture(SlideFiles::slideFolder(slideShow.sSlideFolder), slide);
            const QPixmap p(picture);
            if (!p.isNull()) {
                s->Image1->setPixmap(p.scaled(s->Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                s->lblSmall->hide();
            } else {
                s->Image1->clear();
            }
        }
        // The range's own slide numbers: hidden slides are not counted.
        s->lblSlide->setCaption(QStringLiteral("Slide:  ") + QString::number(v->currentSlide())
                                + QStringLiteral(" of  ") + QString::number(v->lastSlide()));
        s->lblSlide->show();
        s->lblSlide->raise();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

// ---- Starting the show ---------------------------------------------------------------

void PresentationPanel::RunPowerPoint()
{
    bool mainHidden = false;
    const auto abandon = [&] {
        // Nothing runs: the operator's screen comes back as it was.
        Timer6->stop();
        LiveLinks::setEscHotKey(false);
        step([&] { gPresentation.reset(); });
        if (m_host.window->windowTitle() == QLatin1String("Loading PowerPoint"))
            m_host.window->setWindowTitle(QStringLiteral("Cantiva"));
        optManual->setEnabled(true);
        optTimed->setEnabled(true);
        if (mainHidden) {
            step([&] { m_host.showTaskBar(); });
            m_host.window->show();
        }
    };
    Timer6->start();
    LiveLinks::setEscHotKey(true);
    const QRect place = showRect();
    if (!screenGeometry().dualScreen)
        step([&] { QCursor::setPos(place.bottomRight()); });
    projectionState().seqPos = Paging::kPastAnySequence;
    projectionState().blackScreen = false;
    projectionState().verseDone = true;
    optTimed->setEnabled(false);
    optManual->setEnabled(false);
    presentationState().showPaused = !optTimed->isChecked();

    QString stored;
    step([&] { stored = m_list->recordset().value(QStringLiteral("PowerPointFile")).toString(); });
    const QString file = ProgramPath(QStringLiteral("PowerPoint/") + stored);
    if (stored.isEmpty() || !QFileInfo::exists(file)) {
        abandon();
        // Said where the operator started it on the main window (Display);
        // a plan step on the projection keeps the projection's keys.
        if (!stored.isEmpty() && m_host.window->isActiveWindow())
            sayMissingPresentation();
        return;
    }
    m_host.window->setWindowTitle(QStringLiteral("Loading PowerPoint"));
    m_showTitle = m_host.entryTitle();

    PresentationApp *app = presentationApp();
    std::shared_ptr<EnginePresentation> p = app ? app->open(file, SlideFiles::slideFolder(stored)) : nullptr;
    if (!p) {
        abandon();
        return;
    }
    const auto previous = gPresentation;
    gPresentation = p;
    p->settings.showType = 1;
    presentationState().timedSlides = optTimed->isChecked();
    p->settings.advanceMode = presentationState().timedSlides ? SlideShowSettings::UseSlideTimings : SlideShowSettings::ManualAdvance;

    const int count = p->slidesCount();
    const int last = leadingWhole(txtSlideEnd);
    // A range that starts after its end shows nothing: refused as a range
    // beyond the last slide is, and said as what it is.
    const int first = leadingWhole(txtSlideStart);
    if (last > count || first > last) {
        if (m_host.window->isVisible() || screenGeometry().dualScreen)
            MsgBox(last > count ? QStringLiteral("Slide Range incorrect, maximum slide number for this show is ")
                                      + QString::number(count)
                                : QStringLiteral("Slide Range incorrect, the range starts at slide ")
                                      + QString::number(first) + QStringLiteral(" after its last slide ")
                                      + QString::number(last),
                   MsgButtons::OK, MsgIcon::Exclamation);
        p->close();
        abandon();
        return;
    }
    p->settings.endingSlide = last;
    p->settings.startingSlide = leadingWhole(txtSlideStart);
    slideShow.iSlideStart = short(p->settings.startingSlide);
    p->settings.rangeType = 2;
    p->settings.loopUntilStopped = true;
    p->saved = true;

    if (!screenGeometry().dualScreen) {
        step([&] { m_host.hideTaskBar(); });
        m_host.window->hide();
        mainHidden = true;
    }
    SlideShowWindow *window = nullptr;
    try {
        window = p->run();
        window->setGeometry(place);
        window->raise();
        window->activateWindow();
        window->view()->pointerType = 3;
    } catch (...) {
        logSkipped(std::source_location::current());
        p->close();
        abandon();
        return;
    }
    presentationState().showRunning = true;
    projectionState().bibleOnScreen = false;
    slideShow.iLastSlidePos = 0;
    slideShow.iActualSlidePosition = 0;
    slideShow.sSlideFolder = stored.toLower();
    // The folder keeps the stored name's letter case.
    slideShow.sSlideFolder = stored;

    if (screenGeometry().dualScreen) {
        if (settingsState().showMonitor) {
            step([&] {
                LiveLinks::showSmallScreen(m_host.window);
                frmSmallScreen()->lblBible->hide();
                startSmallScreenTimer();
            });
        }
        step([&] { m_host.setLive(true); });
    }
    enableShowControls(true, false);
    m_host.entryCommandsOff();
    step([] { unloadScreen2(); });
    // The previous show's presentation closes.
    if (previous && previous.get() != p.get())
        step([&] {
            if (auto *old = dynamic_cast<EnginePresentation *>(previous.get()))
                old->close();
        });
    if (m_host.window->windowTitle() == QLatin1String("Loading PowerPoint"))
        m_host.window->setWindowTitle(QStringLiteral("Cantiva"));
    step([&] {
        if (PresentationApp::noRestartOn(PresentationApp::operatingSystem()))
            presentationState().noRestart = true;
    });
    Timer5->start();
    if (screenGeometry().dualScreen) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        step([&] { m_host.setLive(true); });
        PPFocus();
    } else {
        LiveLinks::setNextPrevHotKeys(true);
    }
    slideShow.sPresentationName = SlideFiles::titleOf(stored);
}

void PresentationPanel::PPFocus()
{
    if (!screenGeometry().dualScreen || !presentationState().showRunning)
        return;
    step([&] { m_host.setLive(true); });
    m_host.showHome(projectionState().homePageOn);
    step([] {
        SlideShowWindow *show = running()->slideShowWindow();
        show->raise();
        show->activateWindow();
    });
    if (!presentationState().showPaused)
        step([] { setShowState(SlideShowView::Running); });
    step([&] { m_host.setLive(true); });
    Timer5->start();
}

void PresentationPanel::DoPowerPointView()
{
    step([] {
        if (presentationState().timedSlides) {
            if (showState() == SlideShowView::Done) {
                setShowState(SlideShowView::BlackScreen);
                setShowState(SlideShowView::Running);
            }
        } else {
            setShowState(SlideShowView::Paused);
        }
    });
}

void PresentationPanel::endSlideShow()
{
    step([] {
        if (gPresentation)
            running()->close();
    });
}

// ---- The show buttons and the stepper -------------------------------------------------------

void PresentationPanel::cmdBlack_Click()
{
    try {
        setShowState(SlideShowView::BlackScreen);
    } catch (...) {
        logSkipped(std::source_location::current());
        return;
    }
    presentationState().showPaused = true;
    if (projectionState().smallScreenShown && frmSmallScreenLoaded()) {
        FrmSmallScreen *s = frmSmallScreen();
        s->lblBlack->setBackColour(0);
        s->lblBlack->show();
    }
}

void PresentationPanel::cmdPause_Click()
{
    step([] { setShowState(SlideShowView::Paused); });
    presentationState().showPaused = true;
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        step([] { frmSmallScreen()->setFocus(); });
}

void PresentationPanel::cmdContinue_Click()
{
    if (!optTimed->isChecked()) {
        step([] { setShowState(SlideShowView::Paused); });
        step([] { view()->next(); });
    }
    step([] { setShowState(SlideShowView::Running); });
    if (settingsState().showMonitor && frmSmallScreenLoaded())
        frmSmallScreen()->lblBlack->hide();
    presentationState().showPaused = false;
}

void PresentationPanel::cmdDone_Click()
{
    step([] { PositionScreen2(); });
    Screen2 *s2 = screen2();
    step([&] {
        if (s2->lblScreen[0])
            s2->lblScreen[0]->setCaption(QString());
    });
    step([&] {
        int key = Vk::KeyZ;
        int shift = 0;
        s2->Form_KeyDown(key, shift);
    });
    // Shown as Display shows it: with the keyboard, so the operator's next
    // key steps the projection.
    step([&] {
        s2->show();
        s2->activateWindow();
        s2->setFocus();
    });
    liveState().displayShown = true;
    endSlideShow();
    presentationState().showRunning = false;
    LiveLinks::setEscHotKey(false);
    FlushKeyStates();
    m_host.showHome(false);
    if (settingsState().showMonitor && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblSlide->hide();
        frmSmallScreen()->Timer1->stop();
    }
    Timer5->stop();
    if (screenGeometry().dualScreen && settingsState().showMonitor && frmSmallScreenLoaded())
        frmSmallScreen()->Image1->clear();
    showControlsIdle();
    if (!screenGeometry().dualScreen)
        step([&] { m_host.showTaskBar(); });
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        step([] { frmSmallScreen()->setFocus(); });
}

void PresentationPanel::UpDown1_DownClick()
{
    step([] { view()->previous(); });
    step([] { setShowState(SlideShowView::Paused); });
    presentationState().showPaused = true;
    step([] { setShowState(SlideShowView::Running); });
    if (projectionState().smallScreenShown && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblBlack->hide();
        step([] { frmSmallScreen()->setFocus(); });
    } else {
        PPFocus();
    }
}

void PresentationPanel::UpDown1_UpClick()
{
    presentationState().showPaused = true;
    try {
        // Past the range's last shown slide the show is done.
        SlideShowView *v = view();
        if (v->currentShowPosition() >= v->slideCount()) {
            cmdDone_Click();
            return;
        }
        v->next();
        v->setState(SlideShowView::Running);
    } catch (...) {
        logSkipped(std::source_location::current());
        return;
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->lblBlack->hide();
    PPFocus();
}

// ---- The watch ------------------------------------------------------------------------------

void PresentationPanel::Timer5_Timer()
{
    if (noOpenPresentation() && presentationState().showRunning) {
        const bool projectionShown = screen2Loaded() && screen2()->isVisible();
        if (!projectionShown) {
            liveState().displayShown = false;
            step([] { LiveLinks::unloadSmallScreen(); });
        }
        presentationState().showRunning = false;
        LiveLinks::setEscHotKey(false);
        Timer5->stop();
        step([&] { m_host.setLive(false); });
        showControlsIdle();
        if (!m_host.window->isVisible() && !projectionShown) {
            step([&] { m_host.showTaskBar(); });
            m_host.window->show();
            Timer6->stop();
        }
        step([&] {
            m_host.window->raise();
            m_host.window->activateWindow();
            m_host.focusSearch();
        });
        return;
    }
    if (!presentationState().showRunning) {
        Timer5->stop();
        return;
    }
    PollSlideShowKeys();
    if (!presentationState().showRunning) {
        Timer5->stop();
        return;
    }
    try {
        SlideShowView *v = view();
        const int state = v->state();
        if (state == SlideShowView::BlackScreen || state == SlideShowView::WhiteScreen)
            return;
        slideShow.iActualSlidePosition = short(v->currentSlide());
        if (state != SlideShowView::Running && !presentationState().showPaused) {
            v->setState(SlideShowView::BlackScreen);
            v->setState(SlideShowView::Running);
            if (projectionState().smallScreenShown)
                step([&] { m_host.setLive(false); });
        }
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void PresentationPanel::PollSlideShowKeys()
{
    const auto coverSmallScreen = [](int colour) {
        if (!projectionState().smallScreenShown || !frmSmallScreenLoaded())
            return;
        FrmSmallScreen *s = frmSmallScreen();
        int state = 0;
        step([&] { state = showState(); });
        if (state == SlideShowView::BlackScreen || state == SlideShowView::WhiteScreen) {
            s->lblBlack->setBackColour(colour);
            s->lblBlack->show();
        } else {
            s->lblBlack->hide();
        }
    };
    if (pressed(Vk::KeyB)) {
        coverSmallScreen(0);
        FlushKeyStates();
        return;
    }
    if (pressed(Vk::KeyW)) {
        coverSmallScreen(0xFFFFFF);
        FlushKeyStates();
        return;
    }
    if ((pressed(Vk::Return) || pressed(displaySettings().keyNext) || pressed(displaySettings().keyPrev)) && presentationState().showRunning) {
        if (projectionState().smallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBlack->hide();
        FlushKeyStates();
    }
    if (pressed(Vk::KeyM) && presentationState().showRunning) {
        m_host.markFromShow();
        if (frmMessageLoaded() && frmMessage()->isVisible())
            step([&] { m_host.removeNotice(); });
        else
            step([&] { m_host.notify(); });
        FlushKeyStates();
        return;
    }
    if (pressed(Vk::Menu) && presentationState().showRunning) {
        slideShow.bAltDown = true;
        return;
    }
    if (pressed(Vk::Control) && presentationState().showRunning) {
        slideShow.bCtrlDown = true;
        return;
    }
    if ((slideShow.bAltDown || slideShow.bCtrlDown) && planState().planMode) {
        for (int code = Vk::Key0; code <= Vk::Key9; ++code)
            if (JumpFromSlideShow(slideShow.bAltDown ? -code : code))
                break;
        m_host.markFromShow();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FlushKeyStates();
        step([&] { m_host.setLive(true); });
        // Activated, not merely focused: the closed show window leaves the
        // window manager to pick the next active window.
        step([] { focusProjection(); });
    } else {
        slideShow.bAltDown = false;
        slideShow.bCtrlDown = false;
    }
}

bool PresentationPanel::JumpFromSlideShow(int keyCode)
{
    const int code = keyCode < 0 ? -keyCode : keyCode;
    if (!pressed(code) || !(slideShow.bAltDown || slideShow.bCtrlDown))
        return false;
    slideShow.bAltDown = false;
    slideShow.bCtrlDown = false;
    step([&] { screen2()->DoNextSongInSequence(keyCode); });
    if (settingsState().showMonitor) {
        if (frmSmallScreenLoaded())
            frmSmallScreen()->lblSlide->hide();
    } else {
        step([] { PositionScreen2(); });
    }
    if (m_host.currentTab() != 2) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        step([] {
            screen2()->show();
            keepNoticeAbove(screen2());
        });
    }
    if (m_host.currentTab() == 2) {
        RunPowerPoint();
    } else {
        Timer5->stop();
        endSlideShow();
        presentationState().showRunning = false;
        LiveLinks::setEscHotKey(false);
        if (settingsState().showMonitor && frmSmallScreenLoaded())
            frmSmallScreen()->Timer1->stop();
        FlushKeyStates();
    }
    if (settingsState().showMonitor && frmSmallScreenLoaded())
        frmSmallScreen()->lblSlide->hide();
    return true;
}

void PresentationPanel::Timer6_Timer()
{
    if (appState().formLoading)
        return;
    const bool projectionShown = screen2Loaded() && screen2()->isVisible();
    if (noOpenPresentation() && !m_host.window->isVisible() && !projectionShown) {
        step([&] { m_host.showTaskBar(); });
        m_host.window->show();
        liveState().displayShown = false;
        Timer6->stop();
    }
}

void PresentationPanel::watchShow(bool on)
{
    if (on)
        Timer5->start();
    else
        Timer5->stop();
}

void PresentationPanel::stopReturnWatch()
{
    Timer6->stop();
}

void PresentationPanel::stopWatches()
{
    Timer6->stop();
    Timer5->stop();
}

void PresentationPanel::enableShowControls(bool showButtons, bool advanceChoice)
{
    for (QWidget *b : std::initializer_list<QWidget *>{cmdBlack, cmdDone, cmdPause, cmdContinue, UpDown1})
        b->setEnabled(showButtons);
    optManual->setEnabled(advanceChoice);
    optTimed->setEnabled(advanceChoice);
}

void PresentationPanel::showControlsIdle()
{
    enableShowControls(false, true);
}
