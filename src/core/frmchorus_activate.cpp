// The main window's activation, deactivation and resizing, and the wiring
// of the tab control's and the window's events to their handlers.
#include "core/frmchorus.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "platform/desktophelper.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace MainTabs;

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
            if (event->type() == QEvent::FocusIn) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                // Getting the window or a menu back is no new focus. The
                // handler runs after the click that gave the focus has
                // changed the tab.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    QTimer::singleShot(0, m_w, [w = m_w] { w->SSTab1_GotFocus(); });
            } else if (event->type() == QEvent::MouseMove) {
                m_w->SSTab1_SetTabToolTip();
            }
        }
        return false;
    }

private:
    FrmChorus *m_w;
};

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

    // Overlapping header controls: the passage text lies over the author
    // and the display sequence, the slide-show frame over the middle of
    // the header.
    txtScripture->raise();
    FramePP->raise();
}

void FrmChorus::Form_Activate()
{
    if (windowTitle() == kLoadingPowerPointCaption) {
        setWindowTitle(kCaption);
        return;
    }
    if (Tag == kFromPP) {
        Tag.clear();
        return;
    }

    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // The height counts the window's frame.
        const int frame = isVisible() ? frameGeometry().height() - height() : 0;
        resize(width(), Twips::toPixelsYRounded(kWorkingHeight) - frame);
    }

    gMainWindowActive = true;
    bActive = true;

    if (gPPShowRunning && !steerShowOnActivation(gTimedSlides, gSlideShowPaused)) {
        // The show is blacked or whited (or gone): the keyboard stays there.
        gMainWindowActive = false;
        bActive = false;
        return;
    }

    TDBGrid1->setFocus();
}

void FrmChorus::Form_Deactivate()
{
    gMainWindowActive = false;
    bActive = false;
}

void FrmChorus::Form_Resize()
{
    const bool live = !lblLive->isHidden();
    const bool minimised = isMinimized();

    if (minimised) {
        if (!gPPShowRunning) {
            if (gDisplayShown && showScreen2Hook)
                showScreen2Hook();
            if (live && gDisplayShown) {
                // The projection window takes the keyboard while the main
                // window is down on the task bar.
                QCoreApplication::processEvents();
                activateWindowByTitle(kCaption);
                if (focusScreen2Hook)
                    focusScreen2Hook();
                setWindowTitle(kLiveCaption);
            } else {
                TDBGrid1->setFocus();
                setWindowTitle(kCaption);
            }
        } else {
            setWindowTitle(live ? kLiveCaption : kCaption);
        }
    } else {
        setWindowTitle(kCaption);
        TDBGrid1->setFocus();
    }

    switch (taskBarOnResize(minimised, isMaximized(), primaryScreenHeightPixels(), gShowTaskBar)) {
    case TaskBarRequest::Show:
        Info1->showTaskBar();
        break;
    case TaskBarRequest::Hide:
        Info1->hideTaskBar();
        break;
    case TaskBarRequest::None:
        break;
    }
}
