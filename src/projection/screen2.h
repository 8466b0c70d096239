#pragma once
// Screen2: the window the audience sees. It covers the projection area
// (the projector screen in dual-screen mode, the whole primary screen
// otherwise), has no frame and shows no mouse pointer, and shows one page
// of the current entry over a background picture or colour.
//
// One instance at a time (screen2()), owned by the main window when that
// exists; Esc unloads it and the next Display loads it again as its design
// has it. The native window (at a 4K projector, a drawing surface of 33 MB)
// is kept across that: unloading hides the window, and loading it again
// builds its controls and state anew in the same window. Its public
// variables and its two private colours live in screen2State() and so
// survive that.
#include "outline/outlineinterfaces.h"
#include "platform/controlsahead.h"
#include "projection/leavingkeys.h"
#include "projection/pagefitter.h"
#include "projection/screen2paging.h"
#include "projection/screen2state.h"
#include "projection/sequenceletters.h"

#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

class OutlineControl;
class PagePreview;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QTimer;

class Screen2 : public QWidget
{
    Q_OBJECT
public:
    Screen2();
    ~Screen2() override;

    // The window has no load handler; unloading does nothing of its own.
    void formLoad() { m_controlsAhead.take(); }
    void formUnload() { Form_Unload(); }
    // Loaded again after an unload: the controls, timers and the window's
    // own state as a new window has them (the place, size and native
    // window stay until Display sets them).
    void formReload();
    // Set aside: its controls and timers are made anew now, as a new
    // window has them, for the next load to take (the load's time goes
    // into showing the window).
    void renewControlsAhead();
    // Lets the native window go (hidden, never mapped): the next show makes
    // it again where the window then stands.
    void dropNativeWindow() { destroy(); }

    // --- Controls ---------------------------------------------------------
    QLabel *Image1 = nullptr;                     // the background picture, beneath everything
    std::array<OutlineControl *, 1> lblScreen{};  // lblScreen(0): the page of text
    OutlineControl *olBibleVerse = nullptr;       // the reference line of a Bible passage
    QLabel *lblTest = nullptr;                    // hidden; follows the projected font size
    QLabel *lblMusic = nullptr;                   // the musical key and music credit
    QLabel *lblCantiva = nullptr;                 // the credit line
    SequenceLetters::Row lblSeq;                  // sequence letters from element 1 (the template)
    QLabel *lblCopyright = nullptr;               // the copyright footer
    QTimer *Timer1 = nullptr;                     // notice paging
    QTimer *Timer2 = nullptr;                     // footer step after the last page, 4000 ms
    QTimer *Timer3 = nullptr;                     // end of a typed book name, 5000 ms
    QTimer *Timer4 = nullptr;                     // look-up of a typed chapter and verse, 1000 ms
    QTimer *Timer5 = nullptr;                     // hides the copyright footer, 15000 ms

    // --- Public variables (kept in screen2State()) ------------------------
    bool &bOutOfSeq;
    bool &bNoMoreLines;
    bool &bDontShowCopyright;
    bool &bAllowNextPage;
    QString &sActualSequence;

    // --- Procedures -------------------------------------------------------
    // Loads the main window's current entry and lays out its first page.
    void GetNextsong();
    // Whether `sText` fits the region of the entry's view (page fitting).
    bool DisplayOK(QString &sText);
    // Lays out the page of slot `iVerse` that starts at
    // projectionState().lineNo.
    void DoDisplay(int iVerse);
    // Outline colour and depth for the text colour of lblScreen(0).
    void GetBackColour();
    // Draws lblScreen(0) with the four-sided outline.
    void SwitchOutlineOn();
    // Cuts the main window's passage text into the lines of slot 1.
    void UpdatesSongForBible();

    // --- The walk through an entry (screen2_paging.cpp) ---------------------
    // One step forward or back within the display sequence, laying out the
    // page (the page commands' core).
    void DoNext();
    void DoPrev();
    // Where DoPrev would go from the page on the screen now.
    Paging::StepBack stepBackFromPage() const;
    // The forward and backward page commands.
    void DoNextPage();
    void DoPreviousPage();
    // Shows part `sVerseNum` (slot `iVerseNum`) outside the sequence.
    void DoVerse(int iVerseNum, const QString &sVerseNum);
    void OutOfSequence(const QString &s);
    // Marks and scrolls the main window's verse box of the part shown
    // (dual-screen mode only). Needs no window.
    static void AdjustScrollPosition();
    // Records the use of the entry shown (projectionState().shownRef) in the
    // pending uses. Needs no window.
    static void UpdateUses();
    // Notice paging: one tick.
    void Timer1_Timer();
    // Paints what a step changed on the projection now: the audience's
    // screen goes first, and the operator's windows (the small monitor,
    // the main window's boxes) follow it.
    void paintStepNow();

    // --- Moving to another entry (screen2_moves.cpp) -------------------------
    void SetNextSong(int &KeyCode);
    void DoNextSongInSequence(int &KeyCode);

    // --- Keys (screen2_keys.cpp) ---------------------------------------------
    // The key command; Shift is 1 Shift, 2 Ctrl, 4 Alt added up.
    void Form_KeyDown(int &KeyCode, int &Shift);
    // Backspace starts a typed Bible reference as "F" does.
    void Form_KeyPress(int &KeyAscii);
    // --- A typed Bible reference (screen2_reference.cpp) ---------------------
    // One character of the book-name type-ahead, echoed.
    void FindPassage(QChar c);
    // Looks the verse up and shows it, or marks the echo with "...?".
    void GetBibleRef(const QString &sBook, short iChapter, short iVerse);
    // Puts the entry's own passage back into the main window.
    void LoadPreviousBibleSettings();
    void Timer3_Timer();
    void Timer4_Timer();
    // On the Bible tab: "F" starts a reference, and while the book timer
    // runs a key is the book's next character. True when taken.
    bool bookKey(int keyCode);
    // Chapter and verse digits and the full stop. True when taken.
    bool chapterAndVerseKey(int keyCode);
    // A typed chapter or verse grows by one digit, never beyond 32767.
    static short typedNumber(short number, int digit);
    // The echo of the typed book, chapter and (after the full stop) verse.
    static QString typedReferenceEcho(bool verse);
    // Marks the main list's current entry as needing attention.
    void GetAttention();
    // A Bible reference is being typed on the projection, and the
    // reference line as it was when the typing began.
    bool bTypingReference = false;
    QString sSavedReference;
    // The reference is being typed in the main window's reference box (an
    // entry being added or edited), not on the projection's own keys. While
    // the projection is up, such typing and its look-up leave the page, the
    // reference line and the keys where they are.
    bool bReferenceFromBox = false;
    bool boxTypingLeavesPage() const;

    // --- Text size (screen2_size.cpp) ----------------------------------------
    // One point bigger or smaller (not below 8); the page is laid out again.
    void DoBigger();
    void DoSmaller();

    // --- Mouse (screen2_mouse.cpp) -------------------------------------------
    // A press on the background picture and on the bare window; button 1
    // left, 2 right.
    void Image1_MouseDown(int Button);
    void Form_MouseDown(int Button);

    // --- Sequence letters (screen2_letters.cpp) -----------------------------
    // Builds the letters of the entry loaded (sActualSequence) in the main
    // window's text colour; none for a passage.
    void LoadLabelsForSeq();
    // Shows letters 1 to n (and the out-of-sequence letter while a part is
    // shown out of sequence); nothing for a notice or a hash entry.
    void LabelSeqVisible();
    // Hides every letter; looks and captions stay.
    void LabelSeqNotVisible();
    // Marks the step shown: boxed, or red on grey on its last page.
    void UpdateLabelSeq();

    // --- Footers (screen2_footers.cpp) ---------------------------------------
    // Builds, colours and places the copyright footer; does not show it.
    void Copyrightinfo();
    // Four seconds after the last page: the credit line goes, and the
    // copyright footer shows once for the entry.
    void Timer2_Timer();
    // Fifteen seconds later the copyright footer goes.
    void Timer5_Timer();

    // --- Screen states and colour keys (screen2_states.cpp) ------------------
    // Leaves the home page: the entry's picture and text come back unless
    // another entry is about to be loaded.
    void ClearAtHome();
    // Spreads the text colour of lblScreen(0) to the footers, the letters,
    // the reference line and (for the entry shown) the main window.
    void ColourChange();

    // --- Event handlers ---------------------------------------------------
    void Form_Activate();
    // The footers' places, sizes, fonts and colours for the projection's
    // size and the text colour of lblScreen(0): set before the window is
    // shown and again at each activation (which then changes nothing).
    void placeFooters();
    // The footers' point sizes Display gives them for the projection's
    // footer size.
    void setFooterFontSizes();
    void Form_GotFocus();
    void Form_Unload();
    void lblScreen_Change();

    // The window's background colour (0xBBGGRR).
    int backColor() const;
    void setBackColor(int bgr);

    PageFitter &pageFitter() { return m_fitter; }
    // Makes the next forward step's page ready while a page is read.
    PagePreview *pagePreview() const { return m_preview; }

protected:
    bool event(QEvent *e) override;
    // The window draws nothing for the keyboard focus: taking or losing it
    // (at each activation) repaints nothing.
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    // This window is the one projection window (not one that Esc unloaded
    // and that waits for its deletion).
    bool isCurrent() const;
    void buildControls();
    void deleteControls();
    void remakeControls();
    void endOfPart(int sequenceLength);
    // Moves on from an entry that is over to the next plan entry (or the
    // current entry again without a plan), after recording its use; a
    // presentation reached runs its show. False when the caller must stop
    // at once: the show runs, or this window is gone.
    bool moveOnFromFinishedEntry();
    // A forward step after a slide show: the black that Done left goes and
    // the screen stays cleared; on a cleared screen the step moves on.
    // False as for moveOnFromFinishedEntry.
    bool forwardAfterShow();
    // The key commands of Form_KeyDown.
    void keyNext();
    void keyPrevious();
    void keyPart(int slot, const QString &character);
    void keyResume();
    void keyPlanStep(int &KeyCode);
    void keyEscape();
    // The window manager's close (Alt+F4, a close button it draws): the
    // window stays, and Esc ends the display.
    bool closedByWindowManager(QEvent *e);
    void keyRestart();
    void keyNotice();
    // Ctrl and Alt: true when the command is done, false when the key goes
    // on as the key without modifiers.
    bool ctrlCommand(int KeyCode);
    void altCommand(int KeyCode);
    void planShortcut(int KeyCode, bool alt);
    // The screen-state and colour commands.
    void homePageOn();
    void homePageOff();
    void blackOn();
    void blackOff();
    void textOff();
    void textOn();
    void videoBlankingOn();
    void videoBlankingOff();
    void textColourKey(int index);
    void outlineKey();
    void ownColourKey();
    // A Bible passage on the screen is the main list's current entry.
    bool passageCurrent() const;
    // The passage's reference box does not end in a digit.
    static bool referenceIncomplete();
    // The Bible steps through the main window's tree.
    void showVerseNode(int index);
    void stepToNextVerse(bool endOfPassageRule, bool resizeReference);
    void stepToPreviousVerse();
    void passageBackOneVerse();
    // The size box follows the size shown while the list's current row is
    // the entry on the screen.
    static void writeSizeBoxForShownEntry();
    // Restores the plain look of sequence letter `index` (when it exists).
    void plainLetter(int index, bool boxed);
    // The text colour of lblScreen(0); black without the control.
    int screenTextColour() const;

    bool bNextEntryPending = false; // the home page is left for another entry
    bool bMouseBusy = false;        // a press on the bare window is being handled
    bool bTextClearedAtEnd = false; // the end step has emptied the text
    int iPrevPageStart = 1;         // first line of the page before the last forward step
    bool m_footerStepDue = false;   // Timer2 runs for the last page of the entry shown

    int &lOriginalForeColour;
    int &lOriginalBackColour;
    std::unique_ptr<PageLabel> m_pageLabel;
    PageFitter m_fitter;
    PagePreview *m_preview = nullptr; // a child of the window, made with its controls
    // The font object of lblScreen(0), kept from its first Change: reading
    // the control's Font again narrows the control and lays its five
    // labels out anew, at every caption the fitting tries.
    outline::FontRef m_textFont;
    // Controls made while the window was set aside, for its next load.
    ControlsAhead m_controlsAhead;
    // Keys typed while Esc takes the window away, for the main window.
    LeavingKeys m_leavingKeys;
};

// The one projection window: created (hidden) when needed.
Screen2 *screen2();
bool screen2Loaded();
void unloadScreen2();
// Gives the projection window the keyboard; false when it is not shown.
bool focusProjection();

// Lets the entry list reach the projection window: whether it is shown,
// and its next-page flag (which creates the window, hidden).
void InstallScreen2Links();

// Places the projection window over the projection area.
void PositionScreen2();
// Makes the projection's text label visible.
void ShowScreenLabel();

// Display's steps on the projection before loading the entry: the walk is
// reset (out of sequence, resume mark, last page, footer suppression, step
// 1 of 1), the copyright footer hidden, the sequence letters from the second removed,
// and the main window's display sequence (`sequence`) copied.
void ResetProjectionForEntry(const QString &sequence);
// Shows the projection window modeless, owned by `owner`.
void ShowProjection(QWidget *owner);
// Before the first Display: the projection window made, hidden and set
// aside as Esc leaves it, with its native window (never mapped) and its
// pixels at the projection's place and size now.
void PrepareProjectionWindow(QWidget *owner);
// The projection's native window is made ahead and waits, unmapped, for
// the first Display.
bool projectionMadeAhead();
// Puts the native window made ahead above the program's other windows on
// the X server, still unmapped, where its first show would raise it.
void RaiseProjectionMadeAhead();
// The pixels of the native window made ahead written once each, from byte
// `next` on for about `budgetNs`, so that its first paint need not wait for
// them; `next` moves on. True once all are written, or there is no such
// window.
bool WriteProjectionPixels(qsizetype &next, qint64 budgetNs);

// What Display does for the projection around loading the entry: resets
// the walk and the screen states, copies the entry's display sequence,
// places the window, loads the entry (GetNextsong), shows the window
// modeless over the main window and records the entry shown.
void DisplayOnProjection();
