#include "platform/keystatetracker.h"

#include "platform/vkeys.h"
#include "platform/x11keystates.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

KeyStateTracker::KeyStateTracker(QObject *parent)
    : QObject(parent)
{
}

KeyStateTracker &KeyStateTracker::instance()
{
    static QPointer<KeyStateTracker> tracker;
    if (!tracker) {
        QCoreApplication *app = QCoreApplication::instance();
        tracker = new KeyStateTracker(app);
        if (app)
            app->installEventFilter(tracker);
        // Keys pressed while another program has the keyboard, where the
        // display server tells them.
        X11KeyStates::install(*tracker);
    }
    return *tracker;
}

int KeyStateTracker::asyncKeyState(int vk)
{
    if (vk < 0 || vk >= int(m_down.size()))
        return 0;
    const int state = (m_down[vk] ? DownBit : 0) | (m_pressed[vk] ? PressedBit : 0);
    m_pressed[vk] = false;
    return state;
}

bool KeyStateTracker::isDown(int vk) const
{
    return vk >= 0 && vk < int(m_down.size()) && m_down[vk];
}

bool KeyStateTracker::pressedWithAlt(int vk) const
{
    return vk >= 0 && vk < int(m_withAlt.size()) && m_withAlt[vk];
}

void KeyStateTracker::keyDown(int vk)
{
    if (vk <= 0 || vk >= int(m_down.size()))
        return;
    // Auto-repeat presses keep what the first press found.
    if (!m_down[vk])
        m_withAlt[vk] = m_down[Vk::Menu];
    m_down[vk] = true;
    m_pressed[vk] = true;
}

void KeyStateTracker::keyUp(int vk)
{
    if (vk <= 0 || vk >= int(m_down.size()))
        return;
    m_down[vk] = false;
}

void KeyStateTracker::reset()
{
    m_down.fill(false);
    m_pressed.fill(false);
    m_withAlt.fill(false);
    m_byScanCode.clear();
}

bool KeyStateTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        // A key that a shortcut takes never arrives as a key press, so the
        // shortcut check that comes before it counts as the press as well.
        auto *ke = static_cast<QKeyEvent *>(event);
        const int vk = VirtualKeyFromEvent(ke);
        if (vk) {
            keyDown(vk);
            if (ke->nativeScanCode())
                m_byScanCode.insert(ke->nativeScanCode(), vk);
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Auto-repeat comes as release and press pairs while the key stays down.
        if (ke->isAutoRepeat())
            break;
        int vk = VirtualKeyFromEvent(ke);
        if (ke->nativeScanCode()) {
            const int atPress = m_byScanCode.take(ke->nativeScanCode());
            if (atPress && atPress != vk)
                keyUp(atPress);
        }
        keyUp(vk);
        break;
    }
    case QEvent::ApplicationStateChange:
        // Without the display's raw keys the program sees no key events
        // while another program has the keyboard; a key held when it lost
        // the keyboard is not held now.
        if (watched == QCoreApplication::instance() && !X11KeyStates::active()
            && static_cast<QApplicationStateChangeEvent *>(event)->applicationState()
                   != Qt::ApplicationActive) {
            m_down.fill(false);
            m_byScanCode.clear();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
