#pragma once
// The projection's key table: which command a key (a Windows virtual-key
// code without Ctrl or Alt) runs, and whether the screen's state refuses
// it. The rows are tested in order and the first that matches decides, so
// a key code that two rows name belongs to the earlier one (keypad . is
// the home page key, F8 a colour key).
//
// The table knows nothing of windows: the projection window fills a
// Context from its state and runs the command it gets back.
#include "platform/vkeys.h"

#include <QString>

namespace ProjectionKeys {

enum class Command {
    None,           // no row: only the closing step
    Notice,         // M: the notice slides in or away
    Pause,          // Pause: only the closing step
    VideoBlanking,  // V
    HomePage,       // H, Home, keypad .
    TextOff,        // X
    Black,          // Z
    TextColour,     // F5 to F11
    Outline,        // F12: outline or shadow
    OwnColour,      // O: the entry's own text colour
    Bigger,         // keypad +, ]
    Smaller,        // keypad -, [
    Next,           // Enter and the configured next key
    Restart,        // R, keypad *
    PlanStep,       // N, P, keypad /
    Previous,       // the configured previous key
    Escape,         // Esc: back to the main window
    Part,           // C, Space, keypad 0, 1 to 7 and keypad 1 to 7, B, E
    BibleVerseOne,  // 1 or keypad 1 while a Bible passage is shown: only the closing step
    Attention,      // A: the entry needs attention
    Resume,         // S
    ForceNextVerse, // the "#" key of a UK keyboard (222)
    PassageBack,    // L: the passage starts one verse earlier
};

// What the rows' refusals look at.
struct Context {
    int keyNext = Vk::Down;            // displaySettings().keyNext
    int keyPrev = Vk::Up;              // displaySettings().keyPrev
    bool blackScreen = false;          // projectionState().blackScreen
    bool homePageOn = false;           // projectionState().homePageOn
    bool homePagePictureSet = false;   // Defaults\HomePage names a picture
    bool referenceIncomplete = false;  // a passage is shown and its reference does not end in a digit
    bool outOfSequence = false;        // bOutOfSeq
    bool bibleOnScreen = false;        // projectionState().bibleOnScreen
    bool walkFinishedByShow = false;   // a slide show ended the walk: the next key takes its black away
};

struct Decision {
    Command command = Command::None;
    bool refused = false;  // the key does nothing, not even the closing step
    int slot = -1;         // Part: the verse slot (0 chorus, 1..7, 8 ending, 9 bridge)
    QString character;     // Part: the sequence character ("C", "1".."7", "E", "B")
    int colourIndex = -1;  // TextColour: element of displaySettings().fKeyColour (F5 = 0 .. F11 = 6)
};

// The row of `keyCode` and its refusal in the state `c`.
Decision decide(int keyCode, const Context &c);

// The commands that end without the closing step (they return by
// themselves).
bool endsWithoutClosingStep(Command command);

// The plan position a Ctrl or Alt digit chooses, or 0 when the key is no
// plan shortcut: Ctrl with 1..9 is 1..9 and 0 is 10 (the keypad's 1..9 as
// well, keypad 0 is none); Alt adds 10.
int planShortcutPosition(int keyCode, bool alt);

} // namespace ProjectionKeys
