#include "core/startupsettings.h"

#include <limits>

#include "core/appstate.h"
#include "core/module1.h"
#include "library/librarystate.h"
#include "live/livestate.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "settings/displaysettings.h"
#include "settings/optionsstore.h"

namespace StartupSettings {

namespace {

const QString Defaults = QStringLiteral("Defaults");
const QString Message = QStringLiteral("Message");

} // namespace

QString defaultNoticeText()
{
    return QStringLiteral(
        "Will owner of illegally parked car Z123 ABC - collect it from the police compound.");
}

ScreenMode readScreenMode()
{
    ScreenMode mode;
    mode.singleScreen = SettingsStore::readEquals(Defaults, QStringLiteral("Hardware"),
                                                  QStringLiteral("Single"), QStringLiteral("Single"));
    if (!mode.singleScreen)
        mode.res800 = SettingsStore::readEquals(Defaults, QStringLiteral("Display Res"),
                                                QStringLiteral("800"), QStringLiteral("800"));
    return mode;
}

ProjectorSettings readProjectorSettings()
{
    ProjectorSettings p;
    p.projectorControl =
        SettingsStore::readNumber(Defaults, QStringLiteral("Projector Control"), 0) == 1;
    liveState().projectorControl = p.projectorControl;
    if (!p.projectorControl)
        return p;
    liveState().portWasOpen = true;
    p.port2Enabled = SettingsStore::readNumber(Defaults, QStringLiteral("Port2 Enabled"), 0) == 1;
    p.forceF2 = SettingsStore::readNumber(Defaults, QStringLiteral("Force F2"), 0) == 1;
    liveState().forceF2 = p.forceF2;
    p.f2Action = SettingsStore::readText(Defaults, QStringLiteral("F2 Action"));
    p.f3Action = SettingsStore::readText(Defaults, QStringLiteral("F3 Action"));
    p.f4Action = SettingsStore::readText(Defaults, QStringLiteral("F4 Action"));
    return p;
}

bool readSongbookSearch()
{
    return SettingsStore::readBoolean(QStringLiteral("Songbook"), QStringLiteral("Search"), false);
}

void readFunctionKeyColours(const std::array<int, 7> &labelColours)
{
    for (int n = 5; n <= 11; ++n) {
        displaySettings().fKeyColour[n - 5] = OptionsStore::functionKeyColour(n, labelColours[n - 5]);
    }
}

void readBackupAndHomePage()
{
    displaySettings().backupDrive = SettingsStore::readText(Defaults, QStringLiteral("BackupDrive"), QStringLiteral("A:"));
    displaySettings().homePagePicture = SettingsStore::readText(Defaults, QStringLiteral("HomePage"));
}

void readNavigationKeys()
{
    if (SettingsStore::readEquals(Defaults, QStringLiteral("Keys"), QStringLiteral("DownUp"),
                                  QStringLiteral("DownUp"))) {
        displaySettings().keyNext = Vk::Down;
        displaySettings().keyPrev = Vk::Up;
    } else {
        displaySettings().keyNext = Vk::Right;
        displaySettings().keyPrev = Vk::Left;
    }
}

void readDisplayDefaults()
{
    displaySettings().defBackColour = OptionsStore::backColour();
    displaySettings().defForeColour = OptionsStore::foreColour();
    displaySettings().defFont = SettingsStore::readText(Defaults, QStringLiteral("Font"), QStringLiteral("Arial"));
    displaySettings().defFontSize = OptionsStore::fontSize();
    displaySettings().autoPageSecs = OptionsStore::autoPageSecs();
}

void readApplyToAll()
{
    displaySettings().applyToAll = !SettingsStore::readEquals(Defaults, QStringLiteral("ApplyToAll"),
                                             QStringLiteral("No"), QStringLiteral("No"));
}

void readFilterUpdate()
{
    if (SettingsStore::readEquals(QStringLiteral("Filter"), QStringLiteral("Update"),
                                  QStringLiteral("Yes"), QStringLiteral("Yes")))
        libraryState().filterNeedsUpdate = true;
}

void readFooterVisibility()
{
    displaySettings().copyrightVisible = SettingsStore::readBoolean(Defaults, QStringLiteral("CopyrightVisible"), true);
    displaySettings().sequenceVisible = SettingsStore::readBoolean(Defaults, QStringLiteral("SequenceVisible"), true);
    displaySettings().musicVisible = SettingsStore::readBoolean(Defaults, QStringLiteral("MusicVisible"), true);
}

NoticeSettings readNoticeSettings()
{
    NoticeSettings n;
    n.text = SettingsStore::readText(Message, QStringLiteral("Text"), defaultNoticeText());
    n.backColour = OptionsStore::colourSetting(Message, QStringLiteral("Back"), 33023);
    n.foreColour = OptionsStore::colourSetting(Message, QStringLiteral("Fore"), 16777215);
    n.font = SettingsStore::readText(Message, QStringLiteral("Font"), QStringLiteral("Arial"));
    n.fontSizeText = NumberText::plainText(SettingsStore::readNumber(Message, QStringLiteral("FontSize"), 30));
    n.delayText = NumberText::plainText(SettingsStore::readNumber(Message, QStringLiteral("Delay"), 10));
    n.positionBottom = SettingsStore::readBoolean(Message, QStringLiteral("Position"), true);
    return n;
}

bool readHideDesktopIcons()
{
    appState().hideDesktopIcons =
        SettingsStore::readBoolean(Defaults, QStringLiteral("Hide Desktop Icons"), false);
    return appState().hideDesktopIcons;
}

bool readTaskBar()
{
    return SettingsStore::readBoolean(Defaults, QStringLiteral("TaskBar"), false);
}

double readPrepScreenLeft(double defaultLeft)
{
    return SettingsStore::readNumber(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"),
                                     defaultLeft);
}

double readPrepScreenTop(double defaultTop)
{
    return SettingsStore::readNumber(QStringLiteral("Prep Screen Position"), QStringLiteral("Top"),
                                     defaultTop);
}

bool readAutoCheck()
{
    return SettingsStore::readBoolean(QStringLiteral("Reminder"), QStringLiteral("Auto"), false);
}

} // namespace StartupSettings
