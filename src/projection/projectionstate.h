#pragma once
// What the projection shows and where it is in it: the entry on the
// projection, the sequence being walked and the page shown, the text size,
// the home page, black and cleared states, and who is moving the list. It
// outlives the projection window, which Esc destroys and the next Display
// creates again. (The window's own variables are screen2State().)
#include <QDateTime>
#include <QString>

#include <array>

struct ProjectionState
{
    int shownRef = 0;               // Ref of the entry on the projection; 0 before the first Display
    QDateTime shownSince;           // when the entry on the projection appeared; null until one has
    QString entryType;              // category text of the entry on the projection ("NOTICE")
    QString copyrightText;          // copyright text of the entry on the projection
    int shownView = 0;              // view number (text region) of the entry on the projection
    QString picturePath;            // full path of its background picture; empty for none
    bool bibleOnScreen = false;     // the entry on the projection is a Bible passage

    QString sequence;               // the sequence being walked, one character per step
    short seqLen = 0;               // number of steps in sequence
    short seqPos = 0;               // 1-based step shown
    short resumePos = 0;            // step to resume after a part shown out of sequence; 0 = none
    int verseSlot = 0;              // verse slot (0..9) of the part shown
    // Lines of each verse slot 0..9 (the lines themselves: PageLines::lineAt).
    std::array<int, 10> verseLineCount{};
    int pageFirstLine = 0;          // first line of the page shown
    int lineNo = 0;                 // running line while laying out; then the first line not shown
    bool verseDone = false;         // the page shown is the last page of its part
    short screenFontSize = 0;       // projected text size before scaling by the font scale
    short entryFontSize = 0;        // the text size the entry was loaded with

    bool homePageOn = false;        // the home page is shown
    bool blackScreen = false;       // the projection is black
    bool textCleared = false;       // the text is taken off the projection
    bool videoBackground = false;   // blanking colour instead of the background picture
    bool screenDriven = false;      // a key or click on the projection is moving the main list
    bool screenCtrlDown = false;    // a Ctrl+digit plan choice on the projection is in progress
    bool autoPageWait = false;      // a notice page turn is running
    bool smallScreenShown = false;  // the operator's small monitor is loaded and shown
    bool planStepFromScreen = false; // the projection's next-entry step moved to the next plan entry
};

// The one state object.
ProjectionState &projectionState();
