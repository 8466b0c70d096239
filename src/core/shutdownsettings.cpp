#include "core/shutdownsettings.h"

#include "platform/settingsstore.h"

namespace ShutdownSettings {

void write(const Values &v)
{
    const QString message = QStringLiteral("Message");
    if (v.songbookSearch)
        SaveSetting(QStringLiteral("Songbook"), QStringLiteral("Search"),
                    *v.songbookSearch ? QStringLiteral("1") : QStringLiteral("0"));
    if (v.notice) {
        const Notice &n = *v.notice;
        SaveSetting(message, QStringLiteral("Text"), n.text);
        SaveSetting(message, QStringLiteral("Back"), QString::number(n.backColour));
        SaveSetting(message, QStringLiteral("Fore"), QString::number(n.foreColour));
        SaveSetting(message, QStringLiteral("Font"), n.font);
        SaveSetting(message, QStringLiteral("FontSize"), QString::number(n.fontSize));
        SaveSetting(message, QStringLiteral("Delay"), QString::number(n.delay));
        SaveSetting(message, QStringLiteral("Position"), n.positionBottom ? QStringLiteral("True") : QStringLiteral("False"));
    }
    if (v.left)
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"), QString::number(*v.left));
    if (v.top)
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Top"), QString::number(*v.top));
}

} // namespace ShutdownSettings
