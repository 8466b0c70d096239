// Bigger and smaller text on the projection, a point at a time; the page
// shown is laid out again at the new size.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/outlinehost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"

#include <QLabel>

void Screen2::DoBigger()
{
    ++projectionState().screenFontSize;
    const QString font = m_pageLabel->fontName();
    projectionState().screenFontSize = TextSize::arialBlackUp(font, projectionState().screenFontSize);
    m_pageLabel->setWidth(PageFitter::region().width);
    const float points = TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale);
    m_pageLabel->setFontSize(points);
    QFont f = lblTest->font();
    f.setPointSizeF(points);
    lblTest->setFont(f);
    projectionState().lineNo = projectionState().pageFirstLine;
    DoDisplay(projectionState().verseSlot);
}

void Screen2::DoSmaller()
{
    if (projectionState().screenFontSize > TextSize::kSmallest)
        --projectionState().screenFontSize;
    projectionState().screenFontSize = TextSize::arialBlackDown(m_pageLabel->fontName(), projectionState().screenFontSize);
    m_pageLabel->setWidth(PageFitter::region().width);
    m_pageLabel->setFontSize(TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale));
    // The measuring label takes the size the text label reports.
    const float reported = m_pageLabel->fontSize();
    if (reported > 0) {
        QFont f = lblTest->font();
        f.setPointSizeF(reported);
        lblTest->setFont(f);
    }
    projectionState().lineNo = projectionState().pageFirstLine;
    DoDisplay(projectionState().verseSlot);
}
