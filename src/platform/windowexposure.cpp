#include "platform/windowexposure.h"

#include "platform/windowmanager.h"

#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QHash>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#define CANTIVA_XCB 1
#include <xcb/xcb.h>
#endif

#include <cstdint>

namespace WindowExposure {
namespace {

#ifdef CANTIVA_XCB

// Request numbers go round at 2^32: `a` came before `b`.
bool before(std::uint32_t a, std::uint32_t b)
{
    return std::int32_t(a - b) < 0;
}

// Whether `region` covers all of `rect` (QRegion::contains tells whether
// they meet).
bool covers(const QRegion &region, const QRect &rect)
{
    return QRegion(rect).subtracted(region).isEmpty();
}

// What is known of one watched window since it was last unmapped.
struct State
{
    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    // The server told of the window's map; Qt's expose for it not yet
    // taken.
    bool mapNotified = false;
    bool qtMapExposeWaiting = false;
    // The server's exposes: whether one came, the number of the last
    // request the server had taken before the latest.
    bool exposed = false;
    std::uint32_t lastExpose = 0;
    // The whole window sent to the server in requests after `marker`.
    bool sent = false;
    std::uint32_t marker = 0;
    // Parts of a run of exposes the server asked for, to send at its end.
    QRegion asked;

    // The whole window goes to the server in the requests after `since`.
    void wholeSentAfter(std::uint32_t since)
    {
        marker = since;
        sent = true;
        asked = QRegion();
    }

    void unmapped()
    {
        mapNotified = qtMapExposeWaiting = exposed = sent = false;
        asked = QRegion();
    }
};

// A request that does nothing: the number the server gives the requests
// sent after it is greater than its.
std::uint32_t markRequests(xcb_connection_t *c)
{
    return xcb_no_operation(c).sequence;
}

class Watch final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit Watch(QObject *parent) : QObject(parent) {}

    static Watch &instance()
    {
        static Watch *watch = [] {
            auto *w = new Watch(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }

    // `widget`'s native window watched from now on; its state.
    State *watch(QWidget *widget)
    {
        QWindow *window = widget->windowHandle();
        if (!window)
            return nullptr;
        const auto id = xcb_window_t(widget->internalWinId());
        // Native windows let go since, this widget's among them.
        for (auto it = m_states.begin(); it != m_states.end();) {
            if (it.key() != id && (!it->window || it->widget == widget))
                it = m_states.erase(it);
            else
                ++it;
        }
        State &s = m_states[id];
        if (s.window != window) {
            s = State{};
            s.widget = widget;
            s.window = window;
            window->installEventFilter(this);
        }
        return &s;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || m_states.isEmpty())
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto *m = reinterpret_cast<const xcb_map_notify_event_t *>(e);
            if (State *s = find(m->window)) {
                // Qt takes the map as an expose of the whole window.
                s->mapNotified = true;
                s->qtMapExposeWaiting = true;
            }
            return false;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *u = reinterpret_cast<const xcb_unmap_notify_event_t *>(e);
            if (State *s = find(u->window))
                s->unmapped();
            return false;
        }
        case XCB_EXPOSE:
            return serverExpose(reinterpret_cast<const xcb_expose_event_t *>(e), e->full_sequence);
        default:
            return false;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        State *s = window ? find(xcb_window_t(window->winId())) : nullptr;
        if (!s || s->window != window || !s->widget)
            return false;
        // The part exposed: the whole window at a map, the part to send
        // otherwise (Qt 6 keeps it for its own windows' use).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion region = static_cast<QExposeEvent *>(event)->region();
        QT_WARNING_POP
        if (!window->isExposed() || region.isEmpty()) {
            s->sent = false;
            return false;
        }
        const bool mapExpose = s->qtMapExposeWaiting;
        s->qtMapExposeWaiting = false;
        QWidget *widget = s->widget;
        // The server has the window's pixels: they were sent after it
        // made the window viewable, and it asked for nothing since.
        if (mapExpose && s->sent && s->exposed && before(s->lastExpose, s->marker) && s->asked.isEmpty()
            && region.subtracted(widget->rect()).isEmpty()) {
            widget->setAttribute(Qt::WA_Mapped);
            return true;
        }
        // Qt paints what is to be painted and sends the exposed part; the
        // parts the server asked for go with it.
        xcb_connection_t *c = WindowManager::xcbConnection();
        if (c && widget->updatesEnabled() && covers(region, widget->rect()))
            s->wholeSentAfter(markRequests(c));
        else
            sendAsked(*s);
        return false;
    }

private:
    State *find(xcb_window_t id)
    {
        auto it = m_states.find(id);
        return it == m_states.end() ? nullptr : &*it;
    }

    // An expose of the server's: after the map Qt does not see it (Qt's
    // expose at the map sends the whole window); the part asked for is
    // sent here unless the server already has it.
    bool serverExpose(const xcb_expose_event_t *e, std::uint32_t sequence)
    {
        State *s = find(e->window);
        if (!s || !s->mapNotified || !s->window || !s->widget)
            return false;
        if (!s->exposed || before(s->lastExpose, sequence))
            s->lastExpose = sequence;
        s->exposed = true;
        if (!(s->sent && before(sequence, s->marker)))
            s->asked += QRect(e->x, e->y, e->width, e->height);
        // Qt's expose at the map, still to come, sends all of it.
        if (e->count == 0 && !s->qtMapExposeWaiting)
            sendAsked(*s);
        return true;
    }

    // Sends the parts of `s`'s window the server asked for, as they are in
    // its pixels (a part still to be painted is painted and sent next).
    static void sendAsked(State &s)
    {
        if (s.asked.isEmpty() || !s.window || !s.window->isExposed() || !s.widget)
            return;
        const QRegion asked = s.asked;
        s.asked = QRegion();
        QWidget *widget = s.widget;
        QBackingStore *store = widget->backingStore();
        if (store && store->size() == widget->size())
            store->flush(asked, s.window);
        else
            widget->update(asked);
    }

    QHash<xcb_window_t, State> m_states;
};

// Whether a paint of `widget` covered all of it.
class WholePaint final : public QObject
{
public:
    explicit WholePaint(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~WholePaint() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    bool whole() const { return m_whole; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint
            && covers(static_cast<QPaintEvent *>(event)->region(), m_widget->rect()))
            m_whole = true;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    bool m_whole = false;
};

#endif

} // namespace

void paintWhileMapped(QWidget *window)
{
#ifdef CANTIVA_XCB
    xcb_connection_t *c = WindowManager::xcbConnection();
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!c || !handle || !window->isWindow() || !window->isVisible() || handle->isExposed()
        || !window->updatesEnabled())
        return;
    State *s = Watch::instance().watch(window);
    if (!s)
        return;
    // A window shown has all of itself to paint, asked for by a posted
    // event: asked for now. Qt paints a window once it is mapped (at its
    // expose): marked mapped, it paints now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    window->setAttribute(Qt::WA_Mapped);
    const std::uint32_t marker = markRequests(c);
    WholePaint paint(window);
    window->repaint();
    if (paint.whole())
        s->wholeSentAfter(marker);
#else
    (void)window;
#endif
}

} // namespace WindowExposure
