#include "platform/twipsplaced.h"

#include "platform/twips.h"

#include <algorithm>

TwipsPlaced::TwipsPlaced(double left, double top, double width, double height)
    : m_left(left), m_top(top), m_width(width), m_height(height)
{
}

void TwipsPlaced::moveTwips(double left, double top)
{
    m_left = left;
    m_top = top;
    applyGeometry();
}

void TwipsPlaced::keepTwips(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

QRect TwipsPlaced::nearestPixels(int minimumSize) const
{
    return QRect(Twips::toPixelsXRounded(m_left), Twips::toPixelsYRounded(m_top),
                 std::max(minimumSize, Twips::toPixelsXRounded(m_width)),
                 std::max(minimumSize, Twips::toPixelsYRounded(m_height)));
}
