#pragma once
// The mail server the plan is sent through, kept in the `Email` settings
// section: server, port, security (STARTTLS or none), user name and sender
// address. The password is never part of them: it is asked for when mail
// is sent and held for the session only.
#include "platform/smtpmail.h"

#include <QString>

struct MailSettings
{
    // The settings section of the mail server and of the mail window's
    // recipients and format.
    static inline const QString kSection = QStringLiteral("Email");

    QString server;
    QString port = QStringLiteral("587");
    Smtp::Security security = Smtp::Security::StartTls;
    QString user;
    QString sender;

    static MailSettings read();
    void save() const;

    // Nothing has been set up yet (the first send asks for it all).
    bool empty() const { return server.trimmed().isEmpty() && sender.trimmed().isEmpty(); }
    // Why the settings cannot be used to send, or an empty text.
    QString problem() const;
    // The server to connect to (the password left for the caller).
    Smtp::Server smtpServer() const;
};
