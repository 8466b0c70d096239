#include "platform/vkeys.h"

#include <QHash>
#include <QKeyEvent>

namespace {

// Keys whose code does not depend on the keypad.
const QHash<int, int> &keyTable()
{
    static const QHash<int, int> table = {
        {Qt::Key_Cancel, Vk::Cancel},
        {Qt::Key_Backspace, Vk::Back},
        {Qt::Key_Tab, Vk::Tab},
        {Qt::Key_Backtab, Vk::Tab},
        {Qt::Key_Clear, Vk::Clear},
        {Qt::Key_Return, Vk::Return},
        {Qt::Key_Enter, Vk::Return},
        {Qt::Key_Shift, Vk::Shift},
        {Qt::Key_Control, Vk::Control},
        {Qt::Key_Alt, Vk::Menu},
        {Qt::Key_AltGr, Vk::Menu},
        {Qt::Key_Pause, Vk::Pause},
        {Qt::Key_CapsLock, Vk::Capital},
        {Qt::Key_Escape, Vk::Escape},
        {Qt::Key_Space, Vk::Space},
        {Qt::Key_PageUp, Vk::Prior},
        {Qt::Key_PageDown, Vk::Next},
        {Qt::Key_End, Vk::End},
        {Qt::Key_Home, Vk::Home},
        {Qt::Key_Left, Vk::Left},
        {Qt::Key_Up, Vk::Up},
        {Qt::Key_Right, Vk::Right},
        {Qt::Key_Down, Vk::Down},
        {Qt::Key_Select, Vk::Select},
        {Qt::Key_Execute, Vk::Execute},
        {Qt::Key_Print, Vk::Snapshot},
        {Qt::Key_SysReq, Vk::Snapshot},
        {Qt::Key_Insert, Vk::Insert},
        {Qt::Key_Delete, Vk::Delete},
        {Qt::Key_Help, Vk::Help},
        {Qt::Key_Meta, Vk::LWin},
        {Qt::Key_Super_L, Vk::LWin},
        {Qt::Key_Super_R, Vk::RWin},
        {Qt::Key_Menu, Vk::Apps},
        {Qt::Key_Sleep, Vk::Sleep},
        {Qt::Key_NumLock, Vk::NumLock},
        {Qt::Key_ScrollLock, Vk::Scroll},
        // Shifted digits of the UK keyboard.
        {Qt::Key_ParenRight, '0'},
        {Qt::Key_Exclam, '1'},
        {Qt::Key_QuoteDbl, '2'},
        {Qt::Key_sterling, '3'},
        {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},
        {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'},
        // Symbol keys of the UK keyboard, plain and shifted.
        {Qt::Key_Semicolon, Vk::Oem1},
        {Qt::Key_Colon, Vk::Oem1},
        {Qt::Key_Equal, Vk::OemPlus},
        {Qt::Key_Plus, Vk::OemPlus},
        {Qt::Key_Comma, Vk::OemComma},
        {Qt::Key_Less, Vk::OemComma},
        {Qt::Key_Minus, Vk::OemMinus},
        {Qt::Key_Underscore, Vk::OemMinus},
        {Qt::Key_Period, Vk::OemPeriod},
        {Qt::Key_Greater, Vk::OemPeriod},
        {Qt::Key_Slash, Vk::Oem2},
        {Qt::Key_Question, Vk::Oem2},
        {Qt::Key_Apostrophe, Vk::Oem3},
        {Qt::Key_At, Vk::Oem3},
        {Qt::Key_BracketLeft, Vk::Oem4},
        {Qt::Key_BraceLeft, Vk::Oem4},
        {Qt::Key_Backslash, Vk::Oem5},
        {Qt::Key_Bar, Vk::Oem5},
        {Qt::Key_BracketRight, Vk::Oem6},
        {Qt::Key_BraceRight, Vk::Oem6},
        {Qt::Key_NumberSign, Vk::Oem7},
        {Qt::Key_AsciiTilde, Vk::Oem7},
        {Qt::Key_QuoteLeft, Vk::Oem8},
        {Qt::Key_notsign, Vk::Oem8},
        {Qt::Key_brokenbar, Vk::Oem8},
    };
    return table;
}

// Keys of the keypad that have codes of their own.
int keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Vk::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return Vk::Multiply;
    case Qt::Key_Plus: return Vk::Add;
    case Qt::Key_Minus: return Vk::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return Vk::Decimal;
    case Qt::Key_Slash: return Vk::Divide;
    default: return 0;
    }
}

} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (const int vk = keypadKey(qtKey))
            return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Vk::KeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Vk::Key0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Vk::F1 + (qtKey - Qt::Key_F1);
    return keyTable().value(qtKey, 0);
}

int VirtualKeyFromEvent(const QKeyEvent *event)
{
    if (!event)
        return 0;
    // The digit row by its place on the keyboard (X key codes 10 to 19, the
    // key's scan code + 8): a digit key is its digit with Shift or without,
    // whatever symbol the layout puts on it ("#" on a US Shift+3).
    const quint32 scan = event->nativeScanCode();
    if (!(event->modifiers() & Qt::KeypadModifier) && scan >= 10 && scan <= 19)
        return scan == 19 ? Vk::Key0 : Vk::Key0 + int(scan - 9);
    return VirtualKeyFromQt(event->key(), event->modifiers());
}

int ShiftStateFromQt(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}
