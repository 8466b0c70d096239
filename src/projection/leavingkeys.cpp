#include "projection/leavingkeys.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void LeavingKeys::hold(const QKeyEvent &press)
{
    m_held.push_back(std::make_unique<QKeyEvent>(press.type(), press.key(), press.modifiers(), press.nativeScanCode(),
                                                 press.nativeVirtualKey(), press.nativeModifiers(), press.text(),
                                                 press.isAutoRepeat()));
}

void LeavingKeys::end(QWidget *window)
{
    if (m_depth > 0)
        --m_depth;
    if (m_depth > 0)
        return;
    // Taken first: a key typed may show the projection again and hold anew.
    std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(m_held);
    m_held.clear();
    QPointer<QWidget> to(window);
    for (const auto &key : keys) {
        if (!to)
            return;
        typeOn(to, *key);
    }
}

void LeavingKeys::typeOn(QWidget *window, const QKeyEvent &press)
{
    if (!window)
        return;
    QPointer<QWidget> to(window->focusWidget() ? window->focusWidget() : window);
    QKeyEvent again(press.type(), press.key(), press.modifiers(), press.nativeScanCode(), press.nativeVirtualKey(),
                    press.nativeModifiers(), press.text(), press.isAutoRepeat());
    QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), press.nativeScanCode(),
                      press.nativeVirtualKey(), press.nativeModifiers(), press.text());
    QCoreApplication::sendEvent(to, &again);
    if (to)
        QCoreApplication::sendEvent(to, &release);
}
