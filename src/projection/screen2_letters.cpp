// The projection's row of sequence letters: built by the main window for
// the entry loaded, marked after every page command, shown and hidden with
// the screen states.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/displaysettings.h"
#include "settings/projectionsize.h"

namespace {

using Paging::kNotice;

bool isNotice()
{
    return projectionState().entryType.toUpper() == kNotice;
}

bool isHashEntry(const ProjectionHost *m)
{
    return m && m->entry().title.startsWith(QLatin1Char('#'));
}

bool noBiblePassage(const ProjectionHost *m)
{
    return m && m->passage().ref == QLatin1String("0");
}

} // namespace

int Screen2::screenTextColour() const
{
    return lblScreen[0] ? int(lblScreen[0]->foreColor()) : 0;
}

void Screen2::LoadLabelsForSeq()
{
    using namespace SequenceLetters;
    const ProjectionHost *host = projectionHost();
    if (!displaySettings().sequenceVisible || !noBiblePassage(host))
        return;
    Row &row = lblSeq;
    const QString sequence = sActualSequence;
    const int n = int(sequence.size());
    const int textColour = host->entry().textColour;

    TwipsLabel *first = at(row, 1);
    if (first) {
        first->setCaption(caption(sequence, 1));
        first->setForeColour(textColour);
        first->setBackColour(kBackColour);
        first->setFont(projectionFont(first->font()));
        first->setTopTwips(screenGeometry().screenH - ProjectionSize::scaled(300));
        first->setLeftTwips(screenGeometry().screenW - ProjectionSize::scaled(screenGeometry().screenW - projectionRowLeft(screenGeometry().screenW, n)));
        first->setBordered(false);
        first->setOpaque(false);
        first->raise();
    }
    for (int i = 2; i <= n + 1; ++i) {
        TwipsLabel *l = load(row, i);
        if (!l)
            continue;
        // A letter's place comes from the finished letter before it, so
        // the gaps stay the same whatever the letters' widths.
        l->setLeftTwips(leftAfter(at(row, i - 1), ProjectionSize::scaled(100)));
        l->raise();
        if (i == n + 1) {
            l->hide();
            l->setLeftTwips(leftAfter(at(row, n), ProjectionSize::scaled(500)));
        } else {
            l->setCaption(caption(sequence, i));
            l->setVisible(!projectionState().homePageOn);
        }
    }
    if (first)
        first->setVisible(!projectionState().homePageOn);
}

void Screen2::UpdateLabelSeq()
{
    using namespace SequenceLetters;
    const ProjectionHost *m = projectionHost();
    const bool showsEntry = Paging::currentRowIsShownEntry();
    if (projectionState().bibleOnScreen && showsEntry)
        return;
    const int textColour = screenTextColour();
    if (bOutOfSeq)
        return;
    if (showsEntry && (isNotice() || isHashEntry(m)))
        return;
    if (!displaySettings().sequenceVisible)
        return;

    if (projectionState().seqPos > 1)
        setLookWhenChanged(at(lblSeq, projectionState().seqPos - 1), Look::Plain, textColour);
    setLookWhenChanged(at(lblSeq, projectionState().seqPos), Look::Current, textColour);
    if (TwipsLabel *extra = at(lblSeq, projectionState().seqLen + 1))
        extra->hide();

    if (bNoMoreLines) {
        const bool shown = !projectionState().homePageOn && noBiblePassage(m);
        for (int i = 1; i <= projectionState().seqLen; ++i) {
            TwipsLabel *l = at(lblSeq, i);
            if (!l)
                continue;
            setLookWhenChanged(l, i == projectionState().seqPos ? Look::LastPage : Look::Plain, textColour);
            if (shown)
                l->show();
        }
    }
}

void Screen2::LabelSeqVisible()
{
    using namespace SequenceLetters;
    const ProjectionHost *m = projectionHost();
    if (isNotice() || isHashEntry(m))
        return;
    int k = count(lblSeq) - 1;
    if (bOutOfSeq)
        ++k;
    for (int i = 1; i <= k; ++i) {
        if (TwipsLabel *l = at(lblSeq, i))
            l->show();
    }
    // The out-of-sequence letter stays hidden, plain.
    if (TwipsLabel *after = at(lblSeq, k + 1)) {
        after->setOpaque(false);
        after->setForeColour(screenTextColour());
    }
}

void Screen2::LabelSeqNotVisible()
{
    using namespace SequenceLetters;
    for (int i = 1; i <= count(lblSeq); ++i) {
        if (TwipsLabel *l = at(lblSeq, i))
            l->hide();
    }
}
