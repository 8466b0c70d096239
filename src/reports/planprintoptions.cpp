#include "reports/planprintoptions.h"

#include "plan/plandocument.h"
#include "platform/settingsstore.h"

namespace {

const QString kOptions = QStringLiteral("Options");

QString numberTextOf(const QString &key, double defaultValue)
{
    return QString::number(SettingsStore::readNumber(kOptions, key, defaultValue));
}

} // namespace

PlanPrintOptions PlanPrintOptions::read(const QDate &today)
{
    PlanPrintOptions o;
    o.date = PlanDocument::nextSunday(today);
    o.title = SettingsStore::readText(kOptions, QStringLiteral("PrintPlan"), QStringLiteral("Service Plan"));
    o.fontName = SettingsStore::readText(kOptions, QStringLiteral("PrintFont"), QStringLiteral("Arial"));
    o.fontSize = numberTextOf(QStringLiteral("PrintFontSize"), 10);
    o.copies = numberTextOf(QStringLiteral("PrintCopies"), 1);
    o.copiesPerSheet = numberTextOf(QStringLiteral("PrintCopiesPerSheet"), 3);
    return o;
}

void PlanPrintOptions::save() const
{
    SaveSetting(kOptions, QStringLiteral("PrintPlan"), title);
    SaveSetting(kOptions, QStringLiteral("PrintFont"), fontName);
    SaveSetting(kOptions, QStringLiteral("PrintFontSize"), fontSize);
    SaveSetting(kOptions, QStringLiteral("PrintCopies"), copies);
    SaveSetting(kOptions, QStringLiteral("PrintCopiesPerSheet"), copiesPerSheet);
}
