#include "platform/outlinedesign.h"

#include <cmath>

using outline::FontData;
using outline::OleColor;
using outline::Variant;

namespace OutlineDesigns {

namespace {

constexpr OleColor kYellow = 0x00FFFF;
constexpr OleColor kButtonText = 0x80000012;
constexpr OleColor kHighlightText = 0x8000000E;

// What a window stores for one of its OutLine controls: five entries each
// of the per-label keys (all labels agree), one font, the text colour and
// four back colours; outline, shadow and offset at their defaults are not
// stored.
OutlineDesign make(const QString &name, double left, double top, double width, double height,
                   bool visible, const QString &caption, std::int16_t alignment,
                   OleColor foreColor, OleColor backColor)
{
    OutlineDesign d;
    d.name = name;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.visible = visible;

    OutlinePropertyBag &bag = d.properties;
    // The window's own size entries: twips to hundredths of a millimetre.
    bag.append(QStringLiteral("_extentx"), Variant::int32(std::int32_t(std::lround(width * 2540.0 / 1440.0))));
    bag.append(QStringLiteral("_extenty"), Variant::int32(std::int32_t(std::lround(height * 2540.0 / 1440.0))));

    FontData arial;
    arial.name = QStringLiteral("Arial");
    arial.size = 48;
    arial.weight = 700;

    const float labelHeight = 1125;
    for (int i = 0; i < 5; ++i)
        bag.append(QStringLiteral("caption"), Variant::text(caption));
    for (int i = 0; i < 5; ++i)
        bag.append(QStringLiteral("width"), Variant::single(float(width)));
    for (int i = 0; i < 5; ++i)
        bag.append(QStringLiteral("height"), Variant::single(labelHeight));
    bag.append(QStringLiteral("font"), Variant::font(arial));
    for (int i = 0; i < 5; ++i)
        bag.append(QStringLiteral("alignment"), Variant::int16(alignment));
    bag.append(QStringLiteral("forecolor"), Variant::int32(std::int32_t(foreColor)));
    for (int i = 0; i < 4; ++i)
        bag.append(QStringLiteral("backcolor"), Variant::int32(std::int32_t(backColor)));
    return d;
}

} // namespace

OutlineDesign projectionText()
{
    return make(QStringLiteral("lblScreen(0)"), 5220, 1080, 36525, 1185, true,
                QString(), 2, kYellow, kButtonText);
}

OutlineDesign projectionBibleVerse()
{
    return make(QStringLiteral("olBibleVerse"), 900, 7020, 270, 1185, false,
                QString(), 0, kYellow, kButtonText);
}

OutlineDesign optionsPreview1()
{
    return make(QStringLiteral("OutLine1"), 900, 435, 690, 1185, true,
                QStringLiteral("H"), 0, kYellow, kButtonText);
}

OutlineDesign optionsPreview2()
{
    return make(QStringLiteral("OutLine2"), 2520, 435, 690, 1185, true,
                QStringLiteral("H"), 0, 0, kHighlightText);
}

} // namespace OutlineDesigns
