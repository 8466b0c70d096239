#pragma once
// Result codes and the typed value ("variant") that cross between the
// Outline control and its host: property values, the control's Offset and
// the entries of a property bag. Header only, so both sides convert values
// by the same rules.
#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <variant>

namespace outline {

// Result codes, COM style: negative means failure.
using HResult = std::int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNotImplemented = HResult(0x80004001u);
inline constexpr HResult kNoInterface = HResult(0x80004002u);
inline constexpr HResult kPointer = HResult(0x80004003u);
inline constexpr HResult kFail = HResult(0x80004005u);
inline constexpr HResult kInvalidArg = HResult(0x80070057u);
inline constexpr HResult kNoAggregation = HResult(0x80040110u);
inline constexpr HResult kClassNotAvailable = HResult(0x80040111u);
inline constexpr HResult kRegistrationFailed = HResult(0x80040201u);
// Run-time errors of the control's properties: 6 overflow, 13 type
// mismatch, 380 invalid property value.
inline constexpr HResult kOverflow = HResult(0x800A0006u);
inline constexpr HResult kTypeMismatch = HResult(0x800A000Du);
inline constexpr HResult kInvalidPropertyValue = HResult(0x800A017Cu);

inline constexpr bool succeeded(HResult hr) { return hr >= 0; }
inline constexpr bool failed(HResult hr) { return hr < 0; }

// An OLE colour: 0x00BBGGRR, or a system colour 0x800000nn.
using OleColor = std::uint32_t;

// A font as a value: what a property bag stores of a font object.
struct FontData
{
    QString name;
    float size = 0;
    std::int16_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::int16_t charset = 0;

    bool bold() const { return weight >= 600; }
    friend bool operator==(const FontData &, const FontData &) = default;
};

// A font in a Variant: its data, plus the identity of the font object it was
// taken from (null when it came out of stored data). Two font values are the
// same font only when they come from the same object.
struct FontValue
{
    FontData data;
    const void *identity = nullptr;
};

class Variant
{
public:
    enum class Type { Empty, Boolean, Int16, Int32, Single, Double, Text, Font };

    Variant() = default;
    static Variant boolean(bool v) { Variant r; r.m_v = v; return r; }
    static Variant int16(std::int16_t v) { Variant r; r.m_v = v; return r; }
    static Variant int32(std::int32_t v) { Variant r; r.m_v = v; return r; }
    static Variant single(float v) { Variant r; r.m_v = v; return r; }
    static Variant dbl(double v) { Variant r; r.m_v = v; return r; }
    static Variant text(const QString &v) { Variant r; r.m_v = v; return r; }
    static Variant font(const FontData &data, const void *identity = nullptr)
    {
        Variant r;
        r.m_v = FontValue{data, identity};
        return r;
    }

    Type type() const { return Type(m_v.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNumeric() const
    {
        const Type t = type();
        return t == Type::Boolean || t == Type::Int16 || t == Type::Int32
            || t == Type::Single || t == Type::Double;
    }

    // Raw access; only valid for the matching type().
    bool asBoolean() const { return std::get<bool>(m_v); }
    std::int16_t asInt16() const { return std::get<std::int16_t>(m_v); }
    std::int32_t asInt32() const { return std::get<std::int32_t>(m_v); }
    float asSingle() const { return std::get<float>(m_v); }
    double asDouble() const { return std::get<double>(m_v); }
    const QString &asText() const { return std::get<QString>(m_v); }
    const FontValue &asFont() const { return std::get<FontValue>(m_v); }

    // Conversions as the control's properties take values. Each returns kOk
    // or the error the property assignment raises.

    // Number: Empty is 0, True is -1, text must be a number (full stop as the
    // decimal separator, blanks around it allowed).
    HResult toDouble(double *out) const
    {
        switch (type()) {
        case Type::Empty: *out = 0; return kOk;
        case Type::Boolean: *out = asBoolean() ? -1 : 0; return kOk;
        case Type::Int16: *out = asInt16(); return kOk;
        case Type::Int32: *out = asInt32(); return kOk;
        case Type::Single: *out = asSingle(); return kOk;
        case Type::Double: *out = asDouble(); return kOk;
        case Type::Text: {
            bool ok = false;
            const double v = asText().trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return kTypeMismatch;
            *out = v;
            return kOk;
        }
        case Type::Font: return kTypeMismatch;
        }
        return kTypeMismatch;
    }

    HResult toSingle(float *out) const
    {
        double v;
        const HResult hr = toDouble(&v);
        if (failed(hr))
            return hr;
        if (std::fabs(v) > double(FLT_MAX))
            return kOverflow;
        *out = float(v);
        return kOk;
    }

    // Whole numbers round halves to even.
    HResult toInt16(std::int16_t *out) const
    {
        double v;
        const HResult hr = toDouble(&v);
        if (failed(hr))
            return hr;
        v = roundHalfEven(v);
        if (v < -32768.0 || v > 32767.0)
            return kOverflow;
        *out = std::int16_t(v);
        return kOk;
    }

    HResult toInt32(std::int32_t *out) const
    {
        double v;
        const HResult hr = toDouble(&v);
        if (failed(hr))
            return hr;
        v = roundHalfEven(v);
        if (v < -2147483648.0 || v > 2147483647.0)
            return kOverflow;
        *out = std::int32_t(v);
        return kOk;
    }

    // Boolean: a number is True unless 0; text "True" or "False" (any case)
    // or a number.
    HResult toBoolean(bool *out) const
    {
        if (type() == Type::Text) {
            const QString t = asText().trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                *out = true;
                return kOk;
            }
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                *out = false;
                return kOk;
            }
        }
        double v;
        const HResult hr = toDouble(&v);
        if (failed(hr))
            return hr;
        *out = v != 0;
        return kOk;
    }

    // Text: a font gives its name.
    HResult toText(QString *out) const
    {
        switch (type()) {
        case Type::Empty: *out = QString(); break;
        case Type::Boolean: *out = asBoolean() ? QStringLiteral("True") : QStringLiteral("False"); break;
        case Type::Int16: *out = QString::number(asInt16()); break;
        case Type::Int32: *out = QString::number(asInt32()); break;
        case Type::Single: *out = QString::number(double(asSingle()), 'g', 7); break;
        case Type::Double: *out = QString::number(asDouble(), 'g', 15); break;
        case Type::Text: *out = asText(); break;
        case Type::Font: *out = asFont().data.name; break;
        }
        return kOk;
    }

    static double roundHalfEven(double v)
    {
        const double r = std::round(v);
        if (std::fabs(v - std::trunc(v)) == 0.5)
            return 2.0 * std::round(v / 2.0);
        return r;
    }

private:
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, float, double, QString, FontValue> m_v;
};

} // namespace outline
