#pragma once
// Sending one e-mail by SMTP submission through libcurl: STARTTLS when the
// server offers it (required when a user logs on, so the password never
// travels in the clear), the note as the body and one file attached.
// Success means the server accepted the message; otherwise the error holds
// the server's answer or the network failure.
#include <QString>
#include <QStringList>

namespace Smtp {

struct Server {
    QString host;
    int port = 587;
    QString user;       // empty: no logon
    QString password;   // kept by the caller for the session only
};

struct Message {
    QString from;
    QStringList to;
    QString subject;
    QString body;
    QString attachmentPath;   // empty: none
    QString attachmentName;   // the name the recipient sees
    QString attachmentType;   // a MIME type
};

struct Result {
    bool ok = false;
    QString error;
};

Result send(const Server &server, const Message &message, int timeoutSeconds = 60);

} // namespace Smtp
