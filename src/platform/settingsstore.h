#pragma once
// The per-user settings store: text values addressed by section and key
// under the application name "Cantiva3_Vedo". Section and key names match
// without regard to letter case, on reading and on writing.
//
// The values live in an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config); the path is worked out at every call.
#include <QString>
#include <QStringList>

class SettingsStore
{
public:
    static constexpr const char *ApplicationName = "Cantiva3_Vedo";
    static constexpr const char *OrganisationFolder = "Cantiva";

    // Full path of the INI file that holds the settings.
    static QString filePath();

    // The stored text, or `defaultValue` when the key was never written.
    static QString getSetting(const QString &section, const QString &key,
                              const QString &defaultValue = QString());
    // Stores `value`; a key that exists in another letter case is updated.
    static void saveSetting(const QString &section, const QString &key, const QString &value);
    // Removes one key, or the whole section when `key` is empty.
    static void deleteSetting(const QString &section, const QString &key = QString());
    // True when the key has been written.
    static bool hasSetting(const QString &section, const QString &key);

    // The five ways the program reads a setting.
    // text: as stored.
    static QString readText(const QString &section, const QString &key,
                            const QString &defaultValue = QString());
    // equal to: the stored text (or the default) compared with `literal`
    // exactly, letter case included.
    static bool readEquals(const QString &section, const QString &key,
                           const QString &defaultValue, const QString &literal);
    // number: the value of the text's leading number, 0 when it has none.
    static double readNumber(const QString &section, const QString &key, double defaultValue);
    // number, rounded: as readNumber, rounded half to even (40.5 -> 40).
    static double readNumberRounded(const QString &section, const QString &key,
                                    double defaultValue);
    // whole number (32-bit): a stored text that is no whole number gives
    // the default.
    static qint32 readWholeNumber(const QString &section, const QString &key, qint32 defaultValue);
    // Boolean: "True"/"False" or a number (0 is False); any other stored
    // text gives the default.
    static bool readBoolean(const QString &section, const QString &key, bool defaultValue);

    // Section names as stored, and the key names of one section.
    static QStringList sections();
    static QStringList keys(const QString &section);
};

// The calls the program's code is written with.
inline QString GetSetting(const QString &section, const QString &key,
                          const QString &defaultValue = QString())
{
    return SettingsStore::getSetting(section, key, defaultValue);
}
inline void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::saveSetting(section, key, value);
}
inline void DeleteSetting(const QString &section, const QString &key = QString())
{
    SettingsStore::deleteSetting(section, key);
}
