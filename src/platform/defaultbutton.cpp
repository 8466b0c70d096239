#include "platform/defaultbutton.h"

#include <QPushButton>
#include <QWidget>

namespace DefaultButton {

void set(QPushButton *button, bool on)
{
    if (!button)
        return;
    if (on) {
        for (QPushButton *other : button->window()->findChildren<QPushButton *>())
            if (other != button && other->isDefault())
                other->setDefault(false);
    }
    button->setDefault(on);
}

QPushButton *pressable(QWidget *window)
{
    if (!window)
        return nullptr;
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->isDefault() && b->window() == window)
            return b->isEnabled() && b->isVisible() ? b : nullptr;
    return nullptr;
}

QPushButton *forEnter(QWidget *window)
{
    if (!window)
        return nullptr;
    if (auto *focused = qobject_cast<QPushButton *>(window->focusWidget());
        focused && focused->window() == window && focused->isEnabled() && focused->isVisible())
        return focused;
    return pressable(window);
}

} // namespace DefaultButton
