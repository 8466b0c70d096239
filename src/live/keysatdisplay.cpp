#include "live/keysatdisplay.h"

#include "platform/vkeys.h"
#include "projection/screen2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

KeysAtDisplay::KeysAtDisplay(QObject *parent)
    : QObject(parent)
{
    m_longestWait.setSingleShot(true);
    connect(&m_longestWait, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Waiting)
            projectionLive();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeysAtDisplay::focusWindowChanged);
}

KeysAtDisplay::~KeysAtDisplay()
{
    if (m_installed && qApp)
        qApp->removeEventFilter(this);
}

void KeysAtDisplay::install()
{
    if (m_installed)
        return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void KeysAtDisplay::disarm()
{
    m_phase = Phase::Off;
    m_longestWait.stop();
    m_projection = nullptr;
    if (m_installed) {
        qApp->removeEventFilter(this);
        m_installed = false;
    }
}

void KeysAtDisplay::arm()
{
    install();
    m_phase = Phase::Asked;
    m_projection = nullptr;
    m_longestWait.stop();
}

void KeysAtDisplay::watch(QAbstractButton *button)
{
    m_button = button;
    connect(button, &QAbstractButton::pressed, this, &KeysAtDisplay::arm);
    connect(button, &QAbstractButton::released, this, &KeysAtDisplay::buttonReleased);
}

bool KeysAtDisplay::pressEnded() const
{
    // Between the press and the click the button stays down; the click
    // begins the Display at once.
    return m_phase == Phase::Asked && m_running == 0 && !(m_button && m_button->isDown());
}

void KeysAtDisplay::buttonReleased()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (pressEnded())
                refused();
        },
        Qt::QueuedConnection);
}

void KeysAtDisplay::refused()
{
    // An inner Display (one run from the events an outer one lets run)
    // may have put the projection up meanwhile: that one waits on.
    if (m_phase != Phase::Asked || m_running > 0)
        return;
    std::vector<Held> held = std::move(m_held);
    m_held.clear();
    disarm();
    if (held.empty())
        return;
    // After the Display's handler has returned, as the keys would have come.
    QMetaObject::invokeMethod(this, [this, held] { typeOnProjection(nullptr, held); }, Qt::QueuedConnection);
}

void KeysAtDisplay::deliver(const QPointer<QObject> &to, const std::shared_ptr<QKeyEvent> &press)
{
    if (!to)
        return;
    // Its release too: the key's press is new to whoever counts keys held,
    // and the release it saw went before it.
    QKeyEvent again(press->type(), press->key(), press->modifiers(), press->nativeScanCode(),
                    press->nativeVirtualKey(), press->nativeModifiers(), press->text(), press->isAutoRepeat());
    QKeyEvent release(QEvent::KeyRelease, press->key(), press->modifiers(), press->nativeScanCode(),
                      press->nativeVirtualKey(), press->nativeModifiers(), press->text());
    QPointer<KeysAtDisplay> self(this);
    m_delivering = true;
    QCoreApplication::sendEvent(to, &again);
    if (!self)
        return;
    m_delivering = false;
    if (to)
        QCoreApplication::sendEvent(to, &release);
}

void KeysAtDisplay::shown(QWidget *projection)
{
    install();
    m_phase = Phase::Waiting;
    m_projection = projection;
    m_keyboardGiven = false;
    m_longestWait.start(kLongestWaitMs);
    if (projection && QApplication::activeWindow() == projection) {
        m_keyboardGiven = true;
        if (projectionExposed()) {
            projectionLive();
            return;
        }
    }
    if (projectionExposed())
        stepsToProjection();
}

bool KeysAtDisplay::projectionExposed() const
{
    const QWindow *window = m_projection ? m_projection->windowHandle() : nullptr;
    return window && window->isExposed();
}

void KeysAtDisplay::stepsToProjection()
{
    // The page steps typed first need not wait for the window manager's
    // keyboard: they go to the projection once it shows its page (its
    // window mapped and its first page there), so that the page is seen.
    std::vector<Held> steps;
    while (!m_held.empty() && pageStep(*m_held.front().press)) {
        steps.push_back(m_held.front());
        m_held.erase(m_held.begin());
    }
    if (!steps.empty())
        QMetaObject::invokeMethod(
            this, [this, p = m_projection, steps] { typeOnProjection(p, steps); }, Qt::QueuedConnection);
}

void KeysAtDisplay::projectionShowsItsPage()
{
    if (m_phase != Phase::Waiting)
        return;
    if (m_keyboardGiven)
        projectionLive();
    else
        stepsToProjection();
}

bool KeysAtDisplay::pageStep(const QKeyEvent &key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        return true;
    default:
        return false;
    }
}

void KeysAtDisplay::focusWindowChanged(QWindow *window)
{
    if (m_phase != Phase::Waiting || !window || !m_projection || window != m_projection->windowHandle())
        return;
    // The keys held go once the window shows its page too.
    m_keyboardGiven = true;
    if (projectionExposed())
        projectionLive();
}

void KeysAtDisplay::projectionLive()
{
    const QPointer<QWidget> projection = projectionStands() ? m_projection : nullptr;
    std::vector<Held> held = std::move(m_held);
    m_held.clear();
    disarm();
    if (held.empty())
        return;
    // Not inside the window system's focus change, which Esc's own
    // activation of the main window would follow.
    QMetaObject::invokeMethod(this, [this, projection, held] { typeOnProjection(projection, held); },
                              Qt::QueuedConnection);
}

void KeysAtDisplay::typeOnProjection(const QPointer<QWidget> &projection, const std::vector<Held> &keys)
{
    QPointer<KeysAtDisplay> self(this);
    for (const Held &k : keys) {
        const bool stands = projection && screen2Loaded() && screen2() == projection && projection->isVisible();
        deliver(stands ? QPointer<QObject>(projection.data()) : k.to, k.press);
        if (!self)
            return;
    }
}

bool KeysAtDisplay::projectionStands() const
{
    return m_projection && screen2Loaded() && screen2() == m_projection && m_projection->isVisible();
}

bool KeysAtDisplay::aimedAtProjection(QObject *receiver) const
{
    if (!screen2Loaded())
        return false;
    const QWidget *projection = screen2();
    if (const auto *w = qobject_cast<const QWidget *>(receiver))
        return w->window() == projection;
    if (const auto *window = qobject_cast<const QWindow *>(receiver))
        return window == projection->windowHandle();
    return false;
}

bool KeysAtDisplay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && m_phase == Phase::Waiting && m_projection
        && watched == m_projection->windowHandle() && projectionExposed()) {
        // After the expose's own paint, which sends the first page.
        QMetaObject::invokeMethod(this, &KeysAtDisplay::projectionShowsItsPage, Qt::QueuedConnection);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (m_phase == Phase::Off || m_delivering)
        return false;
    const auto *typed = static_cast<QKeyEvent *>(event);
    if (typed->key() != Qt::Key_Escape && !pageStep(*typed))
        return false;
    if (m_phase == Phase::Waiting && !projectionStands()) {
        // The projection went another way (its own Esc): the keys are the
        // main window's again, those held before this one too.
        std::vector<Held> held = std::move(m_held);
        m_held.clear();
        disarm();
        typeOnProjection(nullptr, held);
        return false;
    }
    if (pressEnded()) {
        // No release told of it (the button lost the keyboard while down).
        refused();
        return false;
    }
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || aimedAtProjection(watched))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // No shortcut takes it: it comes as a key press, held below.
        event->accept();
        return true;
    }
    const Held key{std::shared_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event)->clone()), watched};
    if (m_phase == Phase::Waiting && m_held.empty() && pageStep(*key.press) && projectionExposed()) {
        // The projection shows its page: a page step goes to it at once,
        // after those before it.
        QMetaObject::invokeMethod(
            this, [this, p = m_projection, key] { typeOnProjection(p, {key}); }, Qt::QueuedConnection);
        return true;
    }
    m_held.push_back(key);
    return true;
}

KeysAtDisplay::Run::Run(KeysAtDisplay *owner)
    : m_owner(owner)
{
    if (!owner)
        return;
    ++owner->m_running;
    owner->arm();
}

KeysAtDisplay::Run::~Run()
{
    if (!m_owner)
        return;
    --m_owner->m_running;
    if (!m_shown)
        m_owner->refused();
}

void KeysAtDisplay::Run::shown(QWidget *projection)
{
    m_shown = true;
    if (m_owner)
        m_owner->shown(projection);
}
