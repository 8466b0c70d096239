#pragma once
// Sending one e-mail by SMTP submission through libcurl: STARTTLS or a
// plain connection as the server's settings say (a log-on only over
// STARTTLS, so the password never travels in the clear), the note as the
// body and one file attached. Success means the server accepted the
// message; otherwise the error says, for the operator, what failed (the
// recipient or sender the server refused, with its answer; no answer in
// time; no connection) and what to do. The whole exchange, every wait for
// an answer included, ends within the time-out. send() may run on a
// thread of its own and be cancelled from another.
#include <QString>
#include <QStringList>

#include <atomic>

struct CurlApi;

namespace Smtp {

enum class Security { StartTls, None };

struct Server {
    QString host;       // a name or an IPv4 or IPv6 address
    int port = 587;
    Security security = Security::StartTls;
    QString user;       // empty: no logon
    QString password;   // kept by the caller for the session only
};

struct Message {
    QString from;       // "address" or "Name <address>"
    QStringList to;     // the same forms
    QString subject;
    QString body;
    QString attachmentPath;   // empty: none
    QString attachmentName;   // the name the recipient sees
    QString attachmentType;   // a MIME type
};

struct Result {
    bool ok = false;
    bool cancelled = false;
    bool loginRefused = false; // the server refused the user name or password
    QString error;
};

// Loads and starts the mail library (CurlApi::system); call it on the
// program's main thread before the first send.
void init();

// Sends the message. A set `cancel` ends the exchange with the server
// within about a second (Result::cancelled).
Result send(const Server &server, const Message &message, int timeoutSeconds = 60,
            const std::atomic<bool> *cancel = nullptr);
// The same through the functions of `curl`, a library loaded and started;
// null: the library could not be loaded, and the message is not sent.
Result send(const CurlApi *curl, const Server &server, const Message &message, int timeoutSeconds = 60,
            const std::atomic<bool> *cancel = nullptr);

} // namespace Smtp
