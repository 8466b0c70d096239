#include "live/pausekey.h"

#include "platform/vkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

PauseKeyFilter::PauseKeyFilter(QObject *owner, std::function<void()> handOn)
    : QObject(owner), m_handOn(std::move(handOn))
{
}

void PauseKeyFilter::watch(std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes)
        if (box)
            box->installEventFilter(this);
}

bool PauseKeyFilter::take(QEvent *event)
{
    if (event->type() != QEvent::KeyPress || VirtualKeyFromEvent(static_cast<QKeyEvent *>(event)) != Vk::Pause)
        return false;
    m_handOn();
    return true;
}

bool PauseKeyFilter::eventFilter(QObject *, QEvent *event)
{
    return take(event);
}
