// The Bible passage steps of the projection's keys: verse by verse
// through the main window's tree, never before the Bible's first verse
// nor past its last.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "plan/planstate.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/versesteps.h"

void Screen2::showVerseNode(int index)
{
    ProjectionHost *m = projectionHost();
    if (!m || !m->bibleTree().contains(index))
        return;
    m->clickVerse(index);
    step([&] { GetNextsong(); });
}

void Screen2::stepToNextVerse(bool endOfPassageRule, bool resizeReference)
{
    if (endOfPassageRule && olBibleVerse) {
        // The passage's last verse in plan mode: the walk goes on from its
        // last page and the reference line goes.
        QString shown = olBibleVerse->caption();
        const qsizetype p = shown.indexOf(QStringLiteral(" ("));
        if (p >= 0)
            shown = shown.left(p);
        if (shown == bibleState().endText && planState().planMode && !bAllowNextPage) {
            DoNextPage();
            olBibleVerse->setVisible(false);
            return;
        }
    }
    if (resizeReference && olBibleVerse)
        olBibleVerse->setWidth(8000);
    // After the Bible's last verse there is none: the verse stays.
    const ProjectionHost *m = projectionHost();
    if (!m)
        return;
    if (const BibleTreeIndex next = VerseSteps::next(m->bibleTree(), m->passage().versePos))
        showVerseNode(next);
}

void Screen2::stepToPreviousVerse()
{
    // Before the Bible's first verse there is none: the verse stays.
    const ProjectionHost *m = projectionHost();
    if (!m)
        return;
    if (const BibleTreeIndex previous = VerseSteps::previous(m->bibleTree(), m->passage().versePos))
        showVerseNode(previous);
}

void Screen2::passageBackOneVerse()
{
    const ProjectionHost *m = projectionHost();
    if (m && passageCurrent()) {
        // The verse before the passage's first one becomes its first; at
        // the Bible's first verse the key is refused.
        const int first = m->passage().ref.toInt();
        const BibleTreeIndex previous = VerseSteps::previous(m->bibleTree(), first);
        if (!previous) {
            projectionState().screenDriven = false;
            return;
        }
        showVerseNode(previous);
    }
    LiveLinks::UpdateSmallScreen();
    if (screenGeometry().dualScreen)
        AdjustScrollPosition();
}
