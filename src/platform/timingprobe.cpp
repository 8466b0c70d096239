#include "platform/timingprobe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QMetaEnum>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#define CANTIVA_XCB 1
#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <ctime>

namespace TimingProbe {
namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The run of marks: the key that began it, and until when events are
// marked.
double s_start = -1;
double s_watchUntil = -1;

bool watching()
{
    return s_start >= 0 && nowMs() < s_watchUntil;
}

void begin(int key, unsigned long serverMs)
{
    s_start = nowMs();
    s_watchUntil = s_start + 1000;
    // Xvfb stamps its events with the monotonic clock, in milliseconds.
    const double delivered = s_start - double(serverMs & 0xffffffffUL);
    std::fprintf(stderr, "key %d: server -> program %.1f ms\n", key,
                 delivered >= 0 && delivered < 10000 ? delivered : -1.0);
}

QByteArray nameOf(QObject *o)
{
    QByteArray n = o->metaObject()->className();
    if (!o->objectName().isEmpty())
        n += ' ' + o->objectName().toUtf8();
    return n;
}

class EventWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress && watched->isWidgetType()) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // A key reaches each widget on its way up: the first one begins.
            if (!watching() || nowMs() - s_start > 5 || m_lastKeyTime != k->timestamp())
                begin(k->key(), k->timestamp());
            m_lastKeyTime = k->timestamp();
            return false;
        }
        if (t == QEvent::MouseButtonPress && watched->isWidgetType()) {
            // A click as a key: its button, as a negative number.
            const auto *m = static_cast<QMouseEvent *>(event);
            if (!watching() || nowMs() - s_start > 5 || m_lastKeyTime != m->timestamp())
                begin(-int(m->button()), m->timestamp());
            m_lastKeyTime = m->timestamp();
            return false;
        }
        if (!watching())
            return false;
        if (t == QEvent::WinIdChange && watched->isWidgetType()) {
            // A widget given a native window of its own, and where it is.
            QByteArray chain = nameOf(watched);
            for (QObject *o = watched->parent(); o; o = o->parent())
                chain += " < " + nameOf(o);
            mark(("native window for " + chain).constData());
            return false;
        }
        if (t == QEvent::Paint && watched->isWidgetType() && qEnvironmentVariableIntValue("CANTIVA_TIMING_PROBES") > 1) {
            // At 2, every widget painted, and the size of what it paints.
            const QRect r = static_cast<QPaintEvent *>(event)->rect();
            mark(("paint " + nameOf(watched) + ' ' + QByteArray::number(r.width()) + 'x' + QByteArray::number(r.height()))
                     .constData());
        }
        const bool window = watched->isWindowType();
        if ((window && (t == QEvent::Expose || t == QEvent::UpdateRequest || t == QEvent::Show))
            || (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
                && (t == QEvent::Show || t == QEvent::Paint || t == QEvent::WindowActivate))) {
            const QByteArray what = QByteArray("event ") + QEvent::staticMetaObject.enumerator(
                                        QEvent::staticMetaObject.indexOfEnumerator("Type")).valueToKey(t)
                                    + " on " + nameOf(watched);
            mark(what.constData());
            // The mark after it: when the event loop runs again.
            QMetaObject::invokeMethod(
                this, [what] { mark((what + " done").constData()); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    unsigned long m_lastKeyTime = 0;
};

#ifdef CANTIVA_XCB
class XEventWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !watching())
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        const char *name = nullptr;
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: name = "xcb MapNotify"; break;
        case XCB_UNMAP_NOTIFY: name = "xcb UnmapNotify"; break;
        case XCB_EXPOSE: name = "xcb Expose"; break;
        case XCB_CONFIGURE_NOTIFY: name = "xcb ConfigureNotify"; break;
        case XCB_REPARENT_NOTIFY: name = "xcb ReparentNotify"; break;
        case XCB_FOCUS_IN: name = "xcb FocusIn"; break;
        case XCB_FOCUS_OUT: name = "xcb FocusOut"; break;
        case XCB_CLIENT_MESSAGE: name = "xcb ClientMessage"; break;
        case XCB_PROPERTY_NOTIFY: name = "xcb PropertyNotify"; break;
        case XCB_KEY_RELEASE: name = "xcb KeyRelease"; break;
        default: break;
        }
        if (name)
            mark(name);
        return false;
    }
};
#endif

} // namespace

bool enabled()
{
    static const bool on = [] {
        if (qEnvironmentVariableIntValue("CANTIVA_TIMING_PROBES") <= 0 || !QCoreApplication::instance())
            return false;
        QCoreApplication::instance()->installEventFilter(new EventWatch(QCoreApplication::instance()));
#ifdef CANTIVA_XCB
        QCoreApplication::instance()->installNativeEventFilter(new XEventWatch);
#endif
        return true;
    }();
    return on;
}

void mark(const char *what, long long number)
{
    if (!enabled() || s_start < 0)
        return;
    if (number >= 0)
        std::fprintf(stderr, "  +%.1f %s %lld\n", nowMs() - s_start, what, number);
    else
        std::fprintf(stderr, "  +%.1f %s\n", nowMs() - s_start, what);
}

} // namespace TimingProbe
