#pragma once
// Counts the posted QEvent::User events it is given: a test posts one while
// something runs and checks whether the window was served meanwhile (the
// event loop ran) or not.
#include <QEvent>
#include <QObject>

class ServedEvents : public QObject
{
public:
    int count = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
};
