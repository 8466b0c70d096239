#pragma once
// The property bag a window keeps for each OutLine control it hosts: a list
// of named, typed values, filled when the window's design is saved and
// handed back when the window loads.
#include "outline/outlineinterfaces.h"

#include <QList>
#include <QString>

class OutlinePropertyBag final : public outline::IPropertyBag
{
public:
    struct Entry
    {
        QString key;
        outline::Variant value;
    };

    OutlinePropertyBag() = default;
    OutlinePropertyBag(const OutlinePropertyBag &) = default;
    OutlinePropertyBag &operator=(const OutlinePropertyBag &) = default;
    ~OutlinePropertyBag() = default;

    // Adds an entry as stored data holds it.
    void append(const QString &key, const outline::Variant &value);
    const QList<Entry> &entries() const { return m_entries; }
    // Entries under `key`, case ignored.
    int count(const QString &key) const;
    bool contains(const QString &key) const { return count(key) > 0; }
    // The first entry under `key`, or Empty.
    outline::Variant value(const QString &key) const;

    // Stored writes are compared with their default as the window's design
    // store does: a text never equals a number, numbers compare by value
    // (True is -1), and a font equals only the same font object.
    static bool sameValue(const outline::Variant &a, const outline::Variant &b);

    outline::HResult readProperty(const QString &key, const outline::Variant &defaultValue,
                                  outline::Variant *value) override;
    outline::HResult writeProperty(const QString &key, const outline::Variant &value,
                                   const outline::Variant &defaultValue) override;

private:
    QList<Entry> m_entries;
};
