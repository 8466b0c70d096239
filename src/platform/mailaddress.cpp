#include "platform/mailaddress.h"

#include <QRegularExpression>

namespace {

bool validLocalPart(const QString &local)
{
    static const QRegularExpression atom(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
    return local.size() <= 64 && atom.match(local).hasMatch();
}

bool validAddress(const QString &address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return at > 0 && validLocalPart(address.left(at)) && MailAddress::validHostName(address.mid(at + 1));
}

} // namespace

bool MailAddress::validHostName(const QString &host)
{
    static const QRegularExpression labels(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && labels.match(host).hasMatch();
}

std::optional<MailAddress> MailAddress::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
    MailAddress m;
    if (t.endsWith(QLatin1Char('>'))) {
        const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
        if (open < 0)
            return std::nullopt;
        m.address = t.mid(open + 1, t.size() - open - 2).trimmed();
        QString name = t.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        if (name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')) || name.contains(QLatin1Char('"'))
            || name.contains(QLatin1Char('\\')))
            return std::nullopt;
        m.name = name.trimmed();
    } else {
        m.address = t;
    }
    if (!validAddress(m.address))
        return std::nullopt;
    return m;
}

QByteArray MailAddress::envelope() const
{
    return "<" + address.toLatin1() + ">";
}

QByteArray MailAddress::header() const
{
    if (name.isEmpty())
        return envelope();
    bool ascii = true;
    bool plain = true;
    for (QChar c : name) {
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char(' '));
    }
    QByteArray shown;
    if (!ascii)
        shown = "=?UTF-8?B?" + name.toUtf8().toBase64() + "?=";
    else if (plain)
        shown = name.toLatin1();
    else
        shown = "\"" + name.toLatin1() + "\"";
    return shown + " " + envelope();
}
