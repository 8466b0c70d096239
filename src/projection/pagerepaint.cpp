#include "projection/pagerepaint.h"

#include "platform/outlinehost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Has `area` of `window` (in its coordinates) repainted with everything in
// it, once. Where a child of the window stands, the child's update marks
// it: the window's own update repaints nothing under an opaque child (a
// background picture), taking the area for the window's own pixels, which
// the child hides, while a child's update repaints what lies under it and
// over it there. The window's own update marks only the rest: marked by
// both, the window (its background, opaque) was painted once for its own
// update and again for the children's, every pixel of the area twice.
void repaintArea(QWidget *window, const QRegion &area)
{
    if (area.isEmpty())
        return;
    QRegion rest = area;
    for (QObject *o : window->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible() || !area.intersects(child->geometry()))
            continue;
        child->update(area.translated(-child->pos()) & child->rect());
        rest -= child->geometry();
    }
    if (!rest.isEmpty())
        window->update(rest);
}

} // namespace

PageRepaint::PageRepaint(OutlineControl *page)
    : m_page(page)
    , m_widget(page ? page->widget() : nullptr)
{
    if (!m_widget || !m_widget->parentWidget() || !m_widget->updatesEnabled())
        return;
    m_before = shownArea();
    // Hiding, placing, sizing and captions now mark nothing of the window
    // for repainting.
    m_widget->setUpdatesEnabled(false);
    m_held = true;
}

PageRepaint::~PageRepaint()
{
    release();
}

QRegion PageRepaint::shownArea() const
{
    if (!m_page || !m_widget || !m_widget->isVisible())
        return QRegion();
    return m_page->textArea().translated(m_widget->pos());
}

void PageRepaint::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (!m_widget)
        return;
    QWidget *w = m_widget;
    // Updates come back on without the repaint of the label's whole place
    // that setUpdatesEnabled(true) marks, which the area below stands for.
    // (Hiding the label and showing it again around it, to the same end,
    // cost a hide and a show at every step, each with its own round trip
    // to the X server for the pointer while the pointer is over the
    // projection.) The label has no children of its own to turn back on.
    w->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    w->setAttribute(Qt::WA_UpdatesDisabled, false);
    // A show while held posted a repaint of the label's whole place.
    QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
    if (QWidget *window = w->parentWidget())
        repaintArea(window, m_before + shownArea());
}

PlaceHold::PlaceHold(OutlineControl *page)
{
    QWidget *w = page ? page->widget() : nullptr;
    QWidget *window = w ? w->parentWidget() : nullptr;
    if (!window || !w->isVisible() || w->updatesEnabled() || !window->updatesEnabled())
        return;
    // The window's own flag only: its children's repaints go on as before
    // (setUpdatesEnabled would turn theirs off too, and on again with a
    // repaint of the whole window).
    window->setAttribute(Qt::WA_UpdatesDisabled, true);
    m_window = window;
}

PlaceHold::~PlaceHold()
{
    if (m_window)
        m_window->setAttribute(Qt::WA_UpdatesDisabled, false);
}
