#include "settings/startupoptions.h"

#include "core/module1.h"
#include "platform/settingsstore.h"

#include <algorithm>

namespace {

const QString kDefaults = QStringLiteral("Defaults");

bool numberIsOne(const QString &key)
{
    return SettingsStore::readNumber(kDefaults, key, 0) == 1;
}

short boundedShort(double value, short low, short high)
{
    if (!(value >= low))
        return low;
    if (value > high)
        return high;
    return short(value);
}

} // namespace

void ReadOptionsAtStartup()
{
    gGeneralFont = SettingsStore::readText(kDefaults, QStringLiteral("GeneralFont"), QStringLiteral("MS Sans Serif"));
    gOutlineOn = SettingsStore::readBoolean(kDefaults, QStringLiteral("Outlines"), false);
    gOutlineColour1 = SettingsStore::readWholeNumber(kDefaults, QStringLiteral("Outline1"), 0xFF0000);
    gOutlineColour2 = SettingsStore::readWholeNumber(kDefaults, QStringLiteral("Outline2"), 0xFFFFFF);
    // Depths run from 30 to 120 twips; the first-run marker "1" and any
    // other value below 30 give 30.
    gOutlineDepth = boundedShort(SettingsStore::readNumberRounded(kDefaults, QStringLiteral("OutlineDepth"), 30), 30,
                                 32767);
    gBlankingColour = SettingsStore::readWholeNumber(kDefaults, QStringLiteral("Blanking"), 0xFF0000);
    gShowMonitor = SettingsStore::readBoolean(kDefaults, QStringLiteral("Show Monitor"), true);
    gMouseNav = SettingsStore::readBoolean(kDefaults, QStringLiteral("Mouse"), true);
    gLoadBible = SettingsStore::readBoolean(kDefaults, QStringLiteral("LoadBible"), true);
    gStartBible = SettingsStore::readText(kDefaults, QStringLiteral("Bible"), QStringLiteral("KJV"));
    gPPMove = SettingsStore::readBoolean(kDefaults, QStringLiteral("PowerPoint Move"), false);
    gPreviewSlides = boundedShort(SettingsStore::readNumberRounded(kDefaults, QStringLiteral("Preview Slides"), 90),
                                  2, 90);
    gProjectorControl = numberIsOne(QStringLiteral("Projector Control"));
    gPort2Enabled = gProjectorControl && numberIsOne(QStringLiteral("Port2 Enabled"));
    gForceF2 = numberIsOne(QStringLiteral("Force F2"));
}
