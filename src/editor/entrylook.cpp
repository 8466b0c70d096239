#include "editor/entrylook.h"

#include "platform/numbertext.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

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

bool fontAvailable(const QString &family)
{
    if (family.trimmed().isEmpty())
        return false;
    if (QFontDatabase::hasFamily(family))
        return true;
    // A name the font system knows nothing of is drawn with its general
    // fallback; a name it stands in for is drawn with another face.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("Cantiva No Such Face"))).family();
    return QFontInfo(QFont(family)).family() != fallback;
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
