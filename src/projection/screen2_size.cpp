// Bigger and smaller text on the projection, a point at a time; the page
// shown is laid out again at the new size.
#include "core/module1.h"
#include "platform/outlinehost.h"
#include "projection/screen2.h"

#include <QLabel>

void Screen2::DoBigger()
{
    ++gScreenFontSize;
    const QString font = m_pageLabel->fontName();
    gScreenFontSize = TextSize::arialBlackUp(font, gScreenFontSize);
    m_pageLabel->setWidth(PageFitter::region().width);
    const float points = TextSize::applied(gScreenFontSize, gFontScale);
    m_pageLabel->setFontSize(points);
    QFont f = lblTest->font();
    f.setPointSizeF(points);
    lblTest->setFont(f);
    gLineNo = gPageFirstLine;
    DoDisplay(gVerseSlot);
}

void Screen2::DoSmaller()
{
    if (gScreenFontSize > TextSize::kSmallest)
        --gScreenFontSize;
    gScreenFontSize = TextSize::arialBlackDown(m_pageLabel->fontName(), gScreenFontSize);
    m_pageLabel->setWidth(PageFitter::region().width);
    m_pageLabel->setFontSize(TextSize::applied(gScreenFontSize, gFontScale));
    // The measuring label takes the size the text label reports.
    const float reported = m_pageLabel->fontSize();
    if (reported > 0) {
        QFont f = lblTest->font();
        f.setPointSizeF(reported);
        lblTest->setFont(f);
    }
    gLineNo = gPageFirstLine;
    DoDisplay(gVerseSlot);
}
