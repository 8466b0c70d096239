#include "presentation/slideshowview.h"

#include <algorithm>

SlideShowView::SlideShowView(const SlideDeck &deck, const SlideShowSettings &settings, QObject *parent)
    : QObject(parent), m_deck(deck), m_settings(settings)
{
    int first = 1;
    int last = deck.count;
    if (settings.rangeType == 2) {
        first = std::max(1, settings.startingSlide);
        if (settings.endingSlide > 0)
            last = std::min(deck.count, settings.endingSlide);
    }
    for (int s = first; s <= last; ++s)
        if (!deck.isHidden(s))
            m_slides.append(s);
    m_advance.setSingleShot(true);
    connect(&m_advance, &QTimer::timeout, this, &SlideShowView::advanceTimeout);
    if (m_slides.isEmpty())
        m_position = 0;
    armTimer();
}

int SlideShowView::currentSlide() const
{
    return m_position >= 1 && m_position <= m_slides.size() ? m_slides[m_position - 1] : 0;
}

void SlideShowView::armTimer()
{
    m_advance.stop();
    if (m_state != Running || m_settings.advanceMode != SlideShowSettings::UseSlideTimings)
        return;
    const int ms = m_deck.timing(currentSlide());
    if (ms > 0)
        m_advance.start(ms);
}

void SlideShowView::advanceTimeout()
{
    if (m_state == Running)
        next();
}

void SlideShowView::setState(int state)
{
    if (m_state == Done || state < Running || state > Done)
        return;
    if (state == Done) {
        exit();
        return;
    }
    const bool restartTimer = state == Running && m_state != Running;
    m_state = state;
    if (restartTimer || state != Running)
        armTimer();
    emit changed();
}

void SlideShowView::next()
{
    if (m_state == Done)
        return;
    if (m_position >= m_slides.size()) {
        if (!m_settings.loopUntilStopped || m_slides.isEmpty()) {
            exit();
            return;
        }
        m_position = 1;
    } else {
        ++m_position;
    }
    if (m_state == BlackScreen || m_state == WhiteScreen)
        m_state = Running;
    armTimer();
    emit changed();
}

void SlideShowView::previous()
{
    if (m_state == Done)
        return;
    if (m_position > 1)
        --m_position;
    else if (m_settings.loopUntilStopped && !m_slides.isEmpty())
        m_position = int(m_slides.size());
    if (m_state == BlackScreen || m_state == WhiteScreen)
        m_state = Running;
    armTimer();
    emit changed();
}

void SlideShowView::gotoSlide(int position, bool restart)
{
    if (m_state == Done || position < 1 || position > m_slides.size())
        return;
    if (position == m_position && !restart)
        return;
    m_position = position;
    armTimer();
    emit changed();
}

void SlideShowView::exit()
{
    if (m_state == Done)
        return;
    m_state = Done;
    m_advance.stop();
    emit changed();
    emit ended();
}
