#include "live/livelinks.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include "platform/timingprobe.h"
#include "platform/windowmanager.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace LiveLinks {

Hooks &hooks()
{
    static Hooks h;
    return h;
}

bool smallMonitorInUse()
{
    return screenGeometry().dualScreen && settingsState().showMonitor;
}

void prepareSmallScreen()
{
    if (!smallMonitorInUse())
        return;
    FrmSmallScreen *w = frmSmallScreen();
    w->Timer1->stop();
    w->lblSlide->hide();
    w->lblBlack->hide();
    w->lblHome->hide();
}

void showSmallScreen(QWidget *owner)
{
    FrmSmallScreen *w = frmSmallScreen();
    if (owner && w->parentWidget() != owner) {
        const QPoint place = w->pos();
        w->setParent(owner, w->windowFlags());
        w->move(place);
    }
    smallScreenShowing(w);
    w->show();
}

namespace {

// A window manager that has not mapped the projection by then has the
// small monitor shown all the same.
constexpr int kLongestWaitMs = 500;

// The small monitor's show waiting for the projection's first paint: the
// projection window paints all of itself on its expose and sends it to the
// server before the event loop's next turn, when the show follows.
class ShowAfterPaint final : public QObject
{
public:
    ShowAfterPaint(QWidget *owner, QWidget *projection)
        : QObject(projection)
        , m_owner(owner)
        , m_projection(projection)
        , m_window(projection->windowHandle())
    {
        if (m_window)
            m_window->installEventFilter(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ShowAfterPaint::show);
        m_timer.start(kLongestWaitMs);
    }

    void show()
    {
        m_timer.stop();
        deleteLater();
        if (pending() != this)
            return;
        pending() = nullptr;
        // Esc (or anything that took the projection or the small monitor
        // away) since Display: nothing to show.
        if (!m_projection || !m_projection->isVisible() || !smallMonitorInUse() || !frmSmallScreenLoaded())
            return;
        // The projection's paint goes out before the small monitor's map.
        WindowManager::sendNow();
        showSmallScreen(m_owner);
        TimingProbe::mark("small screen shown");
    }

    static QPointer<ShowAfterPaint> &pending()
    {
        static QPointer<ShowAfterPaint> p;
        return p;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed() && !m_queued) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &ShowAfterPaint::show, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_projection;
    QPointer<QWindow> m_window;
    QTimer m_timer;
    bool m_queued = false;
};

void cancelShowAfterPaint()
{
    if (ShowAfterPaint *waiting = ShowAfterPaint::pending()) {
        ShowAfterPaint::pending() = nullptr;
        waiting->deleteLater();
    }
}

} // namespace

void showSmallScreenAfterPaint(QWidget *owner, QWidget *projection)
{
    cancelShowAfterPaint();
    const QWindow *window = projection ? projection->windowHandle() : nullptr;
    if (!window || window->isExposed() || frmSmallScreen()->isVisible()) {
        showSmallScreen(owner);
        return;
    }
    ShowAfterPaint::pending() = new ShowAfterPaint(owner, projection);
}

bool smallScreenShowWaiting()
{
    return !ShowAfterPaint::pending().isNull();
}

void setSmallScreenLive(bool state)
{
    if (frmSmallScreenLoaded())
        frmSmallScreen()->lblActive->setVisible(state);
}

void UpdateSmallScreen()
{
    if (smallMonitorInUse() && !projectionState().homePageOn && frmSmallScreenLoaded())
        frmSmallScreen()->copyProjectedPage();
}

void updateSmallLabelSeq()
{
    if (frmSmallScreenLoaded())
        frmSmallScreen()->UpdateLabelSeq();
}

void stopSmallScreenTimer()
{
    if (!frmSmallScreenLoaded())
        return;
    frmSmallScreen()->Timer1->stop();
    frmSmallScreen()->lblSlide->hide();
}

void unloadSmallScreen()
{
    cancelShowAfterPaint();
    unloadFrmSmallScreen();
}
void setNextPrevHotKeys(bool active) { callHook(hooks().setNextPrevHotKeys, active); }
void setEscHotKey(bool active) { callHook(hooks().setEscHotKey, active); }
void runPowerPoint() { callHook(hooks().runPowerPoint); }
void exitSlideShow() { callHook(hooks().exitSlideShow); }
void ppFocus() { callHook(hooks().ppFocus); }
void pressRemove() { callHook(hooks().pressRemove); }
void pressPlan() { callHook(hooks().pressPlan); }
void forceF2On() { callHook(hooks().forceF2On); }

} // namespace LiveLinks
