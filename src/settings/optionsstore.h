#pragma once
// The options store: every key of the section Defaults (and the small
// monitor's place) that the options read and write, each read in one place
// with its default and its reading rule. The options dialog's load, the
// start-up and the options' O.K. use these, never the key names.
//
// Reading rules (the settings store's): text as stored; a number is the
// text's leading number (0 without one); a Boolean is "True"/"False" or a
// number (0 is False), anything else gives the default; a colour is a
// whole number from 0 to &HFFFFFF (what the colour dialog gives), anything
// else gives the default.
#include <QString>

#include <array>
#include <optional>

namespace OptionsStore {

// ---- Key names -------------------------------------------------------------
inline const QString kDefaults = QStringLiteral("Defaults");
inline const QString kSmallScreen = QStringLiteral("Small Screen");

// "Function Key" followed by n (no blank), n = 5 to 11.
QString functionKeyName(int n);
// "Include in Service Plan" followed by the row number.
QString planItemName(int row);
// "F2 on", "F3 off", ...
QString commandName(int key, bool on);
// "F2 Action" to "F4 Action".
QString actionName(int key);

// ---- Values of the stored forms -------------------------------------------
// A check box's value: "1" or "0".
QString checkText(bool ticked);
// A Boolean: "True" or "False".
QString booleanText(bool value);
// A colour: the decimal text of the 24-bit value.
QString colourText(int colour);

// The function-key colours' defaults (the options window's squares),
// F5 to F11.
inline constexpr std::array<int, 7> kFunctionKeyColours = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                                           0x0040C0, 0x8080FF, 0x00FFFF};

// ---- Ranged numbers --------------------------------------------------------
// The numeric options whose controls allow only a range. A stored value
// outside it (a hand-edited or damaged file) is read as the nearer end, so
// no setting can move the projection off the screen or blank it.
struct Range
{
    int lowest;
    int highest;
};
// OutlineDepth: the depth list's "1" to "10" stored as list value x 10 + 20.
inline constexpr Range kOutlineDepthRange{30, 120};
// Preview Slides: the slide-count box, 2 to 90.
inline constexpr Range kPreviewSlidesRange{2, 90};
// AutoPage: the notice interval box, at most 65 seconds (0 pages by hand).
inline constexpr Range kAutoPageRange{0, 65};
// FontSize: the default size box, 14 to 199.
inline constexpr Range kFontSizeRange{14, 199};
// Any colour setting: a 24-bit RGB value.
inline constexpr Range kColourRange{0, 0xFFFFFF};
// The stored number of `key` (Defaults) rounded half to even and held to
// `range`; `fallback` when the key is missing.
int rangedNumber(const QString &key, int fallback, Range range);
// The colour stored under `key` of `section`: `fallback` when the key is
// missing, is no whole number or lies outside kColourRange (a hand-edited
// file can name no colour the projection cannot show).
int colourSetting(const QString &section, const QString &key, int fallback);

// The outline depth's stored form: list value "1" to "10" x 10 + 20.
inline constexpr int kShallowestDepth = kOutlineDepthRange.lowest;
// The stored depth, held to 30 to 120.
short outlineDepth();
// The depth list's text for a depth: (depth - 20) / 10 when that is one of
// "1" to "10", else none (the list then stays on "1").
std::optional<QString> depthListText(int depth);
// The stored form of a depth list text: its numeric value x 10 + 20.
int depthFromListText(const QString &text);

// ---- The keys, as the options' load reads them ---------------------------
QString font();              // Font, "Arial"
QString generalFont();       // GeneralFont, "MS Sans Serif"
QString backupDrive();       // BackupDrive, "A:"
bool displayRes800();        // Display Res is "800" (default "800")
bool keysDownUp();           // Keys is exactly "DownUp" (default "DownUp")
// CopyrightVisible, SequenceVisible, MusicVisible: True by default and for
// a text that is no Boolean.
bool copyrightVisible();
bool sequenceVisible();
bool musicVisible();
// Function Key<n>, with `fallback` (the square's colour) as default.
int functionKeyColour(int n, int fallback);
bool outlines();             // Outlines, False
int outline1();              // Outline1, &HFF0000
int outline2();              // Outline2, &HFFFFFF
int blanking();              // Blanking, &HFF0000
int backColour();            // BackColour, &HFFFFFF
int foreColour();            // ForeColour, 0
// FontSize as its numeric value's text, "40"; a value outside 14 to 199 as
// the nearer end's text.
QString fontSizeText();
// FontSize rounded half to even and held to 14 to 199; 40 when missing.
int fontSize();
// The default size of new entries that a size text stands for: its numeric
// value, halves to the even neighbour ("41.5" is 42, "40.5" is 40, "abc"
// is 0); 40 when that is no 32-bit number. The start-up, the options' load
// and O.K. all take the size through this, so the same stored text gives
// the same size whichever read it.
int fontSizeValue(const QString &text);
bool projectorControl();     // Projector Control numeric value is 1 (0)
bool port2Enabled();         // Port2 Enabled numeric value is 1 (0)
QString port();              // Port's numeric value as text, "2"
QString port2();             // Port2's numeric value as text, "3"
QString baud();              // Baud, "9600"
QString dataBits();          // DataBits, "7"
QString parity();            // Parity, "None"
QString stopBit();           // StopBit, "1"
bool flowControl();          // Flow Control numeric value is 1 (0)
bool flowOption0();          // flow Control Option 0, True
bool flowOption1();          // flow Control Option 1, False
QString action(int key);     // F2 Action .. F4 Action, ""
QString command(int key, bool on); // F2 on .. F4 off, ""
bool forceF2();              // Force F2 numeric value is 1 (0)
bool includeInPlan(int row); // Include in Service Plan<row>, False
bool showMonitor();          // Show Monitor, True
bool mouse();                // Mouse, True; a text that is no Boolean counts as on
bool loadBible();            // LoadBible, True
QString bible();             // Bible, "KJV"
short previewSlides();       // Preview Slides, 90 (2 to 90)
int autoPageSecs();          // AutoPage, 5 (0 to 65); read by the start-up
bool powerPointMove();       // PowerPoint Move, False
bool dualScreen();           // Hardware is exactly "Dual" ("Single")

} // namespace OptionsStore
