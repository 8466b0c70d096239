#include "projection/pagefitter.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/numbertext.h"
#include "projection/pagelines.h"
#include "projection/projectionstate.h"
#include "projection/screen2state.h"
#include "core/linebreak.h"

#include <limits>

namespace {

const QString kArialBlack = QStringLiteral("Arial Black");

} // namespace

namespace TextSize {

std::optional<short> fromBox(const QString &text)
{
    const double v = NumberText::roundHalfEven(NumberText::leadingNumber(text));
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        return std::nullopt;
    return short(v);
}

short arialBlackUp(const QString &fontName, short size)
{
    if (fontName == kArialBlack) {
        if (size == 44)
            size = 45;
        if (size == 56)
            size = 57;
    }
    return size;
}

short arialBlackDown(const QString &fontName, short size)
{
    if (fontName == kArialBlack) {
        if (size == 44)
            size = 43;
        if (size == 56)
            size = 55;
    }
    return size;
}

float applied(short size, float fontScale)
{
    return float(size) / fontScale;
}

} // namespace TextSize

TextRegion PageFitter::region()
{
    return TextRegions::shownRegion(projectionState().shownView);
}

void PageFitter::reapplyFont()
{
    // Setting the size it already has lays the label's text out again.
    m_label.setFontSize(m_label.fontSize());
}

void PageFitter::applySize()
{
    const float points = TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale);
    m_label.setFontSize(points);
    if (sizeApplied)
        sizeApplied(points);
}

bool PageFitter::DisplayOK(QString &sText)
{
    const TextRegion r = region();
    bool shortened = false;
    for (;;) {
        m_label.setCaption(sText);
        m_label.setWidth(r.width);
        reapplyFont();

        // A label that measured wider than the region is narrowed in steps
        // of 100 twips, at most 1000 twips below the region width.
        if (m_label.height() <= r.height) {
            lTextWidth = r.width;
            while (m_label.width() > lTextWidth) {
                lTextWidth -= 100;
                if (lTextWidth < r.width - 1000)
                    break;
                m_label.setWidth(lTextWidth);
                reapplyFont();
            }
        }

        m_label.setHeight(r.height);
        m_label.setLeft(r.left);
        if (fitTested)
            fitTested();

        const bool fits = m_label.height() <= r.height && !bPageClosed && m_label.width() <= lTextWidth;
        if (!fits) {
            if (lLastFitWidth > 100)
                m_label.setWidth(lLastFitWidth);
            return false;
        }
        lLastFitWidth = int(NumberText::roundHalfEven(m_label.width()));
        if (bPageBreak && !shortened) {
            // The page ends before the empty line: test it without the break.
            sText.chop(2);
            shortened = true;
            continue;
        }
        if (bPageBreak)
            bPageClosed = true;
        return true;
    }
}

void PageFitter::DoDisplay(int iVerse)
{
    Screen2State &st = screen2State();
    const int sequenceLength = int(st.sActualSequence.size());
    projectionState().verseDone = false;
    const TextRegion r = region();
    const int count = iVerse >= 0 && iVerse < int(projectionState().verseLineCount.size()) ? projectionState().verseLineCount[std::size_t(iVerse)] : 0;

    // The page starts at projectionState().lineNo; one empty line there is
    // skipped.
    QString page;
    if (const auto line = PageLines::lineAt(iVerse, projectionState().lineNo))
        page = *line;
    if (page.isEmpty()) {
        ++projectionState().lineNo;
        if (const auto line = PageLines::lineAt(iVerse, projectionState().lineNo))
            page = *line;
    }
    const int firstLine = projectionState().lineNo;

    bPageBreak = false;
    bPageClosed = false;

    // Size phase: shrink until the first line fits. At the smallest size a
    // line that still does not fit is shown all the same, so that paging
    // always moves on.
    bool fits = DisplayOK(page);
    bool forced = false;
    if (!fits && projectionState().screenFontSize > kStepDownFrom) {
        // A size far too large for the region (a stored size of hundreds or
        // thousands of points) would take a trial per point and hold the
        // screen for seconds. Halve the distance instead until the largest
        // size that fits lies just below the one known not to; the steps
        // below then go on from there as usual.
        short fitting = TextSize::kSmallest;
        short tooLarge = projectionState().screenFontSize;
        while (tooLarge - fitting > 1) {
            projectionState().screenFontSize = short(fitting + (tooLarge - fitting) / 2);
            m_label.setWidth(r.width);
            applySize();
            projectionState().lineNo = firstLine;
            if (DisplayOK(page))
                fitting = projectionState().screenFontSize;
            else
                tooLarge = projectionState().screenFontSize;
        }
        projectionState().screenFontSize = tooLarge;
        m_label.setWidth(r.width);
        applySize();
        projectionState().lineNo = firstLine;
    }
    if (!fits && projectionState().screenFontSize > TextSize::kSmallest) {
        // A line that does not fit even at the smallest size (a verse of
        // thousands of words on one line) would be laid out again at every
        // size on the way down: try the smallest first, and when it does
        // not fit there either, show it at that size as the steps would.
        // The label alone tries it; the sizes shown elsewhere only follow
        // the size the page takes.
        m_label.setWidth(r.width);
        m_label.setFontSize(TextSize::applied(TextSize::kSmallest, screenGeometry().fontScale));
        projectionState().lineNo = firstLine;
        if (!DisplayOK(page)) {
            projectionState().screenFontSize = TextSize::kSmallest;
            applySize();
            lTextWidth = r.width;
            forced = true;
        } else {
            m_label.setWidth(r.width);
            m_label.setFontSize(TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale));
            projectionState().lineNo = firstLine;
        }
    }
    while (!fits && !forced) {
        if (projectionState().screenFontSize > TextSize::kSmallest)
            --projectionState().screenFontSize;
        else
            projectionState().screenFontSize = TextSize::kSmallest;
        projectionState().screenFontSize = TextSize::arialBlackDown(m_label.fontName(), projectionState().screenFontSize);
        m_label.setWidth(r.width);
        applySize();
        projectionState().lineNo = firstLine;
        fits = DisplayOK(page);
        if (!fits && projectionState().screenFontSize == TextSize::kSmallest) {
            // Shown all the same, as wide as the region: no fit test set a
            // width for this page, and the one left from an earlier page
            // (none before the first) could hide it.
            lTextWidth = r.width;
            forced = true;
            break;
        }
    }

    // Fill phase: add lines while the page fits.
    QString beforeAddition; // the page text before the last line was added
    QString current;
    while (fits || forced) {
        forced = false;
        const QString previous = beforeAddition;
        current = page;
        sWidowPage = projectionState().lineNo + 1 == count ? previous : QString();
        if (projectionState().lineNo < count) {
            ++projectionState().lineNo;
            beforeAddition = page;
            if (const auto line = PageLines::lineAt(iVerse, projectionState().lineNo))
                page += kCrLf + *line;
            if (page.endsWith(kCrLf))
                bPageBreak = true;
            fits = DisplayOK(page);
        } else {
            st.bNoMoreLines = true;
            projectionState().verseDone = true;
            if (partEnded)
                partEnded(sequenceLength);
            break;
        }
    }

    if (current.endsWith(kCrLf))
        current.chop(2);

    // A part's last line never stands alone after a page of two or more
    // lines: the last two lines open the next page together.
    if (!sWidowPage.isEmpty()) {
        QString widow = sWidowPage;
        --projectionState().lineNo;
        DisplayOK(widow);
        m_label.setCaption(widow);
    } else {
        m_label.setCaption(current);
    }

    m_label.setHeight(r.height);
    m_label.setWidth(lTextWidth);
    m_label.setTop(TextRegions::labelTop(r, m_label.height()));

    if (pagePlaced)
        pagePlaced();
}
