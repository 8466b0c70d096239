#pragma once
// The desktop helper: the main window's control that hides and shows the
// desktop icons and the task bar. Here it only records what it was asked
// to do; nothing on the desktop changes. The program keeps the operator's
// choices itself and never asks the helper for its state.
#include <QList>

class DesktopHelper
{
public:
    enum class Request { HideDesktopIcons, ShowDesktopIcons, HideTaskBar, ShowTaskBar, CleanUp };

    void hideDesktopIcons();
    void showDesktopIcons();
    void hideTaskBar();
    void showTaskBar();
    // Undoes what the helper has done to the desktop.
    void cleanUp();

    // The requests made so far, oldest first.
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    QList<Request> m_requests;
};
