#include "platform/eventhook.h"

EventHook::EventHook(QObject *owner, std::initializer_list<QEvent::Type> types, Handler handler)
    : QObject(owner), m_types(types), m_handler(std::move(handler))
{
}

EventHook *EventHook::install(QObject *owner, std::initializer_list<QObject *> objects,
                              std::initializer_list<QEvent::Type> types, Handler handler)
{
    return (new EventHook(owner, types, std::move(handler)))->watch(objects);
}

EventHook *EventHook::watch(std::initializer_list<QObject *> objects)
{
    for (QObject *o : objects)
        if (o)
            o->installEventFilter(this);
    return this;
}

bool EventHook::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_types.contains(event->type()))
        return false;
    return m_handler(watched, event);
}
