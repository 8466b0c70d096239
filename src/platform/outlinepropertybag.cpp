#include "platform/outlinepropertybag.h"

using outline::HResult;
using outline::Variant;

void OutlinePropertyBag::append(const QString &key, const Variant &value)
{
    // What is stored of a font is its data; the object it came from is not
    // kept.
    if (value.type() == Variant::Type::Font)
        m_entries.append({key, Variant::font(value.asFont().data)});
    else
        m_entries.append({key, value});
}

int OutlinePropertyBag::count(const QString &key) const
{
    int n = 0;
    for (const Entry &e : m_entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

Variant OutlinePropertyBag::value(const QString &key) const
{
    for (const Entry &e : m_entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    return {};
}

bool OutlinePropertyBag::sameValue(const Variant &a, const Variant &b)
{
    using T = Variant::Type;
    if (a.type() == T::Font || b.type() == T::Font)
        return a.type() == T::Font && b.type() == T::Font && a.asFont().identity
            && a.asFont().identity == b.asFont().identity;
    if (a.type() == T::Text || b.type() == T::Text) {
        // Empty compares as the empty text.
        if (a.type() == T::Text && b.type() == T::Text)
            return a.asText() == b.asText();
        const Variant &other = a.type() == T::Text ? b : a;
        const Variant &text = a.type() == T::Text ? a : b;
        return other.isEmpty() && text.asText().isEmpty();
    }
    double x = 0, y = 0;
    return outline::succeeded(a.toDouble(&x)) && outline::succeeded(b.toDouble(&y)) && x == y;
}

HResult OutlinePropertyBag::readProperty(const QString &key, const Variant &defaultValue, Variant *value)
{
    if (!value)
        return outline::kPointer;
    *value = contains(key) ? this->value(key) : defaultValue;
    return outline::kOk;
}

HResult OutlinePropertyBag::writeProperty(const QString &key, const Variant &value, const Variant &defaultValue)
{
    if (!sameValue(value, defaultValue))
        append(key, value);
    return outline::kOk;
}
