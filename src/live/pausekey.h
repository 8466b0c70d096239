#pragma once
// Pause pressed in one of the main window's text boxes (the Pause hot key
// is not grabbed, so the box has it) hands the keyboard on, as UnPause
// does: the press is taken there and the box never sees it. The boxes
// share one filter; a box with key handling of its own asks take() first.
#include <QObject>

#include <functional>
#include <initializer_list>

class QEvent;
class QWidget;

class PauseKeyFilter : public QObject
{
public:
    // Owned by `owner`; `handOn` runs for each Pause pressed.
    PauseKeyFilter(QObject *owner, std::function<void()> handOn);

    // Filters each of `boxes` (a null one is skipped).
    void watch(std::initializer_list<QWidget *> boxes);

    // Whether `event` is a press of Pause: it has then been handed on.
    bool take(QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_handOn;
};
