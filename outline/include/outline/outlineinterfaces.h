#pragma once
// The interfaces between the Outline control library and its hosts. Pure
// abstract classes: the library implements IOutLine, IOutLineObject,
// IOutLineFont and IOutLineClassFactory; a host implements IOutLineEvents,
// IOutLineSite and IPropertyBag. Both sides share Qt, so a QWidget pointer
// crosses as it is.
#include "outline/outlineids.h"
#include "outline/outlinevariant.h"

#include <utility>

class QRegion;
class QWidget;

namespace outline {

// Every object the library hands out answers for the interfaces it offers.
class IOutLineUnknown
{
public:
    // Puts the interface `iid` of this object in `*object`, or null and
    // kNoInterface.
    virtual HResult queryInterface(const Guid &iid, void **object) = 0;

protected:
    ~IOutLineUnknown() = default;
};

// A font object, shared by reference: every label that holds it follows a
// change of its name, size, weight or style at once. Counted: whoever keeps
// a pointer holds a reference (see FontRef).
class IOutLineFont
{
public:
    virtual void addRef() = 0;
    virtual void release() = 0;

    virtual QString name() const = 0;
    virtual HResult setName(const QString &name) = 0;
    // Points; a size of 0 or less is refused.
    virtual float size() const = 0;
    virtual HResult setSize(float points) = 0;
    virtual bool bold() const = 0;
    virtual HResult setBold(bool bold) = 0;
    virtual bool italic() const = 0;
    virtual HResult setItalic(bool italic) = 0;
    virtual bool underline() const = 0;
    virtual HResult setUnderline(bool underline) = 0;
    virtual bool strikethrough() const = 0;
    virtual HResult setStrikethrough(bool strikethrough) = 0;
    // 100 to 900; bold sets 700, not bold 400.
    virtual std::int16_t weight() const = 0;
    virtual HResult setWeight(std::int16_t weight) = 0;
    virtual std::int16_t charset() const = 0;
    virtual HResult setCharset(std::int16_t charset) = 0;
    // The whole font as a value.
    virtual FontData data() const = 0;

protected:
    ~IOutLineFont() = default;
};

// Holds one reference to a font object.
class FontRef
{
public:
    FontRef() = default;
    // Takes over a reference the caller already holds (as IOutLine::getFont
    // hands one out).
    static FontRef adopt(IOutLineFont *font) { FontRef r; r.m_font = font; return r; }
    explicit FontRef(IOutLineFont *font) : m_font(font) { if (m_font) m_font->addRef(); }
    FontRef(const FontRef &o) : m_font(o.m_font) { if (m_font) m_font->addRef(); }
    FontRef(FontRef &&o) noexcept : m_font(std::exchange(o.m_font, nullptr)) {}
    FontRef &operator=(FontRef o) noexcept { std::swap(m_font, o.m_font); return *this; }
    ~FontRef() { if (m_font) m_font->release(); }

    IOutLineFont *get() const { return m_font; }
    IOutLineFont *operator->() const { return m_font; }
    explicit operator bool() const { return m_font != nullptr; }

private:
    IOutLineFont *m_font = nullptr;
};

// The control's default interface: its 22 members in their fixed order.
// Widths, heights and Offset are twips.
class IOutLine : public IOutLineUnknown
{
public:
    virtual HResult getForeColor(OleColor *value) = 0;
    virtual HResult getBackColor(OleColor *value) = 0;
    virtual HResult setForeColor(OleColor value) = 0;
    virtual HResult setBackColor(OleColor value) = 0;
    virtual HResult getCaption(QString *value) = 0;
    virtual HResult getAutoSize(bool *value) = 0;
    virtual HResult getOutLine(bool *value) = 0;
    virtual HResult getShadow(bool *value) = 0;
    // Label 0's width + 30, rounded to a whole number.
    virtual HResult getWidth(std::int32_t *value) = 0;
    // The control's font object, with a reference for the caller. Reading it
    // makes the five labels share it and narrows the control by 30 twips.
    virtual HResult getFont(IOutLineFont **value) = 0;
    virtual HResult getHeight(std::int32_t *value) = 0;
    // 0 left, 1 right, 2 centred.
    virtual HResult getAlignment(std::int16_t *value) = 0;
    virtual HResult setCaption(const QString &value) = 0;
    virtual HResult setAlignment(std::int16_t value) = 0;
    virtual HResult setAutoSize(bool value) = 0;
    virtual HResult getOffset(Variant *value) = 0;
    virtual HResult setOffset(const Variant &value) = 0;
    virtual HResult setOutLine(bool value) = 0;
    virtual HResult setShadow(bool value) = 0;
    virtual HResult setWidth(std::int32_t value) = 0;
    virtual HResult setHeight(std::int32_t value) = 0;
    // Holds `value` by reference (the caller keeps its own reference).
    virtual HResult setFont(IOutLineFont *value) = 0;

protected:
    ~IOutLine() = default;
};

// The control's events, raised synchronously on the host's thread. Every
// argument is passed by reference. The control raises Change and MouseDown.
class IOutLineEvents
{
public:
    virtual void click() = 0;
    virtual void change() = 0;
    virtual void dblClick() = 0;
    virtual void keyDown(std::int16_t &keyCode, std::int16_t &shift) = 0;
    virtual void keyPress(std::int16_t &keyAscii) = 0;
    virtual void keyUp(std::int16_t &keyCode, std::int16_t &shift) = 0;
    // Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y
    // in twips from the pressed label's (or the control's) top left.
    virtual void mouseDown(std::int16_t &button, std::int16_t &shift, float &x, float &y) = 0;
    virtual void mouseMove(std::int16_t &button, std::int16_t &shift, float &x, float &y) = 0;
    virtual void mouseUp(std::int16_t &button, std::int16_t &shift, float &x, float &y) = 0;

protected:
    ~IOutLineEvents() = default;
};

// The host's side of a placed control: told of each property change by name,
// and of the control's end.
class IOutLineSite
{
public:
    virtual void propertyChanged(const QString &name) = 0;
    // The control is being destroyed (with its widget): from now on none of
    // its interfaces may be used.
    virtual void controlDestroyed() = 0;

protected:
    ~IOutLineSite() = default;
};

// Named, typed values kept with the host window's design.
class IPropertyBag
{
public:
    // The stored value of `key` (case ignored), or `defaultValue` when the
    // key is absent.
    virtual HResult readProperty(const QString &key, const Variant &defaultValue, Variant *value) = 0;
    // Stores `value` under `key` unless it equals `defaultValue`. Writing a
    // key again adds another entry.
    virtual HResult writeProperty(const QString &key, const Variant &value, const Variant &defaultValue) = 0;

protected:
    ~IPropertyBag() = default;
};

// How a host embeds a control: its widget, its size, its events, its
// persistence. The control lives as long as its widget; deleting the widget
// (or its parent) frees the control with its labels.
class IOutLineObject : public IOutLineUnknown
{
public:
    virtual QWidget *widget() = 0;
    // The host's sizing of the control, in twips. A change runs the layout.
    virtual HResult setExtent(float widthTwips, float heightTwips) = 0;
    virtual HResult getExtent(float *widthTwips, float *heightTwips) = 0;
    virtual HResult setSite(IOutLineSite *site) = 0;
    // Connects `sink` to the event interface `eventsIid` (kOutLineEventsId);
    // null disconnects.
    virtual HResult advise(const Guid &eventsIid, IOutLineEvents *sink) = 0;
    // A control placed for the first time.
    virtual HResult initProperties() = 0;
    // A control loaded with its host window's design.
    virtual HResult readProperties(IPropertyBag *bag) = 0;
    // Saving the host window's design.
    virtual HResult writeProperties(IPropertyBag *bag) = 0;

protected:
    ~IOutLineObject() = default;
};

// What a control's text covers, for a host that repaints only what a
// change of the text touches. Every control object offers it.
class IOutLineTextArea : public IOutLineUnknown
{
public:
    // The pixels of the control's widget its text paints on as it stands:
    // the lines of every label shown, each as far as its letters reach,
    // within the label's box. Empty when it paints no text.
    virtual HResult getTextArea(QRegion *area) = 0;

protected:
    ~IOutLineTextArea() = default;
};

class IOutLineClassFactory : public IOutLineUnknown
{
public:
    virtual void addRef() = 0;
    virtual void release() = 0;
    // Creates a control as a child of `parent` and hands out its interface
    // `iid` (kOutLineInterfaceId or kOutLineObjectId).
    virtual HResult createInstance(QWidget *parent, const Guid &iid, void **object) = 0;
    // Keeps the library loaded while locked.
    virtual HResult lockServer(bool lock) = 0;

protected:
    ~IOutLineClassFactory() = default;
};

// The library's entry points, looked up by name.
extern "C" {
using RegisterServerFn = HResult (*)();
using UnregisterServerFn = HResult (*)();
using GetClassObjectFn = HResult (*)(const Guid *classId, const Guid *iid, void **object);
using CanUnloadNowFn = HResult (*)();
}
inline constexpr const char *kRegisterServerSymbol = "DllRegisterServer";
inline constexpr const char *kUnregisterServerSymbol = "DllUnregisterServer";
inline constexpr const char *kGetClassObjectSymbol = "DllGetClassObject";
inline constexpr const char *kCanUnloadNowSymbol = "DllCanUnloadNow";

} // namespace outline
