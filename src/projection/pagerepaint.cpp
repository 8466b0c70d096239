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
    if (w->isVisible()) {
        // Updates come back on while the label is hidden, which repaints
        // nothing; showing it only posts a repaint of its whole place,
        // which the area below stands for.
        w->hide();
        w->setUpdatesEnabled(true);
        w->show();
        QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
    } else {
        w->setUpdatesEnabled(true);
    }
    if (QWidget *window = w->parentWidget())
        repaintArea(window, m_before + shownArea());
}
