#include "editor/entrylook.h"

#include "platform/numbertext.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

#include <cmath>

namespace EntryLook {

SizeCheck checkSize(const QString &text)
{
    const double value = NumberText::leadingNumber(text);
    if (!(value > 0))
        return {text, std::nullopt};
    if (value > kLargestSize)
        return {QString::number(kLargestSize), double(kLargestSize)};
    return {text, value};
}

QString sizeOnLeaving(const QString &text, bool editing)
{
    if (editing && NumberText::leadingNumber(text) < kSmallestWhileEditing)
        return QString::number(kEditingFallbackSize);
    return text;
}

QString applyQuestion(int n)
{
    return QStringLiteral("Do you wish to apply this to all (") + QString::number(n)
           + QStringLiteral(") items in the list?");
}

namespace {

bool askFontSystem(const QString &family)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    // A name the font system knows nothing of is drawn with its general
    // fallback; a name it stands in for is drawn with another face.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("Cantiva No Such Face"))).family();
    return QFontInfo(QFont(family)).family() != fallback;
}

} // namespace

bool fontAvailable(const QString &family)
{
    if (family.trimmed().isEmpty())
        return false;
    // Asked at every entry the list comes to, of the few names the entries
    // use: the font system's answer (a look-up through its substitutions)
    // is kept until its fonts change.
    static QHash<QString, bool> known;
    static const bool watched = [] {
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { known.clear(); });
        return true;
    }();
    Q_UNUSED(watched);
    if (const auto it = known.constFind(family); it != known.cend())
        return *it;
    const bool available = askFontSystem(family);
    known.insert(family, available);
    return available;
}

QString shownFont(const QString &stored, const QString &fallback)
{
    if (fontAvailable(stored))
        return stored;
    if (fontAvailable(fallback))
        return fallback;
    return {};
}

} // namespace EntryLook
