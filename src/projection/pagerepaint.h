#pragma once
// A step's repaint of the page of text: the label's place once, with the
// lines the text covered before the step, instead of twice.
//
// The page is fitted with the label hidden (a fit tries captions, sizes and
// places); hiding and showing it again repainted its whole place before and
// after. Held, the label repaints nothing of its own while it is fitted;
// showing it again repaints its place once, and the window what its text
// covered before (a line may reach beyond the label's place).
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

    // Lets the label repaint itself again, and has the window repaint what
    // its text covered before and covers now (painted with the window's
    // next update). Once; the destructor does it when not yet done.
    void release();

private:
    // What the text covers on the window now: nothing while hidden.
    QRegion shownArea() const;

    QPointer<OutlineControl> m_page;
    QPointer<QWidget> m_widget;
    QRegion m_before;
    bool m_held = false;
};
