#pragma once
// A font object shared by reference: labels that hold the same object follow
// every change made through it.
#include "outline/outlineinterfaces.h"

#include <QFont>
#include <QObject>

namespace outline::lib {

class FontObject final : public QObject, public IOutLineFont
{
    Q_OBJECT
public:
    // A new object with one reference, owned by the caller.
    static FontObject *create(const FontData &data);
    // The object behind `font` when it is one of ours, else null.
    static FontObject *fromInterface(IOutLineFont *font);

    void addRef() override;
    void release() override;

    QString name() const override { return m_data.name; }
    HResult setName(const QString &name) override;
    float size() const override { return m_data.size; }
    HResult setSize(float points) override;
    bool bold() const override { return m_data.bold(); }
    HResult setBold(bool bold) override;
    bool italic() const override { return m_data.italic; }
    HResult setItalic(bool italic) override;
    bool underline() const override { return m_data.underline; }
    HResult setUnderline(bool underline) override;
    bool strikethrough() const override { return m_data.strikethrough; }
    HResult setStrikethrough(bool strikethrough) override;
    std::int16_t weight() const override { return m_data.weight; }
    HResult setWeight(std::int16_t weight) override;
    std::int16_t charset() const override { return m_data.charset; }
    HResult setCharset(std::int16_t charset) override;
    FontData data() const override { return m_data; }

    // The font to draw and measure with.
    QFont qfont() const;

signals:
    void changed();

private:
    explicit FontObject(const FontData &data);
    ~FontObject() override;
    void update(const FontData &data);

    FontData m_data;
    int m_refs = 1;
};

// One counted reference to a FontObject, for the library's own holders.
class FontHolder
{
public:
    FontHolder() = default;
    explicit FontHolder(FontObject *f) : m_f(f) { if (m_f) m_f->addRef(); }
    static FontHolder adopt(FontObject *f) { FontHolder h; h.m_f = f; return h; }
    FontHolder(const FontHolder &o) : m_f(o.m_f) { if (m_f) m_f->addRef(); }
    FontHolder &operator=(FontHolder o) noexcept { std::swap(m_f, o.m_f); return *this; }
    ~FontHolder() { if (m_f) m_f->release(); }
    FontObject *get() const { return m_f; }
    FontObject *operator->() const { return m_f; }

private:
    FontObject *m_f = nullptr;
};

} // namespace outline::lib
