#include "platform/memoryrest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRest {

namespace {

quint64 g_releases = 0;

// The rest before a release; the operator's input starts it over. Lives
// with the application object (a test may make another).
class Rest final : public QObject
{
public:
    explicit Rest(QObject *app) : QObject(app)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kRestMs);
        connect(&m_timer, &QTimer::timeout, this, [] { releaseNow(); });
    }

    void start()
    {
        if (!m_timer.isActive())
            QCoreApplication::instance()->installEventFilter(this);
        m_timer.start();
    }

    void stop()
    {
        m_timer.stop();
        QCoreApplication::instance()->removeEventFilter(this);
    }

    int remaining() const { return m_timer.isActive() ? std::max(0, m_timer.remainingTime()) : -1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            m_timer.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTimer m_timer;
};

Rest *rest()
{
    static QPointer<Rest> r;
    if (!r && QCoreApplication::instance())
        r = new Rest(QCoreApplication::instance());
    return r.data();
}

} // namespace

void releaseSoon()
{
    if (Rest *r = rest())
        r->start();
}

int pendingMs()
{
    const Rest *r = rest();
    return r ? r->remaining() : -1;
}

void releaseNow()
{
    if (Rest *r = rest())
        r->stop();
#if defined(__GLIBC__)
    // Every arena: the program thread's and the worker threads' (picture
    // reads, the OutLine library's helpers); free pages inside a heap are
    // given back as well as its free end.
    malloc_trim(0);
#endif
    ++g_releases;
}

quint64 releases()
{
    return g_releases;
}

} // namespace MemoryRest
