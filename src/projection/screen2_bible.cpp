// The Bible passage steps of the projection's keys: verse by verse
// through the main window's tree, never before the Bible's first verse
// nor past its last.
#include "bible/bibletreemodel.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "plan/planstate.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "projection/projectionbible.h"
#include "projection/screen2.h"
#include "projection/versesteps.h"

#include <QLineEdit>
#include <QTreeView>

namespace {

const BibleTree &bibleTree()
{
    return frmChorus()->bibleModel()->tree();
}

} // namespace

void Screen2::showVerseNode(int index)
{
    FrmChorus *m = frmChorus();
    if (!bibleTree().contains(index))
        return;
    step([&] { m->TreeView1->setCurrentIndex(m->bibleModel()->modelIndex(index)); });
    step([&] { ProjectionBible::nodeClick(index); });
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
        if (shown == gBibleEndText && planState().planMode && !bAllowNextPage) {
            DoNextPage();
            olBibleVerse->setVisible(false);
            return;
        }
    }
    if (resizeReference && olBibleVerse)
        olBibleVerse->setWidth(8000);
    // After the Bible's last verse there is none: the verse stays.
    if (const BibleTreeIndex next = VerseSteps::next(bibleTree(), frmChorus()->bible.lPos))
        showVerseNode(next);
}

void Screen2::stepToPreviousVerse()
{
    // Before the Bible's first verse there is none: the verse stays.
    if (const BibleTreeIndex previous = VerseSteps::previous(bibleTree(), frmChorus()->bible.lPos))
        showVerseNode(previous);
}

void Screen2::passageBackOneVerse()
{
    if (passageCurrent()) {
        // The verse before the passage's first one becomes its first; at
        // the Bible's first verse the key is refused.
        const int first = frmChorus()->txtRef->text().toInt();
        const BibleTreeIndex previous = VerseSteps::previous(bibleTree(), first);
        if (!previous) {
            gScreenDriven = false;
            return;
        }
        showVerseNode(previous);
    }
    LiveLinks::UpdateSmallScreen();
    if (gDualScreen)
        AdjustScrollPosition();
}
