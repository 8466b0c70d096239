#pragma once
// Keys typed on the projection while its Esc takes it away: an Enter for
// the next Display typed right after the Esc, on a machine slow to end the
// show, belongs to the main window the Esc goes back to, not to the page
// being taken away. They are held while the Esc runs and typed on the main
// window once it is back, in the order typed, as they would have gone had
// the Esc ended before they came.
#include <QKeyEvent>

#include <memory>
#include <vector>

class QWidget;

class LeavingKeys
{
public:
    // From begin() until the matching end(), key presses are held.
    void begin() { ++m_depth; }
    bool holding() const { return m_depth > 0; }
    void hold(const QKeyEvent &press);
    // Ends what begin() started; the keys held so far are typed on
    // `window` (its focus widget) once no begin() is left open.
    void end(QWidget *window);

    // `press` and its release typed on `window`'s focus widget, or on the
    // window when nothing in it has the focus.
    static void typeOn(QWidget *window, const QKeyEvent &press);

private:
    int m_depth = 0;
    std::vector<std::unique_ptr<QKeyEvent>> m_held;
};
