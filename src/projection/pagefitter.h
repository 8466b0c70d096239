#pragma once
// Page fitting: puts as many lines of a part as fit into the text region of
// the entry's view into the text label, shrinking the text when not even the
// first line fits. An empty line ends a page. Works on the projection state
// of module1.h (the lines of PageLines, projectionState().lineNo,
// projectionState().pageFirstLine, projectionState().screenFontSize,
// screenGeometry().fontScale, projectionState().shownView, the view regions)
// and on the label through PageLabel, so it runs without a window.
#include "projection/textregion.h"

#include <QString>

#include <functional>
#include <optional>

// The label a page is fitted into: placement in twips as the label reports
// it after each change, and its font.
class PageLabel
{
public:
    virtual ~PageLabel() = default;
    virtual void setCaption(const QString &text) = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setWidth(double twips) = 0;
    virtual void setHeight(double twips) = 0;
    virtual void setLeft(double twips) = 0;
    virtual void setTop(double twips) = 0;
    virtual QString fontName() = 0;
    virtual float fontSize() = 0;
    virtual void setFontSize(float points) = 0;
};

namespace TextSize {

// The size in a size box: its leading number rounded (halves to even);
// none when that does not fit a 16-bit whole number.
std::optional<short> fromBox(const QString &text);
// Arial Black is never shown at 44 or 56: one point up (loading, bigger)...
short arialBlackUp(const QString &fontName, short size);
// ...or one point down (smaller, shrinking).
short arialBlackDown(const QString &fontName, short size);
// The point size applied to the label: size / scale.
float applied(short size, float fontScale);

// The smallest size shrinking goes to.
inline constexpr short kSmallest = 8;

} // namespace TextSize

class PageFitter
{
public:
    explicit PageFitter(PageLabel &label) : m_label(label) {}

    // Above this size, a first line that does not fit is not shrunk a point
    // at a time: the largest size that fits is searched by halving.
    static constexpr short kStepDownFrom = 200;

    // Called with each size applied to the label (the measuring label
    // follows it).
    std::function<void(float points)> sizeApplied;
    // Called by every fit test after the label is placed (the main window's
    // size box follows the size).
    std::function<void()> fitTested;
    // Called when a page reaches the part's last line, after bNoMoreLines and
    // projectionState().verseDone are set; `sequenceLength` is the length of
    // sActualSequence when the page was started.
    std::function<void(int sequenceLength)> partEnded;
    // Called after the page is placed.
    std::function<void()> pagePlaced;

    // Whether `sText` fits the region. May drop the line break before an
    // empty last line (a page break) from `sText`.
    bool DisplayOK(QString &sText);
    // Lays out the page of slot `iVerse` that starts at
    // projectionState().lineNo.
    void DoDisplay(int iVerse);

    // The region of projectionState().shownView; View 1's when the view is
    // outside the set.
    static TextRegion region();

    // Form-level state of the fitting.
    int lTextWidth = 0;      // working width of the label, twips
    bool bPageBreak = false; // the page text ends with an empty line
    bool bPageClosed = false; // the page was closed at a page break
    QString sWidowPage;      // the page without its last line, while the next line is the part's last
    int lLastFitWidth = 0;   // label width at the last fit that succeeded

private:
    void reapplyFont();
    void applySize();

    PageLabel &m_label;
};
