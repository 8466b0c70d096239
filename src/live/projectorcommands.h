#pragma once
// The projector commands of the function keys F2, F3 and F4: their stored
// text (two hexadecimal digits a byte, separated by commas), the 16-byte
// commands parsed from it into the projector command set (liveState()'s
// f2OnBytes .. f4OffBytes), the action names shown beside the keys' lamps, the
// one-time conversion of the older settings layout, and the typing filter
// and character converter of the options dialog's command boxes.
//
// The command texts and action names live in gFunctionKeyTexts, which the
// options dialog's boxes show and edit.
#include <QString>

#include <array>

namespace ProjectorCommands {

using Command = std::array<quint8, 16>;

// The command a text gives: commas removed, the digits read in pairs, each
// pair by its leading hexadecimal digits (a pair that starts with none is
// 0). A lone last digit is a byte of its own; digits beyond the 16th byte
// are ignored. Bytes the text does not give are 0.
Command parse(const QString &text);

// The typing filter of a command box: the key code to let through (0
// swallows it) when `keyAscii` is typed at caret position `caret`. Letters
// are upper-cased in `keyAscii`.
int checkCode(int &keyAscii, int caret);

// The code of the first character of `text` in Windows-1252 as upper-case
// hexadecimal ("41" for A); "0" for a single space; empty for no text.
QString asciiToHex(const QString &text);

} // namespace ProjectorCommands

// The texts of the options dialog's command and action boxes; index 0 is
// F2, 1 is F3, 2 is F4.
struct FunctionKeyTexts
{
    std::array<QString, 3> action;
    std::array<QString, 3> on;
    std::array<QString, 3> off;
};
inline FunctionKeyTexts gFunctionKeyTexts;

// Fills gFunctionKeyTexts from the settings (Defaults\F2 Action .. F4 off),
// converts the older layout once (Defaults\Old), then parses.
void LoadFunctionKeySettings();
// The older layout (F2 CommandA .. F2 Toggle CommandF) into "F2 on" and
// "F2 off" for each key that has an action name; then Old = "Done".
void ConvertOldFunctionKeySettings();
// Rebuilds the command set from gFunctionKeyTexts (the main window's
// projector panel then shows the keys, see ProjectorPanel::showFunctionKeys).
void ParseFunctionKeyCommands();
