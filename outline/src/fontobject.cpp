#include "fontobject.h"

#include "objectcount.h"

#include <QSet>

#include <cmath>

namespace outline::lib {

// Live font objects, to tell ours from foreign implementations.
static QSet<const IOutLineFont *> &liveFonts()
{
    static QSet<const IOutLineFont *> fonts;
    return fonts;
}

FontObject *FontObject::create(const FontData &data)
{
    return new FontObject(data);
}

FontObject *FontObject::fromInterface(IOutLineFont *font)
{
    if (!font || !liveFonts().contains(font))
        return nullptr;
    return static_cast<FontObject *>(font);
}

FontObject::FontObject(const FontData &data)
    : m_data(data)
{
    liveFonts().insert(static_cast<IOutLineFont *>(this));
    objectCreated();
}

FontObject::~FontObject()
{
    liveFonts().remove(static_cast<IOutLineFont *>(this));
    objectDestroyed();
}

void FontObject::addRef()
{
    ++m_refs;
}

void FontObject::release()
{
    if (--m_refs == 0)
        delete this;
}

void FontObject::update(const FontData &data)
{
    if (data == m_data)
        return;
    m_data = data;
    emit changed();
}

HResult FontObject::setName(const QString &name)
{
    if (name.isEmpty())
        return kInvalidPropertyValue;
    FontData d = m_data;
    d.name = name;
    update(d);
    return kOk;
}

HResult FontObject::setSize(float points)
{
    if (!std::isfinite(points) || points <= 0)
        return kInvalidPropertyValue;
    FontData d = m_data;
    d.size = points;
    update(d);
    return kOk;
}

HResult FontObject::setBold(bool bold)
{
    return setWeight(bold ? 700 : 400);
}

HResult FontObject::setItalic(bool italic)
{
    FontData d = m_data;
    d.italic = italic;
    update(d);
    return kOk;
}

HResult FontObject::setUnderline(bool underline)
{
    FontData d = m_data;
    d.underline = underline;
    update(d);
    return kOk;
}

HResult FontObject::setStrikethrough(bool strikethrough)
{
    FontData d = m_data;
    d.strikethrough = strikethrough;
    update(d);
    return kOk;
}

HResult FontObject::setWeight(std::int16_t weight)
{
    if (weight < 1 || weight > 1000)
        return kInvalidPropertyValue;
    FontData d = m_data;
    d.weight = weight;
    update(d);
    return kOk;
}

HResult FontObject::setCharset(std::int16_t charset)
{
    FontData d = m_data;
    d.charset = charset;
    update(d);
    return kOk;
}

QFont FontObject::qfont() const
{
    QFont f(m_data.name);
    f.setPointSizeF(m_data.size);
    f.setWeight(QFont::Weight(m_data.weight));
    f.setItalic(m_data.italic);
    f.setUnderline(m_data.underline);
    f.setStrikeOut(m_data.strikethrough);
    return f;
}

} // namespace outline::lib
