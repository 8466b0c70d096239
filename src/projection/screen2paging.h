#pragma once
// Small rules the projection's walk, its keys and Display share.
#include <QColor>
#include <QString>

class QTimer;
namespace jet {
class Recordset;
}

namespace Paging {

// The entry type of a notice, compared with the type in capitals.
inline const QString kNotice = QStringLiteral("NOTICE");
// The yellow of a verse box (&HC0FFFF).
inline const QColor kVerseYellow(255, 255, 192);

// The entry on the screen has been there more than 50 seconds: its use
// counts. Compares full dates and times; false before any entry was shown.
bool shownLongEnoughForUse();

// Records the use of the entry on the screen when it has been there long
// enough, once for each showing: a recorded showing starts no new time
// (the next entry loaded does).
void recordUseOfShownEntry();

// The main list's current row is the entry on the screen
// (projectionState().shownRef).
bool currentRowIsShownEntry();

// The sequence position a slide show's start leaves: past any display
// sequence (24 steps at most), so the entry shown before is over.
constexpr short kPastAnySequence = 50;

// The walk was finished by a slide show: nothing of an entry is left to
// show until another entry is loaded.
bool walkFinishedByShow();

// The verse slot of a step character in either letter case.
int stepSlot(const QString &step);

// Where a step back from the page on the screen goes.
struct StepBack
{
    enum Kind {
        PreviousStep, // the first page of step `pos` (the step before, or
                      // the last step again once the end step emptied it)
        PageBefore,   // the page of step `pos` from line `line`
        FirstPageAgain, // the first page of the first step, shown anew
    };
    Kind kind = FirstPageAgain;
    int pos = 1;
    int line = 1;
};
// The step back from the page of step `seqPos` (of `seqLen`) that starts at
// line `pageFirstLine`. One page of history is kept: `prevPageStart`, the
// first line of the page before the last forward step (the part's first
// page when that one is on the screen already). `verseDone` and
// `textShown` tell the end step's empty screen from the last step's page.
StepBack stepBack(int seqPos, int seqLen, int pageFirstLine, int prevPageStart, bool verseDone, bool textShown);

// Puts the listed plan back on the plan row last made current while it
// was listed (planState().rowId), or, when that row is gone, on the first
// row of its entry (planState().rowRef). An entry planned twice comes back to the row
// the operator was on, not to its first. False when the list stood there
// already.
bool backToLastPlanRow(jet::Recordset &rs);

// The text of the main window's category list: its current row, else its
// first; empty when it lists nothing.
QString categoryListText();

// The notice paging interval in milliseconds: displaySettings().autoPageSecs
// seconds, held within what a timer takes (0 up to about 24 days).
int autoPageIntervalMs();

// Starts notice paging with displaySettings().autoPageSecs seconds; an
// interval of 0 stops it.
void restartNoticePaging(QTimer *timer);

} // namespace Paging
