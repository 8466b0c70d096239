#pragma once
// The display defaults the load reads from the settings and the options
// dialog changes: the look of new entries, the paging keys, the footers
// shown, the notice's page time, the home-page picture and the backup
// drive. Colours are 0xBBGGRR.
#include <QString>

#include <array>

struct DisplaySettings
{
    QString backupDrive;            // Defaults\BackupDrive
    QString homePagePicture;        // Defaults\HomePage: the home-page picture key
    short keyNext = 0;              // virtual-key code of the next-page key (40 or 39)
    short keyPrev = 0;              // virtual-key code of the previous-page key (38 or 37)
    int defBackColour = 0;          // default background colour of new entries
    int defForeColour = 0;          // default text colour of new entries and views
    QString defFont;                // default projection font
    int defFontSize = 0;            // default projection font size
    int autoPageSecs = 0;           // seconds per page of a notice
    bool applyToAll = false;        // offer changes for every entry in the list
    bool copyrightVisible = false;  // copyright footer shown
    bool sequenceVisible = false;   // sequence letters shown
    bool musicVisible = false;      // music line shown
    std::array<int, 8> fKeyColour{}; // text colours of F5..F11 (element n - 5); element 7 unused
};

// The one settings object.
DisplaySettings &displaySettings();
