#pragma once
// The projection window's public variables and its two private colours.
// They outlive the window: Esc destroys Screen2 and the next Display
// creates it again, but what these hold carries over.
#include <QString>

struct Screen2State
{
    bool bOutOfSeq = false;          // a part outside the display sequence is shown
    bool bNoMoreLines = false;       // the last page of the current part is shown
    bool bDontShowCopyright = false; // the end-of-entry footer step is not to run (again)
    bool bAllowNextPage = false;     // the key handler's next-key flag
    QString sActualSequence;         // the whole display sequence of the entry shown

    int lOriginalForeColour = 0;     // text colour the entry was loaded with (0xBBGGRR)
    int lOriginalBackColour = 0;     // background colour the entry was loaded with
};

// The one state object.
Screen2State &screen2State();
