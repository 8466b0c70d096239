#pragma once
// A step's repaint of the page of text: only the lines of the text before
// the step and of the text after it, not the whole place of the label.
//
// The page is fitted with the label hidden (a fit tries captions, sizes and
// places); hiding and showing it again would repaint its whole place before
// and after, at a 4K projector most of the screen, put through to the X
// server at every step. Held, the label repaints nothing of its own, and
// what its text covered and covers now is repainted. The label paints no
// background, so nothing else of it can change on a step.
#include <QPointer>
#include <QRegion>

class OutlineControl;
class QWidget;

class PageRepaint
{
public:
    // Holds the repaints of `page` (may be null) from now on.
    explicit PageRepaint(OutlineControl *page);
    ~PageRepaint();
    PageRepaint(const PageRepaint &) = delete;
    PageRepaint &operator=(const PageRepaint &) = delete;

    // Lets the label repaint itself again, and has what its text covered
    // before and covers now repainted (with the window's next update).
    // Once; the destructor does it when not yet done.
    void release();

private:
    // What the text covers on the window now: nothing while hidden.
    QRegion shownArea() const;

    QPointer<OutlineControl> m_page;
    QPointer<QWidget> m_widget;
    QRegion m_before;
    bool m_held = false;
};
