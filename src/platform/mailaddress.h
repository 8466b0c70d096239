#pragma once
// E-mail addresses as the operator writes them: "address" or
// "Name <address>". The address is checked for the form local@domain that
// a mail server takes (letters, digits and the usual signs before the @;
// labels of letters, digits and hyphens after it), so that a mistyped
// sender or recipient is refused before anything is sent.
#include <QByteArray>
#include <QString>

#include <optional>

struct MailAddress
{
    QString name;    // the display name; empty when none was given
    QString address; // local@domain

    // The address as the envelope gives it: <local@domain>.
    QByteArray envelope() const;
    // The address as a header shows it: the name (quoted or encoded when
    // it needs it) and <local@domain>, or <local@domain> alone.
    QByteArray header() const;

    // Nothing when the text is not one address in either form.
    static std::optional<MailAddress> parse(const QString &text);

    // A host name of labels (letters, digits and inner hyphens) joined by
    // dots, at most 253 characters: the domain of an address, or a server.
    static bool validHostName(const QString &host);
};
