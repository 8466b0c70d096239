#include "projection/pagerepaint.h"

#include "platform/outlinehost.h"

#include <QWidget>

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
        // nothing; showing it posts a repaint of its whole place, which
        // stays: over a background picture the window's repaint of the
        // text's lines alone left the old page on the projector.
        w->hide();
        w->setUpdatesEnabled(true);
        w->show();
    } else {
        w->setUpdatesEnabled(true);
    }
    if (QWidget *window = w->parentWidget())
        window->update(m_before + shownArea());
}
