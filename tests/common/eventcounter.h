#pragma once
// Counts the events of one type each object it filters gets: a test
// installs it on the widgets it watches and reads how often each was
// painted (or laid out, or shown).
#include <QEvent>
#include <QMap>
#include <QObject>

class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, QMap<QObject *, int> &counts) : m_type(type), m_counts(counts) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_counts[watched];
        return false;
    }

private:
    QEvent::Type m_type;
    QMap<QObject *, int> &m_counts;
};
