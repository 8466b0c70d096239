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

// While it lives, placing, sizing or captioning `page`'s label marks
// nothing of the window for repainting where the label was, when the
// label is shown and a PageRepaint holds its repaints: a step may then fit
// its page on the label shown, where the label was hidden for the fit and
// shown again (each with its own round trip to the X server for the
// pointer, while the pointer is over the projection). The PageRepaint
// repaints the text before and after the step, which is all of the label
// that shows (it paints no background). Otherwise it does nothing.
class PlaceHold
{
public:
    explicit PlaceHold(OutlineControl *page);
    ~PlaceHold();
    PlaceHold(const PlaceHold &) = delete;
    PlaceHold &operator=(const PlaceHold &) = delete;

private:
    QWidget *m_window = nullptr;
};
