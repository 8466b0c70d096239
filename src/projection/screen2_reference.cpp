// A Bible reference typed on the projection: F and the book's first
// letters (the type-ahead), the chapter digits, a full stop and the verse
// digits, echoed on the reference line; one second after the last digit
// the verse is looked up and shown. Also the passage put back when the
// projection leaves the entry.
#include "bible/biblestate.h"
#include "bible/bibletree.h"
#include "bible/booktypeahead.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "editor/editorstate.h"
#include "live/livelinks.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "platform/numbertext.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/settingsstate.h"

#include <QTimer>

namespace {

void smallMonitorReference(const QString &text)
{
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->lblBible->setCaption(text);
}

} // namespace

short Screen2::typedNumber(short number, int digit)
{
    const int n = number * 10 + digit;
    return n > 32767 ? number : short(n);
}

QString Screen2::typedReferenceEcho(bool verse)
{
    QString echo = bibleState().bookEntry + QLatin1Char(' ') + QString::number(bibleState().typedChapter);
    if (verse) {
        echo += QStringLiteral(" v:");
        if (bibleState().typedVerse != 0)
            echo += QString::number(bibleState().typedVerse);
    }
    return echo;
}

namespace {

void startTypedReference(Screen2 &w)
{
    w.Timer3->start();
    editorState().cancelSave = true;
    bibleState().bookEntryState = 0;
    bibleState().bookEntry.clear();
    if (w.olBibleVerse) {
        w.sSavedReference = w.olBibleVerse->caption();
        w.olBibleVerse->setVisible(false);
    }
    smallMonitorReference(QString());
    bibleState().typedChapter = 0;
    bibleState().verseEntry = false;
    projectionState().screenDriven = false;
    w.bAllowNextPage = true;
    projectionState().textCleared = false;
    projectionState().blackScreen = false;
}

// The echo goes to the reference line, the small monitor and the
// reference box.
void showTypedReference(Screen2 &w, const QString &echo)
{
    if (w.olBibleVerse)
        w.olBibleVerse->setCaption(echo);
    smallMonitorReference(echo);
    if (ProjectionHost *m = projectionHost())
        m->showReferenceEcho(echo, false);
}

} // namespace

bool Screen2::boxTypingLeavesPage() const
{
    return bReferenceFromBox && isVisible();
}

void Screen2::FindPassage(QChar c)
{
    OutlineControl *line = boxTypingLeavesPage() ? nullptr : olBibleVerse;
    if (line)
        line->setVisible(true);
    const short before = bibleState().bookEntryState;
    const BookTypeAhead::Entry e = BookTypeAhead::next({bibleState().bookEntry, bibleState().bookEntryState}, c);
    bibleState().bookEntry = e.text;
    bibleState().bookEntryState = e.state;
    if (line)
        line->setCaption(bibleState().bookEntry);
    smallMonitorReference(bibleState().bookEntry);
    if (before == 1 && projectionState().smallScreenShown && projectionHost())
        projectionHost()->showReferenceEcho(bibleState().bookEntry, false);
    if (bibleState().bookEntryState == BookTypeAhead::kComplete)
        Timer3->stop();
}

bool Screen2::chapterAndVerseKey(int keyCode)
{
    int digit = -1;
    if (keyCode >= Vk::Key0 && keyCode <= Vk::Key0 + 9)
        digit = keyCode - Vk::Key0;
    else if (keyCode >= Vk::Numpad0 && keyCode <= Vk::Numpad0 + 9)
        digit = keyCode - Vk::Numpad0;
    bReferenceFromBox = false;
    if (digit >= 0 && !bibleState().verseEntry) {
        if (Timer4->isActive()) {
            bibleState().typedChapter = typedNumber(bibleState().typedChapter, digit);
        } else {
            bibleState().typedChapter = short(digit);
            Timer4->stop();
            Timer4->start();
            projectionState().blackScreen = false;
            projectionState().textCleared = false;
        }
        showTypedReference(*this, typedReferenceEcho(false));
        bTypingReference = false;
        projectionState().screenDriven = false;
        return true;
    }
    if (digit >= 0 && bibleState().verseEntry && bibleState().typedChapter != 0) {
        if (Timer4->isActive()) {
            bibleState().typedVerse = typedNumber(bibleState().typedVerse, digit);
        } else {
            bibleState().typedVerse = short(digit);
            Timer4->start();
        }
        showTypedReference(*this, typedReferenceEcho(true));
        bTypingReference = false;
        projectionState().screenDriven = false;
        return true;
    }
    if (keyCode == Vk::Decimal || keyCode == Vk::OemPeriod) {
        bTypingReference = true;
        if (bibleState().typedChapter == 0)
            return false;
        bibleState().verseEntry = true;
        bibleState().typedVerse = 0;
        Timer4->stop();
        bTypingReference = false;
        showTypedReference(*this, typedReferenceEcho(true));
        projectionState().textCleared = false;
        projectionState().blackScreen = false;
        projectionState().screenDriven = false;
        return true;
    }
    return false;
}

bool Screen2::bookKey(int keyCode)
{
    // Only on the Bible tab with a Bible loaded, for any key but Esc (the
    // key handler has tested that).
    bReferenceFromBox = false;
    if (keyCode == Vk::KeyF && !projectionState().homePageOn) {
        startTypedReference(*this);
        return true;
    }
    if (!Timer3->isActive())
        return false;
    bibleState().verseRequest = false;
    FindPassage(BookTypeAhead::keyCharacter(keyCode));
    bTypingReference = true;
    projectionState().screenDriven = false;
    return true;
}

void Screen2::Timer3_Timer()
{
    Timer3->stop();
    const bool complete = bibleState().bookEntryState == BookTypeAhead::kComplete;
    if (!complete)
        bibleState().bookEntry.clear();
    if (olBibleVerse)
        olBibleVerse->setVisible(true);
    if (!complete) {
        if (!lblScreen[0] || !lblScreen[0]->isVisible()) {
            if (olBibleVerse)
                olBibleVerse->setCaption(QString());
            smallMonitorReference(QString());
        } else {
            if (olBibleVerse)
                olBibleVerse->setCaption(sSavedReference);
            smallMonitorReference(sSavedReference);
            bTypingReference = false;
        }
        bibleState().bookEntryState = 0;
    }
    editorState().cancelSave = false;
}

void Screen2::Timer4_Timer()
{
    if (bibleState().verseEntry && bibleState().typedChapter != 0 && bibleState().typedVerse != 0) {
        GetBibleRef(bibleState().bookEntry, bibleState().typedChapter, bibleState().typedVerse);
        if (settingsState().showMonitor)
            LiveLinks::UpdateSmallScreen();
        bibleState().verseEntry = false;
    }
    Timer4->stop();
    bTypingReference = false;
}

void Screen2::GetBibleRef(const QString &sBook, short iChapter, short iVerse)
{
    ProjectionHost *m = projectionHost();
    if (!m)
        return;
    // Every value is bound: a book name may hold an apostrophe.
    QVariant ref;
    step([&] {
        if (gBibleDb)
            ref = gBibleDb->scalar(QStringLiteral("select Ref from Bible where Book=? and chapter =? and Verse=?"),
                                   {sBook, int(iChapter), int(iVerse)});
    });
    const BibleTree &tree = m->bibleTree();
    const BibleTreeIndex node = ref.isValid() ? tree.indexOfRef(ref.toInt()) : 0;
    // Typed in the reference box while the projection is up: the entry
    // being edited takes the verse, the audience keeps its page.
    const bool leavePage = boxTypingLeavesPage();
    if (!tree.contains(node)) {
        // This lookup's own result: the verse shown before is not taken
        // for the one asked.
        if (olBibleVerse && !leavePage)
            olBibleVerse->setCaption(olBibleVerse->caption() + QStringLiteral("...?"));
        m->verseNotFound();
        if (leavePage)
            smallMonitorReference(m->referenceEcho());
        else if (olBibleVerse)
            smallMonitorReference(olBibleVerse->caption());
        return;
    }
    m->showLookedUpVerse(node, !projectionState().screenDriven);
    if (leavePage)
        m->showReferenceEcho(m->passage().text, true);
    else
        GetNextsong();
    m->takeLookedUpVerse(node);
    bTypingReference = false;
}

void Screen2::LoadPreviousBibleSettings()
{
    if (bibleState().lastRef == 0 || !bibleState().loaded)
        return;
    if (ProjectionHost *m = projectionHost())
        m->putBackPassage(bibleState().lastRef, bibleState().startRef, bibleState().endRef);
}
