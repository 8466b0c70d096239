// The main window's activation, deactivation and resizing, and the wiring
// of the tab control's and the window's events to their handlers.
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "library/entrylistpanel.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "live/displaypanel.h"
#include "live/livestate.h"
#include "platform/desktophelper.h"
#include "platform/tabstrip.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
#include "presentation/presentationstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Runs the window's handlers for the events of the window and of the tab
// strip.
class TabsAndActivationEvents : public QObject
{
public:
    explicit TabsAndActivationEvents(FrmChorus *w) : QObject(w), m_w(w) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_w) {
            switch (event->type()) {
            case QEvent::WindowActivate:
                m_w->Form_Activate();
                break;
            case QEvent::WindowDeactivate:
                m_w->Form_Deactivate();
                break;
            case QEvent::WindowStateChange:
                // The program's own change of state (not the window
                // manager's report of one).
                if (!event->spontaneous()) {
                    if (m_w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                        m_sizedStateAsked.start();
                    else
                        m_sizedStateAsked.invalidate();
                }
                m_w->Form_Resize();
                break;
            case QEvent::Resize:
                // A minimised or maximised window reports its new state
                // through the state change above; only a normal window's
                // change of size is a resize of its own.
                if (!(m_w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
                    m_w->Form_Resize();
                break;
            default:
                break;
            }
        } else if (watched == m_w->SSTab1->tabBar()) {
            QTabBar *strip = m_w->SSTab1->tabBar();
            if (event->type() == QEvent::FocusIn) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                // Getting the window or a menu back is no new focus. The
                // handler runs after the click that gave the focus has
                // changed the tab.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    listTabLater();
            } else if (event->type() == QEvent::MouseButtonPress) {
                // A click on a tab while the strip keeps the focus (the
                // projection is shown, or the window got it back with its
                // strip focused) brings no focus event: it lists the tab's
                // entries all the same, so the list always matches the
                // tab clicked. A click that gave the focus is listed once.
                const auto *e = static_cast<QMouseEvent *>(event);
                if (e->button() == Qt::LeftButton && strip->tabAt(e->position().toPoint()) >= 0)
                    listTabLater();
            } else if (event->type() == QEvent::MouseMove) {
                m_w->SSTab1_SetTabToolTip();
            }
        }
        return false;
    }

    // Whether the program asked the window maximised or full screen within
    // the last `ms`: Qt may report it normal for a moment while the window
    // manager carries that out (a window brought back maximised from the
    // task bar: Qt takes the maximise back and asks it again).
    bool sizedStateAskedWithin(qint64 ms) const
    {
        return m_sizedStateAsked.isValid() && !m_sizedStateAsked.hasExpired(ms);
    }

private:
    void listTabLater()
    {
        if (m_listPending)
            return;
        m_listPending = true;
        QTimer::singleShot(0, m_w, [this] {
            m_listPending = false;
            m_w->SSTab1_GotFocus();
        });
    }

    FrmChorus *m_w;
    bool m_listPending = false;
    QElapsedTimer m_sizedStateAsked;
};

// The handler of the window's events that setUpTabsAndActivation() made.
const TabsAndActivationEvents *activationEvents(const FrmChorus *w)
{
    for (const QObject *child : w->children())
        if (const auto *events = dynamic_cast<const TabsAndActivationEvents *>(child))
            return events;
    return nullptr;
}

// Activates a shown window of the program that carries `title`. A
// minimised window is left alone: activating it would restore it.
void activateWindowByTitle(const QString &title)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *top : windows) {
        if (top->isVisible() && !top->isMinimized() && top->windowTitle() == title) {
            top->activateWindow();
            return;
        }
    }
}

int primaryScreenHeightPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

} // namespace

void FrmChorus::setUpTabsAndActivation()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    // The tab strip takes the focus when a tab is clicked, and reports the
    // pointer moving over it.
    QTabBar *strip = SSTab1->tabBar();
    strip->setFocusPolicy(Qt::StrongFocus);
    strip->setMouseTracking(true);

    auto *events = new TabsAndActivationEvents(this);
    installEventFilter(events);
    strip->installEventFilter(events);

    // All five tabs stand side by side on the strip, without scroll
    // arrows.
    TabStrip::fitOnOneRow(SSTab1);

    // Overlapping header controls: the passage text lies over the author
    // and the display sequence, the slide-show frame over the middle of
    // the header, and covers what lies under it.
    m_editorPanel->raisePassageText();
    presentationPanel->showControls()->setAutoFillBackground(true);
    presentationPanel->showControls()->raise();
}

void FrmChorus::Form_Activate()
{
    if (windowTitle() == MainTabs::kLoadingPowerPointCaption) {
        setWindowTitle(MainTabs::kCaption);
        return;
    }
    if (activation.Tag == MainTabs::kFromPP) {
        activation.Tag.clear();
        return;
    }

    // A normal window is brought to its working height, once its state is
    // settled: a window maximised on its way back from the task bar may be
    // reported normal for a moment, and a resize then would take the
    // maximise back (the window manager drops the maximise of a window
    // resized). So the window manager's own state counts too, and a maximise
    // the program asked for a moment ago.
    const TabsAndActivationEvents *events = activationEvents(this);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        && !(events && events->sizedStateAskedWithin(2000)) && !WindowManager::sizedByWindowManager(this)) {
        // The height counts the window's frame.
        const int frame = isVisible() ? frameGeometry().height() - height() : 0;
        resize(width(), Twips::toPixelsYRounded(MainTabs::kWorkingHeight) - frame);
    }

    appState().mainWindowActive = true;
    activation.bActive = true;

    if (presentationState().showRunning && !MainTabs::steerShowOnActivation(presentationState().timedSlides, presentationState().showPaused)) {
        // The show is blacked or whited (or gone): the keyboard stays there.
        appState().mainWindowActive = false;
        activation.bActive = false;
        return;
    }

    m_entryListPanel->grid()->setFocus();
    m_searchPanel->runSearchChangedInactive();
}

void FrmChorus::Form_Deactivate()
{
    appState().mainWindowActive = false;
    activation.bActive = false;
}

void FrmChorus::Form_Resize()
{
    const bool live = m_displayPanel->liveSet();
    const bool minimised = isMinimized();

    if (minimised) {
        if (!presentationState().showRunning) {
            if (liveState().displayShown && showScreen2Hook)
                showScreen2Hook();
            if (live && liveState().displayShown) {
                // The projection window takes the keyboard while the main
                // window is down on the task bar.
                QCoreApplication::processEvents();
                activateWindowByTitle(MainTabs::kCaption);
                if (focusScreen2Hook)
                    focusScreen2Hook();
                setWindowTitle(MainTabs::kLiveCaption);
            } else {
                entryListPanel()->grid()->setFocus();
                setWindowTitle(MainTabs::kCaption);
            }
        } else {
            setWindowTitle(live ? MainTabs::kLiveCaption : MainTabs::kCaption);
        }
    } else {
        setWindowTitle(MainTabs::kCaption);
        entryListPanel()->grid()->setFocus();
    }

    switch (MainTabs::taskBarOnResize(minimised, isMaximized(), primaryScreenHeightPixels(), appState().showTaskBar)) {
    case MainTabs::TaskBarRequest::Show:
        Info1->showTaskBar();
        break;
    case MainTabs::TaskBarRequest::Hide:
        Info1->hideTaskBar();
        break;
    case MainTabs::TaskBarRequest::None:
        break;
    }
}
