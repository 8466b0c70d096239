// A Bible reference typed on the projection: F and the book's first
// letters (the type-ahead), the chapter digits, a full stop and the verse
// digits, echoed on the reference line; one second after the last digit
// the verse is looked up and shown. Also the passage put back when the
// projection leaves the entry.
#include "bible/bibletree.h"
#include "bible/booktypeahead.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twipslabel.h"
#include "platform/numbertext.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionhost.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"

#include <QTimer>

namespace {

void smallMonitorReference(const QString &text)
{
    if (gSmallScreenShown && frmSmallScreenLoaded())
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
    QString echo = gBookEntry + QLatin1Char(' ') + QString::number(gTypedChapter);
    if (verse) {
        echo += QStringLiteral(" v:");
        if (gTypedVerse != 0)
            echo += QString::number(gTypedVerse);
    }
    return echo;
}

namespace {

void startTypedReference(Screen2 &w)
{
    w.Timer3->start();
    gCancelSave = true;
    gBookEntryState = 0;
    gBookEntry.clear();
    if (w.olBibleVerse) {
        w.sSavedReference = w.olBibleVerse->caption();
        w.olBibleVerse->setVisible(false);
    }
    smallMonitorReference(QString());
    gTypedChapter = 0;
    gVerseEntry = false;
    gScreenDriven = false;
    w.bAllowNextPage = true;
    gTextCleared = false;
    gBlackScreen = false;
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
    const short before = gBookEntryState;
    const BookTypeAhead::Entry e = BookTypeAhead::next({gBookEntry, gBookEntryState}, c);
    gBookEntry = e.text;
    gBookEntryState = e.state;
    if (line)
        line->setCaption(gBookEntry);
    smallMonitorReference(gBookEntry);
    if (before == 1 && gSmallScreenShown && projectionHost())
        projectionHost()->showReferenceEcho(gBookEntry, false);
    if (gBookEntryState == BookTypeAhead::kComplete)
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
    if (digit >= 0 && !gVerseEntry) {
        if (Timer4->isActive()) {
            gTypedChapter = typedNumber(gTypedChapter, digit);
        } else {
            gTypedChapter = short(digit);
            Timer4->stop();
            Timer4->start();
            gBlackScreen = false;
            gTextCleared = false;
        }
        showTypedReference(*this, typedReferenceEcho(false));
        bTypingReference = false;
        gScreenDriven = false;
        return true;
    }
    if (digit >= 0 && gVerseEntry && gTypedChapter != 0) {
        if (Timer4->isActive()) {
            gTypedVerse = typedNumber(gTypedVerse, digit);
        } else {
            gTypedVerse = short(digit);
            Timer4->start();
        }
        showTypedReference(*this, typedReferenceEcho(true));
        bTypingReference = false;
        gScreenDriven = false;
        return true;
    }
    if (keyCode == Vk::Decimal || keyCode == Vk::OemPeriod) {
        bTypingReference = true;
        if (gTypedChapter == 0)
            return false;
        gVerseEntry = true;
        gTypedVerse = 0;
        Timer4->stop();
        bTypingReference = false;
        showTypedReference(*this, typedReferenceEcho(true));
        gTextCleared = false;
        gBlackScreen = false;
        gScreenDriven = false;
        return true;
    }
    return false;
}

bool Screen2::bookKey(int keyCode)
{
    // Only on the Bible tab with a Bible loaded, for any key but Esc (the
    // key handler has tested that).
    bReferenceFromBox = false;
    if (keyCode == Vk::KeyF && !gHomePageOn) {
        startTypedReference(*this);
        return true;
    }
    if (!Timer3->isActive())
        return false;
    gBibleVerseRequest = false;
    FindPassage(BookTypeAhead::keyCharacter(keyCode));
    bTypingReference = true;
    gScreenDriven = false;
    return true;
}

void Screen2::Timer3_Timer()
{
    Timer3->stop();
    const bool complete = gBookEntryState == BookTypeAhead::kComplete;
    if (!complete)
        gBookEntry.clear();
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
        gBookEntryState = 0;
    }
    gCancelSave = false;
}

void Screen2::Timer4_Timer()
{
    if (gVerseEntry && gTypedChapter != 0 && gTypedVerse != 0) {
        GetBibleRef(gBookEntry, gTypedChapter, gTypedVerse);
        if (gShowMonitor)
            LiveLinks::UpdateSmallScreen();
        gVerseEntry = false;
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
    m->showLookedUpVerse(node, !gScreenDriven);
    if (leavePage)
        m->showReferenceEcho(m->passage().text, true);
    else
        GetNextsong();
    m->takeLookedUpVerse(node);
    bTypingReference = false;
}

void Screen2::LoadPreviousBibleSettings()
{
    if (gLastBibleRef == 0 || !gBibleLoaded)
        return;
    if (ProjectionHost *m = projectionHost())
        m->putBackPassage(gLastBibleRef, gBibleStartRef, gBibleEndRef);
}
