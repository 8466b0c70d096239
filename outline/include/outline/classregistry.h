#pragma once
// The per-user class registry: an INI file that says which library serves a
// class, under which program identifier, with which type library and
// interfaces. The library writes it when registered; hosts read it to find
// the library of a class. Header only, so both sides agree on path and keys.
#include "outline/outlineids.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace outline::registry {

// The file: $CANTIVA_CLASS_REGISTRY when set (tests, the build tree), else
// Cantiva/classes.ini in the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config).
inline QString path()
{
    const QByteArray over = qgetenv("CANTIVA_CLASS_REGISTRY");
    if (!over.isEmpty())
        return QString::fromLocal8Bit(over);
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Cantiva/classes.ini");
}

// An identifier as a value: "{XXXXXXXX-...}".
inline QString guidText(const Guid &g) { return QString::fromStdString(g.toString()); }
// An identifier as a key: the same without braces (kept readable in the file).
inline QString guidKey(const Guid &g) { return guidText(g).mid(1, 36); }

// Groups and keys (QSettings paths).
inline QString classGroup(const Guid &classId) { return QStringLiteral("CLSID/") + guidKey(classId); }
inline QString programIdGroup(const QString &programId) { return QStringLiteral("ProgID/") + programId; }
inline QString typeLibraryGroup(const Guid &libraryId) { return QStringLiteral("TypeLib/") + guidKey(libraryId); }
inline QString interfaceGroup(const Guid &iid) { return QStringLiteral("Interface/") + guidKey(iid); }

inline QString classKey(const Guid &classId, const char *value)
{
    return classGroup(classId) + QLatin1Char('/') + QLatin1String(value);
}
inline QString programIdKey(const QString &programId)
{
    return programIdGroup(programId) + QStringLiteral("/CLSID");
}
inline QString typeLibraryKey(const Guid &libraryId, const char *value)
{
    return typeLibraryGroup(libraryId) + QLatin1Char('/') + QLatin1String(value);
}
inline QString interfaceKey(const Guid &iid, const char *value)
{
    return interfaceGroup(iid) + QLatin1Char('/') + QLatin1String(value);
}

// Value names under a class.
inline constexpr const char *kServerValue = "InprocServer";
inline constexpr const char *kProgramIdValue = "ProgID";
inline constexpr const char *kTypeLibraryValue = "TypeLib";
inline constexpr const char *kNameValue = "Name";
inline constexpr const char *kControlValue = "Control";

} // namespace outline::registry
