#include "settings/optionsstore.h"

#include "platform/numbertext.h"
#include "platform/settingsstore.h"

#include <algorithm>
#include <cmath>

namespace OptionsStore {

namespace {

QString text(const QString &key, const QString &fallback)
{
    return SettingsStore::readText(kDefaults, key, fallback);
}

bool boolean(const QString &key, bool fallback)
{
    return SettingsStore::readBoolean(kDefaults, key, fallback);
}

int colour(const QString &key, int fallback)
{
    return colourSetting(kDefaults, key, fallback);
}

double number(const QString &key, double fallback)
{
    return SettingsStore::readNumber(kDefaults, key, fallback);
}

} // namespace

QString functionKeyName(int n)
{
    return QStringLiteral("Function Key") + QString::number(n);
}

QString planItemName(int row)
{
    return QStringLiteral("Include in Service Plan") + QString::number(row);
}

QString commandName(int key, bool on)
{
    return QStringLiteral("F%1 %2").arg(key).arg(on ? QStringLiteral("on") : QStringLiteral("off"));
}

QString actionName(int key)
{
    return QStringLiteral("F%1 Action").arg(key);
}

QString checkText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString colourText(int c)
{
    return QString::number(c);
}

int rangedNumber(const QString &key, int fallback, Range range)
{
    const double v = NumberText::roundHalfEven(number(key, fallback));
    if (std::isnan(v))
        return std::clamp(fallback, range.lowest, range.highest);
    return int(std::clamp(v, double(range.lowest), double(range.highest)));
}

int colourSetting(const QString &section, const QString &key, int fallback)
{
    const int c = SettingsStore::readWholeNumber(section, key, fallback);
    return c >= kColourRange.lowest && c <= kColourRange.highest ? c : fallback;
}

short outlineDepth()
{
    return short(rangedNumber(QStringLiteral("OutlineDepth"), kShallowestDepth, kOutlineDepthRange));
}

std::optional<QString> depthListText(int depth)
{
    if ((depth - 20) % 10 != 0)
        return std::nullopt;
    const int value = (depth - 20) / 10;
    if (value < 1 || value > 10)
        return std::nullopt;
    return QString::number(value);
}

int depthFromListText(const QString &t)
{
    return int(NumberText::roundHalfEven(NumberText::leadingNumber(t) * 10 + 20));
}

QString font() { return text(QStringLiteral("Font"), QStringLiteral("Arial")); }
QString generalFont() { return text(QStringLiteral("GeneralFont"), QStringLiteral("MS Sans Serif")); }
QString backupDrive() { return text(QStringLiteral("BackupDrive"), QStringLiteral("A:")); }
bool displayRes800()
{
    return SettingsStore::readEquals(kDefaults, QStringLiteral("Display Res"), QStringLiteral("800"),
                                     QStringLiteral("800"));
}
bool keysDownUp()
{
    return SettingsStore::readEquals(kDefaults, QStringLiteral("Keys"), QStringLiteral("DownUp"),
                                     QStringLiteral("DownUp"));
}
bool copyrightVisible() { return boolean(QStringLiteral("CopyrightVisible"), true); }
bool sequenceVisible() { return boolean(QStringLiteral("SequenceVisible"), true); }
bool musicVisible() { return boolean(QStringLiteral("MusicVisible"), true); }
int functionKeyColour(int n, int fallback) { return colour(functionKeyName(n), fallback); }
bool outlines() { return boolean(QStringLiteral("Outlines"), false); }
int outline1() { return colour(QStringLiteral("Outline1"), 0xFF0000); }
int outline2() { return colour(QStringLiteral("Outline2"), 0xFFFFFF); }
int blanking() { return colour(QStringLiteral("Blanking"), 0xFF0000); }
int backColour() { return colour(QStringLiteral("BackColour"), 0xFFFFFF); }
int foreColour() { return colour(QStringLiteral("ForeColour"), 0); }
QString fontSizeText()
{
    const double v = number(QStringLiteral("FontSize"), 40);
    if (v >= kFontSizeRange.lowest && v <= kFontSizeRange.highest)
        return NumberText::plainText(v);
    return QString::number(fontSize());
}
int fontSize() { return rangedNumber(QStringLiteral("FontSize"), 40, kFontSizeRange); }
int fontSizeValue(const QString &text) { return NumberText::leadingWholeNumber(text, 40); }
bool projectorControl() { return number(QStringLiteral("Projector Control"), 0) == 1; }
bool port2Enabled() { return number(QStringLiteral("Port2 Enabled"), 0) == 1; }
QString port() { return NumberText::plainText(number(QStringLiteral("Port"), 2)); }
QString port2() { return NumberText::plainText(number(QStringLiteral("Port2"), 3)); }
QString baud() { return text(QStringLiteral("Baud"), QStringLiteral("9600")); }
QString dataBits() { return text(QStringLiteral("DataBits"), QStringLiteral("7")); }
QString parity() { return text(QStringLiteral("Parity"), QStringLiteral("None")); }
QString stopBit() { return text(QStringLiteral("StopBit"), QStringLiteral("1")); }
bool flowControl() { return number(QStringLiteral("Flow Control"), 0) == 1; }
bool flowOption0() { return boolean(QStringLiteral("flow Control Option 0"), true); }
bool flowOption1() { return boolean(QStringLiteral("flow Control Option 1"), false); }
QString action(int key) { return text(actionName(key), QString()); }
QString command(int key, bool on) { return text(commandName(key, on), QString()); }
bool forceF2() { return number(QStringLiteral("Force F2"), 0) == 1; }
bool includeInPlan(int row) { return boolean(planItemName(row), false); }
bool showMonitor() { return boolean(QStringLiteral("Show Monitor"), true); }
bool mouse() { return boolean(QStringLiteral("Mouse"), true); }
bool loadBible() { return boolean(QStringLiteral("LoadBible"), true); }
QString bible() { return text(QStringLiteral("Bible"), QStringLiteral("KJV")); }
short previewSlides()
{
    return short(rangedNumber(QStringLiteral("Preview Slides"), 90, kPreviewSlidesRange));
}
int autoPageSecs() { return rangedNumber(QStringLiteral("AutoPage"), 5, kAutoPageRange); }
bool powerPointMove() { return boolean(QStringLiteral("PowerPoint Move"), false); }
bool dualScreen()
{
    return !SettingsStore::readEquals(kDefaults, QStringLiteral("Hardware"), QStringLiteral("Single"),
                                      QStringLiteral("Single"));
}

} // namespace OptionsStore
