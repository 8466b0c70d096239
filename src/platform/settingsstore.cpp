#include "platform/settingsstore.h"

#include "platform/numbertext.h"

#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

QString matchIgnoringCase(const QStringList &names, const QString &wanted)
{
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

// The section's name as stored, or empty when there is no such section.
QString storedSection(QSettings &s, const QString &section)
{
    return matchIgnoringCase(s.childGroups(), section);
}

// The key's name as stored in the (already entered) group, or empty.
QString storedKey(QSettings &s, const QString &key)
{
    return matchIgnoringCase(s.childKeys(), key);
}

QString variantText(const QVariant &v)
{
    // An INI value written by hand with unquoted commas reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

static std::optional<QString> lookup(const QString &section, const QString &key)
{
    QSettings s(SettingsStore::filePath(), QSettings::IniFormat);
    const QString group = storedSection(s, section);
    if (group.isEmpty())
        return std::nullopt;
    s.beginGroup(group);
    const QString name = storedKey(s, key);
    if (name.isEmpty())
        return std::nullopt;
    return variantText(s.value(name));
}

QString SettingsStore::filePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + QLatin1String(OrganisationFolder) + QLatin1Char('/')
         + QLatin1String(ApplicationName) + QLatin1String(".ini");
}

QString SettingsStore::getSetting(const QString &section, const QString &key,
                                  const QString &defaultValue)
{
    return lookup(section, key).value_or(defaultValue);
}

bool SettingsStore::hasSetting(const QString &section, const QString &key)
{
    return lookup(section, key).has_value();
}

void SettingsStore::saveSetting(const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || key.isEmpty())
        return;
    QSettings s(filePath(), QSettings::IniFormat);
    QString group = storedSection(s, section);
    if (group.isEmpty())
        group = section;
    s.beginGroup(group);
    QString name = storedKey(s, key);
    if (name.isEmpty())
        name = key;
    s.setValue(name, value);
    s.endGroup();
    s.sync();
}

void SettingsStore::deleteSetting(const QString &section, const QString &key)
{
    QSettings s(filePath(), QSettings::IniFormat);
    const QString group = storedSection(s, section);
    if (group.isEmpty())
        return;
    if (key.isEmpty()) {
        s.remove(group);
    } else {
        s.beginGroup(group);
        const QString name = storedKey(s, key);
        if (!name.isEmpty())
            s.remove(name);
        s.endGroup();
    }
    s.sync();
}

QStringList SettingsStore::sections()
{
    QSettings s(filePath(), QSettings::IniFormat);
    return s.childGroups();
}

QStringList SettingsStore::keys(const QString &section)
{
    QSettings s(filePath(), QSettings::IniFormat);
    const QString group = storedSection(s, section);
    if (group.isEmpty())
        return {};
    s.beginGroup(group);
    return s.childKeys();
}

QString SettingsStore::readText(const QString &section, const QString &key,
                                const QString &defaultValue)
{
    return getSetting(section, key, defaultValue);
}

bool SettingsStore::readEquals(const QString &section, const QString &key,
                               const QString &defaultValue, const QString &literal)
{
    return getSetting(section, key, defaultValue) == literal;
}

double SettingsStore::readNumber(const QString &section, const QString &key, double defaultValue)
{
    const auto text = lookup(section, key);
    return text ? NumberText::leadingNumber(*text) : defaultValue;
}

double SettingsStore::readNumberRounded(const QString &section, const QString &key,
                                        double defaultValue)
{
    return NumberText::roundHalfEven(readNumber(section, key, defaultValue));
}

qint32 SettingsStore::readWholeNumber(const QString &section, const QString &key,
                                      qint32 defaultValue)
{
    const auto text = lookup(section, key);
    return text ? NumberText::toWholeNumber(*text).value_or(defaultValue) : defaultValue;
}

bool SettingsStore::readBoolean(const QString &section, const QString &key, bool defaultValue)
{
    const auto text = lookup(section, key);
    return text ? NumberText::toBoolean(*text).value_or(defaultValue) : defaultValue;
}
