#include "live/escapeatdisplay.h"

#include "platform/vkeys.h"
#include "projection/screen2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

EscapeAtDisplay::EscapeAtDisplay(QObject *parent)
    : QObject(parent)
{
    m_longestWait.setSingleShot(true);
    connect(&m_longestWait, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Waiting)
            projectionLive();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &EscapeAtDisplay::focusWindowChanged);
}

EscapeAtDisplay::~EscapeAtDisplay()
{
    if (m_installed && qApp)
        qApp->removeEventFilter(this);
}

void EscapeAtDisplay::install()
{
    if (m_installed)
        return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void EscapeAtDisplay::disarm()
{
    m_phase = Phase::Off;
    m_longestWait.stop();
    m_projection = nullptr;
    if (m_installed) {
        qApp->removeEventFilter(this);
        m_installed = false;
    }
}

void EscapeAtDisplay::arm()
{
    install();
    m_phase = Phase::Asked;
    m_projection = nullptr;
    m_longestWait.stop();
}

void EscapeAtDisplay::watch(QAbstractButton *button)
{
    m_button = button;
    connect(button, &QAbstractButton::pressed, this, &EscapeAtDisplay::arm);
    connect(button, &QAbstractButton::released, this, &EscapeAtDisplay::buttonReleased);
}

bool EscapeAtDisplay::pressEnded() const
{
    // Between the press and the click the button stays down; the click
    // begins the Display at once.
    return m_phase == Phase::Asked && m_running == 0 && !(m_button && m_button->isDown());
}

void EscapeAtDisplay::buttonReleased()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (pressEnded())
                refused();
        },
        Qt::QueuedConnection);
}

void EscapeAtDisplay::refused()
{
    // An inner Display (one run from the events an outer one lets run)
    // may have put the projection up meanwhile: that one waits on.
    if (m_phase != Phase::Asked || m_running > 0)
        return;
    std::shared_ptr<QKeyEvent> held = std::move(m_held);
    QPointer<QObject> to = m_heldFor;
    m_heldFor = nullptr;
    disarm();
    if (!held)
        return;
    // After the Display's handler has returned, as the key would have come.
    QMetaObject::invokeMethod(this, [this, to, held] { giveBack(to, held); }, Qt::QueuedConnection);
}

void EscapeAtDisplay::giveBack(const QPointer<QObject> &to, const std::shared_ptr<QKeyEvent> &press)
{
    if (!to)
        return;
    // Its release too: the key's press is new to whoever counts keys held,
    // and the release it saw went before it.
    QKeyEvent release(QEvent::KeyRelease, press->key(), press->modifiers(), press->nativeScanCode(),
                      press->nativeVirtualKey(), press->nativeModifiers(), press->text());
    QPointer<EscapeAtDisplay> self(this);
    m_givingBack = true;
    QCoreApplication::sendEvent(to, press.get());
    if (!self)
        return;
    m_givingBack = false;
    if (to)
        QCoreApplication::sendEvent(to, &release);
}

void EscapeAtDisplay::shown(QWidget *projection)
{
    install();
    m_phase = Phase::Waiting;
    m_projection = projection;
    if (projection && QApplication::activeWindow() == projection) {
        projectionLive();
        return;
    }
    m_longestWait.start(kLongestWaitMs);
}

void EscapeAtDisplay::focusWindowChanged(QWindow *window)
{
    if (m_phase == Phase::Waiting && window && m_projection && window == m_projection->windowHandle())
        projectionLive();
}

void EscapeAtDisplay::projectionLive()
{
    const QPointer<QWidget> projection = projectionStands() ? m_projection : nullptr;
    std::shared_ptr<QKeyEvent> held = std::move(m_held);
    m_heldFor = nullptr;
    disarm();
    if (!held || !projection)
        return;
    const int shift = ShiftStateFromQt(held->modifiers());
    // Not inside the window system's focus change, which Esc's own
    // activation of the main window would follow.
    QMetaObject::invokeMethod(this, [this, projection, shift] { endOnProjection(projection, shift); },
                              Qt::QueuedConnection);
}

void EscapeAtDisplay::endOnProjection(const QPointer<QWidget> &projection, int shift)
{
    if (!projection || !screen2Loaded() || screen2() != projection || !projection->isVisible())
        return;
    int key = Vk::Escape;
    screen2()->Form_KeyDown(key, shift);
}

bool EscapeAtDisplay::projectionStands() const
{
    return m_projection && screen2Loaded() && screen2() == m_projection && m_projection->isVisible();
}

bool EscapeAtDisplay::aimedAtProjection(QObject *receiver) const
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

bool EscapeAtDisplay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || m_phase == Phase::Off || m_givingBack)
        return false;
    if (m_phase == Phase::Waiting && !projectionStands()) {
        // The projection went another way (its own Esc): Esc is the main
        // window's again.
        m_held.reset();
        m_heldFor = nullptr;
        disarm();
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
    if (!m_held) {
        m_held.reset(key->clone());
        m_heldFor = watched;
    }
    return true;
}

EscapeAtDisplay::Run::Run(EscapeAtDisplay *owner)
    : m_owner(owner)
{
    if (!owner)
        return;
    ++owner->m_running;
    owner->arm();
}

EscapeAtDisplay::Run::~Run()
{
    if (!m_owner)
        return;
    --m_owner->m_running;
    if (!m_shown)
        m_owner->refused();
}

void EscapeAtDisplay::Run::shown(QWidget *projection)
{
    m_shown = true;
    if (m_owner)
        m_owner->shown(projection);
}
