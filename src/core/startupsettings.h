#pragma once
// The settings that the main window's load reads itself, grouped by the
// stage of the load that reads them. Each reader fills the globals of
// Module1 it owns and returns what belongs to controls of the main window,
// which the window applies. A key never written gives its default; a text
// that cannot be read the stated way reads as the default as well.
#include <QString>

#include <array>

namespace StartupSettings {

// Stage 8: Defaults\Hardware and Defaults\Display Res, compared exactly
// ("single" is not "Single"). Display Res is read in dual-screen mode only.
struct ScreenMode
{
    bool singleScreen = true;
    bool res800 = false; // dual-screen projection of 800 x 600 pixels
};
ScreenMode readScreenMode();

// Stage 11: projector control. Sets liveState().projectorControl; with
// projector control on also its portWasOpen and forceF2. The second port and the
// F2..F4 action captions are read only with projector control on.
struct ProjectorSettings
{
    bool projectorControl = false;
    bool port2Enabled = false;
    bool forceF2 = false;
    QString f2Action; // captions of lblFuncsF2, lblFuncsF3, lblFuncsF4
    QString f3Action;
    QString f4Action;
};
ProjectorSettings readProjectorSettings();

// Stage 14: Songbook\Search; true ticks "Only Search Favourites".
bool readSongbookSearch();

// Stage 23: Defaults\Function Key5 .. Function Key11 into
// displaySettings().fKeyColour[0..6]. `labelColours[i]` is the colour that
// the options dialog's key label of function key i + 5 holds after its load:
// the default of each key.
void readFunctionKeyColours(const std::array<int, 7> &labelColours);

// Stage 24: displaySettings().backupDrive and
// displaySettings().homePagePicture.
void readBackupAndHomePage();

// Stage 25: displaySettings().keyNext / displaySettings().keyPrev (Down/Up or
// Right/Left).
void readNavigationKeys();

// Stages 30 and 31: displaySettings().defBackColour,
// displaySettings().defForeColour, displaySettings().defFont,
// displaySettings().defFontSize and displaySettings().autoPageSecs.
void readDisplayDefaults();

// Stage 49: displaySettings().applyToAll (off only when Defaults\ApplyToAll
// is exactly "No").
void readApplyToAll();

// Stage 50: libraryState().filterNeedsUpdate is set when Filter\Update is
// "Yes" and left as it was otherwise.
void readFilterUpdate();

// Stages 51 and 53: displaySettings().copyrightVisible,
// displaySettings().sequenceVisible, displaySettings().musicVisible.
void readFooterVisibility();

// Stage 56: the notice tab's controls.
struct NoticeSettings
{
    QString text;          // txtMessage(1), then copied into txtMessage(0)
    int backColour = 0;    // background of txtMessage(0)
    int foreColour = 0;    // text colour of txtMessage(0)
    QString font;          // font name of txtMessage(0)
    QString fontSizeText;  // txtMessageFontSize
    QString delayText;     // txtSeconds
    bool positionBottom = true; // OptBottom selected (optTop takes the opposite)
};
NoticeSettings readNoticeSettings();

// Stage 59: Defaults\Hide Desktop Icons into appState().hideDesktopIcons
// (returned).
bool readHideDesktopIcons();

// Stage 60, small desktop: Defaults\TaskBar.
bool readTaskBar();

// Stage 60, large desktop: Prep Screen Position\Left and \Top, with the
// given defaults.
double readPrepScreenLeft(double defaultLeft);
double readPrepScreenTop(double defaultTop);

// Stage 61: Reminder\Auto, the check mark of mnuAutoCheck.
bool readAutoCheck();

// The sample notice text used when Message\Text was never written.
QString defaultNoticeText();

} // namespace StartupSettings
