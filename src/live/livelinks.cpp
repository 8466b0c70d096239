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

#include <QCoreApplication>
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

// How long the operator's monitor waits after the projection's first page
// has gone to the X server before it repaints the main window (the
// projection took the keyboard: the list and the LIVE label change) and
// shows the small monitor: a page step typed as the page comes up (at its
// sight, or typed with the Display and held until then) reaches the
// projection first, not after some 2-4 ms of the operator's windows and
// the window manager's work on the small monitor.
constexpr int kKeysFirstMs = 8;

// The small monitor's show waiting for the projection's first paint: the
// projection window paints all of itself on its expose and sends it to the
// server before the event loop's next turn. From then on the owner's
// repaints are held for kKeysFirstMs; after them, its repaint, and on the
// event loop's next turn the small monitor's show, with the page the
// projection shows then (a page step meanwhile copied its page there).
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
        m_keysFirst.setSingleShot(true);
        connect(&m_keysFirst, &QTimer::timeout, this, &ShowAfterPaint::keysServed);
    }

    ~ShowAfterPaint() override { drop(); }

    // Gone before its time (Esc, another Display, the projection gone):
    // the owner's repaint held is asked for again, as it was.
    void drop()
    {
        m_timer.stop();
        m_keysFirst.stop();
        releaseOwner(Later);
    }

    void show()
    {
        m_timer.stop();
        m_keysFirst.stop();
        releaseOwner(Now);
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
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed() && !m_exposed) {
            m_exposed = true;
            m_timer.stop();
            holdOwner();
            m_keysFirst.start(kKeysFirstMs);
        } else if (m_holding && watched == m_owner && event->type() == QEvent::UpdateRequest) {
            m_held = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void holdOwner()
    {
        if (!m_owner || m_holding)
            return;
        m_owner->installEventFilter(this);
        m_holding = true;
    }

    // The owner's repaints go through again; the one held is painted now,
    // or asked for again to come in its turn.
    enum Repaint { Now, Later };
    void releaseOwner(Repaint when)
    {
        if (!m_holding)
            return;
        m_holding = false;
        const bool held = m_held;
        m_held = false;
        if (!m_owner)
            return;
        m_owner->removeEventFilter(this);
        if (!held)
            return;
        if (when == Later) {
            QCoreApplication::postEvent(m_owner, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            return;
        }
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(m_owner, &request);
        TimingProbe::mark("small screen: owner painted");
    }

    void keysServed()
    {
        releaseOwner(Now);
        // A key that came during that paint goes first.
        QMetaObject::invokeMethod(this, &ShowAfterPaint::show, Qt::QueuedConnection);
    }

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_projection;
    QPointer<QWindow> m_window;
    QTimer m_timer;
    QTimer m_keysFirst;
    bool m_exposed = false;
    bool m_holding = false; // the owner's repaints wait
    bool m_held = false;    // one was asked for meanwhile
};

void cancelShowAfterPaint()
{
    if (ShowAfterPaint *waiting = ShowAfterPaint::pending()) {
        ShowAfterPaint::pending() = nullptr;
        waiting->drop();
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
