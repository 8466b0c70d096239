#include "platform/numbertext.h"

#include <cmath>
#include <limits>

namespace NumberText {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Length of the number at the start of `text` from `pos` (sign, digits,
// fraction, exponent); 0 when there is no digit.
qsizetype numberLength(const QString &text, qsizetype pos)
{
    const qsizetype start = pos;
    const qsizetype n = text.size();
    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        ++pos;
    bool digits = false;
    while (pos < n && isDigit(text[pos])) {
        ++pos;
        digits = true;
    }
    if (pos < n && text[pos] == QLatin1Char('.')) {
        qsizetype p = pos + 1;
        bool fraction = false;
        while (p < n && isDigit(text[p])) {
            ++p;
            fraction = true;
        }
        if (digits || fraction) {
            pos = p;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (pos < n && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        qsizetype p = pos + 1;
        if (p < n && (text[p] == QLatin1Char('+') || text[p] == QLatin1Char('-')))
            ++p;
        if (p < n && isDigit(text[p])) {
            while (p < n && isDigit(text[p]))
                ++p;
            pos = p;
        }
    }
    return pos - start;
}

qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    return pos;
}

} // namespace

double leadingNumber(const QString &text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype len = numberLength(text, start);
    if (len == 0)
        return 0.0;
    bool ok = false;
    const double value = QStringView(text).mid(start, len).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<qint32> toWholeNumber(const QString &text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype len = numberLength(text, start);
    if (len == 0 || skipBlanks(text, start + len) != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = QStringView(text).mid(start, len).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

std::optional<bool> toBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const qsizetype len = numberLength(t, 0);
    if (len == 0 || len != t.size())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value != 0.0;
}

int leadingWholeNumber(const QString &text, int fallback)
{
    const double v = roundHalfEven(leadingNumber(text));
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        return fallback;
    return int(v);
}

QString plainText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace NumberText
