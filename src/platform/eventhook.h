#pragma once
// An event filter that hands the events of the given types, of each object
// it watches, to one function: a window's small event handlers (a focus
// handler, a tip that follows the mouse, a box's own keys) without a
// filter class each. The function's answer is the filter's: true stops the
// event there, false lets the object have it.
#include <QEvent>
#include <QList>
#include <QObject>

#include <functional>
#include <initializer_list>

class EventHook : public QObject
{
public:
    using Handler = std::function<bool(QObject *watched, QEvent *event)>;

    // Owned by `owner`; the function sees the events of `types` only.
    EventHook(QObject *owner, std::initializer_list<QEvent::Type> types, Handler handler);

    // A hook owned by `owner` that watches `objects`.
    static EventHook *install(QObject *owner, std::initializer_list<QObject *> objects,
                              std::initializer_list<QEvent::Type> types, Handler handler);

    // Watches each of `objects` (a null one is skipped); returns the hook.
    EventHook *watch(std::initializer_list<QObject *> objects);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QEvent::Type> m_types;
    Handler m_handler;
};
