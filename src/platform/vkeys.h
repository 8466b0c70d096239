#pragma once
// Windows virtual-key codes, in which the program's key rules are written,
// and their table from Qt keys. Symbol keys follow the UK keyboard (the "#"
// key is 222, the "'@" key 192, the "`" key 223).
#include <Qt>

class QKeyEvent;

namespace Vk {
enum : int {
    Cancel = 3, Back = 8, Tab = 9, Clear = 12, Return = 13,
    Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
    Escape = 27, Space = 32,
    Prior = 33, Next = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40,
    Select = 41, Execute = 43, Snapshot = 44, Insert = 45, Delete = 46, Help = 47,
    Key0 = 48, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9 = 57,
    KeyA = 65, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ = 90,
    LWin = 91, RWin = 92, Apps = 93, Sleep = 95,
    Numpad0 = 96, Numpad9 = 105,
    Multiply = 106, Add = 107, Separator = 108, Subtract = 109, Decimal = 110, Divide = 111,
    F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
    F9 = 120, F10 = 121, F11 = 122, F12 = 123, F24 = 135,
    NumLock = 144, Scroll = 145,
    Oem1 = 186,      // ; :
    OemPlus = 187,   // = +
    OemComma = 188,  // , <
    OemMinus = 189,  // - _
    OemPeriod = 190, // . >
    Oem2 = 191,      // / ?
    Oem3 = 192,      // ' @ (UK)
    Oem4 = 219,      // [ {
    Oem5 = 220,      // \ |
    Oem6 = 221,      // ] }
    Oem7 = 222,      // # ~ (UK)
    Oem8 = 223,      // ` ¬ (UK)
};
} // namespace Vk

// The virtual-key code of a Qt key; `modifiers` matters only for the
// keypad (Qt::KeypadModifier). 0 for a key without a code.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int VirtualKeyFromEvent(const QKeyEvent *event);

// The shift state of a key handler: 1 Shift, 2 Ctrl, 4 Alt, added up.
int ShiftStateFromQt(Qt::KeyboardModifiers modifiers);
