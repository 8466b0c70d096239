#include "library/searchinterrupt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include <sqlite3.h>

namespace {

// Steps of the engine between two looks at the clock.
constexpr int kSteps = 2000;

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// Input that ends a read ahead: a key (but a modifier alone) or a press
// of a button, a wheel, a pen or a finger.
bool endsReadAhead(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return !isModifier(static_cast<QKeyEvent *>(event)->key());
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

SearchInterrupt::SearchInterrupt(sqlite3 *db, QWidget *searchBox, Kind kind) : m_db(db), m_box(searchBox), m_kind(kind)
{
    m_clock.start();
    if (m_db)
        sqlite3_progress_handler(m_db, kSteps, &SearchInterrupt::progress, this);
}

SearchInterrupt::~SearchInterrupt()
{
    finish();
    // The input held back goes on to its windows, in the order it came.
    for (auto &held : m_held) {
        if (held.first)
            QCoreApplication::postEvent(held.first, held.second.release());
    }
}

void SearchInterrupt::finish()
{
    if (m_db)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    m_db = nullptr;
}

int SearchInterrupt::progress(void *self)
{
    auto *s = static_cast<SearchInterrupt *>(self);
    // A statement run while the window is painted (the list reading its
    // rows) neither gives way again nor ends, even once a keystroke has
    // dropped the search: an error out of a paint would leave the widget
    // marked as painting, never to be painted again.
    if (s->m_inYield)
        return 0;
    if (s->m_dropped)
        return 1;
    const qint64 now = s->m_clock.elapsed();
    const bool ahead = s->m_kind == Kind::ReadAhead;
    if ((!ahead && now < kMomentMs) || now - s->m_lastYield < (ahead ? kAheadYieldEveryMs : kYieldEveryMs))
        return 0;
    s->giveWay();
    s->m_lastYield = s->m_clock.elapsed();
    return s->m_dropped ? 1 : 0;
}

void SearchInterrupt::giveWay()
{
    m_inYield = true;
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    qApp->removeEventFilter(this);
    m_inYield = false;
}

bool SearchInterrupt::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_inYield)
        return false;
    // No shortcut runs in the middle of the statement; its key is held
    // back like any other.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (!isInput(event->type()))
        return false;
    // Input from the window system reaches a window first (what the
    // window would pass on to its widgets then never comes to be); input
    // posted to a widget reaches the widget.
    QWindow *window = qobject_cast<QWindow *>(watched);
    if (auto *widget = qobject_cast<QWidget *>(watched))
        window = widget->window()->windowHandle();
    if (event->type() == QEvent::KeyPress && !isModifier(static_cast<QKeyEvent *>(event)->key()) && m_box
        && window && m_box->window()->windowHandle() == window)
        m_dropped = true;
    // A read ahead gives way to whatever the operator does next.
    if (m_kind == Kind::ReadAhead && endsReadAhead(event))
        m_dropped = true;
    m_held.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
    return true;
}
