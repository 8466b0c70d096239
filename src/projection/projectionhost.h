#pragma once
// What the projection, the small monitor, the notice, the preview of the
// first page and the projection's keys see of the main window: the entry
// it shows (its boxes as the operator has them), the list's current row,
// the Bible tab's passage, and a few named changes they make there.
//
// The main window implements it and attaches it when it loads; it is
// detached when the main window unloads. Nothing here reaches the main
// window's controls: each call says what it asks or changes.
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class BibleTree;
class QWidget;

class ProjectionHost
{
public:
    virtual ~ProjectionHost() = default;

    // The window the projection's windows belong to.
    virtual QWidget *window() = 0;

    // --- The main window ------------------------------------------------
    // The tab shown: 0 songs, 1 Bible, 2 presentations, 3 liturgy.
    virtual int tab() const = 0;
    // Shown, and at rest: no list timer running, no entry being added or
    // edited.
    virtual bool atRest() const = 0;

    // --- The list's current row ------------------------------------------
    // The category list's text for the current row (the first row's
    // without one).
    virtual QString category() const = 0;
    // Whether the list has a current row, and its entry's Ref (0 without
    // one). A row that cannot be read throws as the record set does.
    virtual bool hasCurrentRow() const = 0;
    virtual int currentRef() const = 0;
    // The current row past the list's end (no row, and not before its
    // start either).
    virtual bool listAtEnd() const = 0;
    // The current row's presentation file (empty for other entries).
    virtual QString currentPresentationFile() const = 0;

    // --- The entry on the main window -------------------------------------
    // Its boxes as the operator has them.
    struct Entry
    {
        QString title, sequence, musicKey, music, copyright, author, view, fontName, pictureFile;
        bool outline = false;
        // The size box's size (TextSize::fromBox): 0 for an empty or
        // non-numeric box, none when it does not fit 16 bits.
        std::optional<short> fontSize;
        // The entry's look: its font's family, text and background colours
        // (0xBBGGRR).
        QString lookFontFamily;
        int textColour = 0;
        int backColour = 0;
    };
    virtual Entry entry() const = 0;
    // The text of each part's box (slots 0 to 9) as the projection takes
    // it, and of the passage's box.
    virtual std::array<QString, 10> parts() const = 0;
    virtual QString passageBoxText() const = 0;
    // The notice's seconds.
    virtual QString noticeSeconds() const = 0;

    // --- The Bible tab ------------------------------------------------------
    struct Passage
    {
        // The start reference box, the passage's text (book chapter v
        // verse), the end's text and the Bible's name.
        QString ref, text, endText, bibleName;
        // The verse shown (0: none) and the tree's selected node.
        int versePos = 0;
        int selected = 0;
    };
    virtual Passage passage() const = 0;
    virtual const BibleTree &bibleTree() const = 0;
    // The reference typed, as the reference box shows it.
    virtual QString referenceEcho() const = 0;

    // --- Changes on the main window -----------------------------------------
    // The size box shows `points`.
    virtual void setSizeBox(int points) = 0;
    // The entry's text colour, where the main window shows it.
    virtual void setEntryTextColour(int colour) = 0;
    virtual void setOutlineBox(bool on) = 0;
    // The status bar's display panel, for video blanking on or off.
    virtual void showDisplayMode(bool videoBlanking) = 0;
    // The HOME PAGE mark.
    virtual void showHomePageMark(bool shown) = 0;
    virtual void setLive(bool live) = 0;
    // The part boxes: every one plain (yellow), `slot`'s marked (green)
    // when it is 0 to 9; scrolled to `scroll` when it is not -1.
    virtual void markPartBoxes(int slot, int scroll) = 0;

    // --- Changes on the Bible tab --------------------------------------------
    // The reference box shows `text`; with `cursorAtEnd`, its cursor at
    // the end (at most at 40).
    virtual void showReferenceEcho(const QString &text, bool cursorAtEnd) = 0;
    // The verse shown, without a click.
    virtual void setVersePos(int node) = 0;
    // The boxes back to the passage stored: start and end reference, the
    // end's text, and the start as the verse shown.
    virtual void restorePassage(int start, int end, const QString &endText) = 0;
    // The start reference box and the end's text alone.
    virtual void setPassageStart(int ref) = 0;
    virtual void setPassageEndText(const QString &endText) = 0;
    // The tree's red marks from `redFrom` back go; the boxes, the passage
    // text and the verse shown go back to the passage `start` to `end`.
    virtual void putBackPassage(int redFrom, int start, int end) = 0;
    // The tree goes to `node`, and its click shows the verse on the tab.
    virtual void clickVerse(int node) = 0;
    // A verse looked up from a typed reference: the tree, the passage text
    // and the reference boxes go to `node` (with `endFollows`, the end's
    // text too); then, once the page is laid, the verse shown and Update.
    virtual void showLookedUpVerse(int node, bool endFollows) = 0;
    virtual void takeLookedUpVerse(int node) = 0;
    // No such verse: the echo is marked "...?" and Update is refused.
    virtual void verseNotFound() = 0;
    // Back from the projection on the Bible tab: the start box shows `ref`,
    // the tree and the passage's text follow the list's row, the end's
    // text is `endText`.
    virtual void passageFollowsRow(int ref, const QString &endText) = 0;

    // --- The main window's commands -----------------------------------------
    // Update: the entry shown keeps the size shown.
    virtual void storeEntry() = 0;
    virtual void noticeOn() = 0;
    virtual void noticeOff() = 0;
    virtual void askBibleVerse() = 0;
    // Display is the default button again.
    virtual void displayIsDefault() = 0;
    // The slide-show timer stops.
    virtual void stopShowTimer() = 0;

    // --- The list moves -------------------------------------------------------
    // One entry on (past the end, the list refreshed and on its last
    // entry), one back (before the start, the list refreshed).
    virtual void listNext() = 0;
    virtual void listPrevious() = 0;
    // The current row's plan number, and the plan entry `number` (the row
    // numbered `fallback` when there is none).
    virtual QVariant planNumber() const = 0;
    virtual void listToPlanNumber(int number, const QVariant &fallback) = 0;
    // Back to the plan row shown last; true when the list moved.
    virtual bool listBackToPlanRow() = 0;

    // --- Leaving the projection ----------------------------------------------
    // Esc's first steps: the main window shown again on a single screen, not
    // live, the slide-show timer stopped; the size shown stored in the entry
    // when `storeSize`; Display the default button, the search box empty.
    virtual void leaveLive(bool storeSize) = 0;
    // The main window shown with its task bar, before the projection goes.
    virtual void showMainWindow() = 0;
    // The projection has gone: the list's first page is made ready again.
    virtual void projectionUnloaded() = 0;
    // After the projection has gone: the main window restored, raised,
    // active and at its grid, its search timer started.
    virtual void backToMainWindow() = 0;
    // Live ends: not live, the show's watch stopped.
    virtual void liveEnded() = 0;
};

// The main window attaches its face as it loads and detaches it as it goes.
void attachProjectionHost(ProjectionHost *host);
void detachProjectionHost(ProjectionHost *host);
// The face attached now; null while no main window is loaded.
ProjectionHost *projectionHost();
