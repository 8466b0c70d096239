#include "live/projectorcommands.h"

#include "core/appstate.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "live/livestate.h"
#include "platform/settingsstore.h"
#include "settings/optionsstore.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ProjectorCommands {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

Command parse(const QString &text)
{
    Command bytes{};
    QString digits = text;
    digits.remove(QLatin1Char(','));
    for (qsizetype i = 0, n = 0; i < digits.size() && n < qsizetype(bytes.size()); i += 2, ++n) {
        // The leading hexadecimal digits of the pair give its value.
        int value = 0;
        for (qsizetype k = i; k < i + 2 && k < digits.size(); ++k) {
            const int d = hexDigit(digits.at(k));
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        bytes[std::size_t(n)] = quint8(value);
    }
    return bytes;
}

int checkCode(int &keyAscii, int caret)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    // The places of the commas in a full text: every third from 2.
    const bool commaPlace = caret >= 2 && caret <= 44 && (caret - 2) % 3 == 0;
    const bool hexKey = keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F');
    if (hexKey) {
        if (commaPlace)
            return keyAscii == 8 ? keyAscii : 0;
        return keyAscii;
    }
    if (commaPlace && keyAscii == ',')
        return keyAscii;
    return 0;
}

QString asciiToHex(const QString &text)
{
    if (text.isEmpty())
        return QString();
    if (text == QLatin1String(" "))
        return QStringLiteral("0");
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(text.left(1));
    if (bytes.isEmpty())
        return QString();
    return QString::number(quint8(bytes.at(0)), 16).toUpper();
}

} // namespace ProjectorCommands

namespace {

using OptionsStore::kDefaults;
const char *const kKeys[3] = {"F2", "F3", "F4"};

QString keyName(int i, const char *suffix)
{
    return QLatin1String(kKeys[i]) + QLatin1String(suffix);
}

} // namespace

void LoadFunctionKeySettings()
{
    FunctionKeyTexts &t = gFunctionKeyTexts;
    for (int i = 0; i < 3; ++i)
        t.action[std::size_t(i)] = SettingsStore::getSetting(kDefaults, keyName(i, " Action"), QString());
    for (int i = 0; i < 3; ++i) {
        t.on[std::size_t(i)] = SettingsStore::getSetting(kDefaults, keyName(i, " on"), QString());
        t.off[std::size_t(i)] = SettingsStore::getSetting(kDefaults, keyName(i, " off"), QString());
    }
    if (SettingsStore::getSetting(kDefaults, QStringLiteral("Old"), QString()) != QLatin1String("Done"))
        ConvertOldFunctionKeySettings();
    ParseFunctionKeyCommands();
}

void ConvertOldFunctionKeySettings()
{
    FunctionKeyTexts &t = gFunctionKeyTexts;
    auto joined = [](int i, const char *part) {
        QStringList elements;
        for (char c = 'A'; c <= 'F'; ++c)
            elements << SettingsStore::getSetting(kDefaults, keyName(i, part) + QLatin1Char(c), QString());
        return elements.join(QLatin1Char(','));
    };
    for (int i = 0; i < 3; ++i) {
        if (t.action[std::size_t(i)].isEmpty())
            continue;
        t.on[std::size_t(i)] = joined(i, " Command");
        SettingsStore::saveSetting(kDefaults, keyName(i, " on"), t.on[std::size_t(i)]);
        t.off[std::size_t(i)] = joined(i, " Toggle Command");
        SettingsStore::saveSetting(kDefaults, keyName(i, " off"), t.off[std::size_t(i)]);
    }
    SettingsStore::saveSetting(kDefaults, QStringLiteral("Old"), QStringLiteral("Done"));
}

void ParseFunctionKeyCommands()
{
    const FunctionKeyTexts &t = gFunctionKeyTexts;
    LiveState &live = liveState();
    std::array<std::array<quint8, 16> *, 3> on = {&live.f2OnBytes, &live.f3OnBytes, &live.f4OnBytes};
    std::array<std::array<quint8, 16> *, 3> off = {&live.f2OffBytes, &live.f3OffBytes, &live.f4OffBytes};
    for (int i = 0; i < 3; ++i) {
        *on[std::size_t(i)] = ProjectorCommands::parse(t.on[std::size_t(i)]);
        *off[std::size_t(i)] = ProjectorCommands::parse(t.off[std::size_t(i)]);
        if (appState().formLoading && frmSplashLoaded())
            frmSplash()->setProgress(51 + i);
    }
}
