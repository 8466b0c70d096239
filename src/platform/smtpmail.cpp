#include "platform/smtpmail.h"

#include "platform/curlapi.h"
#include "platform/mailaddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <chrono>

namespace Smtp {

namespace {

// What the exchange with the server has come to: checked by the library
// about once a second in every stage of the send (also while it waits for
// an answer, and for the answer to QUIT), so that neither Cancel nor the
// time-out waits for a stage's own limit.
struct Exchange {
    const std::atomic<bool> *cancel = nullptr;
    std::chrono::steady_clock::time_point deadline;
    bool timedOut = false;
    QByteArray lastCommand; // the last command sent to the server
    QByteArray refused;     // the first command the server refused
    QByteArray refusal;     // and its answer (the last line of it)
};

int progressCheck(void *data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *x = static_cast<Exchange *>(data);
    if (x->cancel && x->cancel->load())
        return 1;
    if (std::chrono::steady_clock::now() >= x->deadline) {
        x->timedOut = true;
        return 1;
    }
    return 0;
}

// Follows the commands and answers, so that a failure can name what the
// server refused. Only what follows a command is kept, never the data.
int traceExchange(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    const QByteArray text = QByteArray(data, qsizetype(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        // A log-on's lines are never kept.
        x->lastCommand = text.startsWith("AUTH") ? QByteArray("AUTH") : text;
    } else if (type == CURLINFO_HEADER_IN && !text.isEmpty() && x->refused.isEmpty()) {
        const QByteArray reply = text.split('\n').last().trimmed();
        if (reply.size() >= 3 && (reply.at(0) == '4' || reply.at(0) == '5')) {
            x->refused = x->lastCommand.isEmpty() ? QByteArray("CONNECT") : x->lastCommand;
            x->refusal = reply;
        }
    }
    return 0;
}

// The server as a URL host: an IPv6 address in brackets (its zone, as in
// fe80::1%eth0, written %25eth0).
QByteArray urlHost(const QString &host)
{
    if (host.contains(QLatin1Char(':'))) {
        QString h = host;
        h.replace(QLatin1Char('%'), QStringLiteral("%25"));
        return "[" + h.toUtf8() + "]";
    }
    return host.toUtf8();
}

// The address between the angle brackets of a command such as
// "RCPT TO:<a@b>".
QString commandAddress(const QByteArray &command)
{
    const qsizetype open = command.indexOf('<');
    const qsizetype close = command.lastIndexOf('>');
    if (open < 0 || close <= open)
        return QString();
    return QString::fromUtf8(command.mid(open + 1, close - open - 1));
}

// The server's answer as a sentence: "550 5.1.1 No such mailbox" or, when
// it sent no text, its number.
QString serverAnswer(const Exchange &x, long code)
{
    if (!x.refusal.isEmpty())
        return QString::fromUtf8(x.refusal);
    return code ? QString::number(code) : QStringLiteral("no answer");
}

// A header value with non-ASCII text as an RFC 2047 word.
QByteArray headerText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128 && c.unicode() >= 32;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

const QString kCheckServer = QStringLiteral("Check the mail server and port in the E-Mail Server Settings "
                                           "(Server... in Set up mail recipients).");

// What went wrong, as the operator can act on it: which stage, the
// server's own answer where it gave one, and what to do next.
QString failureText(CURLcode rc, bool timedOut, const Server &server, const Exchange &x, long code,
                    const QString &detail, int timeoutSeconds)
{
    const QString where = QStringLiteral("%1 (port %2)").arg(server.host).arg(server.port);
    if (timedOut || rc == CURLE_OPERATION_TIMEDOUT)
        return QStringLiteral("The mail server %1 did not answer within %2 seconds: the plan may not have been sent. "
                              "Try again later, or ask your mail provider whether the server works. ")
                   .arg(where)
                   .arg(timeoutSeconds)
            + kCheckServer;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("The mail server %1 was not found. Check the Internet connection. ").arg(where)
            + kCheckServer;
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("The mail server %1 could not be reached. Check the Internet connection. ").arg(where)
            + kCheckServer;
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("The mail server refused the user name or the password (%1). Check the user name in "
                              "the E-Mail Server Settings; the password is asked for again at the next send.")
            .arg(serverAnswer(x, code));
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("The mail server %1 does not offer STARTTLS. Ask your mail provider for the "
                              "submission server and port that do (usually port 587).")
            .arg(where);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("The certificate of the mail server %1 is not trusted (%2). Check the server's "
                              "name; a server with a certificate of its own must have it installed among the "
                              "system's trusted certificates.")
            .arg(where, detail);
    default:
        break;
    }
    const QByteArray command = x.refused.toUpper();
    if (command.startsWith("RCPT TO"))
        return QStringLiteral("The mail server refused the recipient \"%1\": %2. Correct or remove this address "
                              "in Set up mail recipients; nothing was sent.")
            .arg(commandAddress(x.refused), serverAnswer(x, code));
    if (command.startsWith("MAIL FROM"))
        return QStringLiteral("The mail server refused the sender address \"%1\": %2. Check the sender address "
                              "in the E-Mail Server Settings (Server... in Set up mail recipients).")
            .arg(commandAddress(x.refused), serverAnswer(x, code));
    if (command.startsWith("DATA"))
        return QStringLiteral("The mail server refused the message: %1. Try again later, or ask your mail "
                              "provider.")
            .arg(serverAnswer(x, code));
    if (!x.refused.isEmpty() || code >= 400)
        return QStringLiteral("The mail server %1 refused the message: %2. Ask your mail provider; nothing was sent.")
            .arg(where, serverAnswer(x, code));
    return QStringLiteral("The plan could not be sent through %1: %2. ").arg(where, detail) + kCheckServer;
}

} // namespace

void init()
{
    CurlApi::system();
}

Result send(const Server &server, const Message &message, int timeoutSeconds, const std::atomic<bool> *cancel)
{
    return send(CurlApi::system(), server, message, timeoutSeconds, cancel);
}

Result send(const CurlApi *curl, const Server &server, const Message &message, int timeoutSeconds,
            const std::atomic<bool> *cancel)
{
    Result r;
    // Header injection: no line breaks in what goes into headers.
    auto hasBreak = [](const QString &s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); };
    if (hasBreak(message.subject) || hasBreak(message.from) || std::any_of(message.to.begin(), message.to.end(), hasBreak)) {
        r.error = QStringLiteral("A line break in the sender, a recipient or the subject");
        return r;
    }
    if (message.to.isEmpty()) {
        r.error = QStringLiteral("No recipient");
        return r;
    }
    const std::optional<MailAddress> sender = MailAddress::parse(message.from);
    if (!sender) {
        r.error = QStringLiteral("Not a valid sender address: \"%1\"").arg(message.from);
        return r;
    }
    QList<MailAddress> recipients;
    for (const QString &t : message.to) {
        const std::optional<MailAddress> a = MailAddress::parse(t);
        if (!a) {
            r.error = QStringLiteral("Not a valid recipient address: \"%1\"").arg(t);
            return r;
        }
        recipients << *a;
    }
    if (!server.user.isEmpty() && server.security != Security::StartTls) {
        r.error = QStringLiteral("A log-on needs STARTTLS: the password would travel in the clear");
        return r;
    }
    CURL *handle = curl ? curl->easy_init() : nullptr;
    if (!handle) {
        r.error = QStringLiteral("The mail library could not start");
        return r;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + urlHost(server.host) + ":" + QByteArray::number(server.port);
    curl->easy_setopt(handle, CURLOPT_URL, url.constData());
    curl->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    // Every stage ends within the time-out: the whole exchange, each wait
    // for an answer (the library's own limit for those is two minutes),
    // and the QUIT after a failure, which the check below also ends.
    Exchange exchange;
    exchange.cancel = cancel;
    exchange.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    curl->easy_setopt(handle, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl->easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeoutSeconds));
    curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(std::min(20, timeoutSeconds)));
    curl->easy_setopt(handle, CURLOPT_USE_SSL,
                     server.security == Security::StartTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progressCheck);
    curl->easy_setopt(handle, CURLOPT_XFERINFODATA, &exchange);
    curl->easy_setopt(handle, CURLOPT_DEBUGFUNCTION, traceExchange);
    curl->easy_setopt(handle, CURLOPT_DEBUGDATA, &exchange);
    curl->easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    // The connection ends with this send, within its time-out, not later
    // when the handle is released.
    curl->easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    if (!server.user.isEmpty()) {
        curl->easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl->easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = sender->envelope();
    curl->easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_slist *rcpt = nullptr;
    QByteArray toHeader = "To: ";
    for (int i = 0; i < recipients.size(); ++i) {
        rcpt = curl->slist_append(rcpt, recipients.at(i).envelope().constData());
        toHeader += (i ? ", " : "") + recipients.at(i).header();
    }
    curl->easy_setopt(handle, CURLOPT_MAIL_RCPT, rcpt);

    curl_slist *headers = nullptr;
    // The local time with its offset from UTC ("+0100"), English names.
    const QByteArray date = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    const QString domain = sender->address.section(QLatin1Char('@'), -1);
    const QByteArray messageId = "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@"
                                 + QUrl::toAce(domain) + ">";
    const QByteArray fromHeader = "From: " + sender->header();
    const QByteArray subject = "Subject: " + headerText(message.subject);
    for (const QByteArray *h :
         std::initializer_list<const QByteArray *>{&date, &messageId, &fromHeader, &toHeader, &subject})
        headers = curl->slist_append(headers, h->constData());
    curl->easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    curl_mime *mime = curl->mime_init(handle);
    curl_mimepart *part = curl->mime_addpart(mime);
    const QByteArray body = message.body.toUtf8();
    curl->mime_data(part, body.constData(), size_t(body.size()));
    curl->mime_type(part, "text/plain; charset=UTF-8");
    const QByteArray path = message.attachmentPath.toLocal8Bit();
    const QByteArray name = message.attachmentName.toUtf8();
    const QByteArray type = message.attachmentType.toUtf8();
    if (!message.attachmentPath.isEmpty()) {
        part = curl->mime_addpart(mime);
        curl->mime_filedata(part, path.constData());
        curl->mime_filename(part, name.isEmpty() ? nullptr : name.constData());
        curl->mime_type(part, type.isEmpty() ? "application/octet-stream" : type.constData());
        curl->mime_encoder(part, "base64");
    }
    curl->easy_setopt(handle, CURLOPT_MIMEPOST, mime);

    const CURLcode rc = curl->easy_perform(handle);
    if (rc == CURLE_OK) {
        r.ok = true;
    } else if (rc == CURLE_ABORTED_BY_CALLBACK && !exchange.timedOut) {
        r.cancelled = true;
        r.error = QStringLiteral("Sending cancelled");
    } else {
        long code = 0;
        curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        r.loginRefused = rc == CURLE_LOGIN_DENIED;
        const QString detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl->easy_strerror(rc));
        r.error = failureText(rc, exchange.timedOut, server, exchange, code, detail, timeoutSeconds);
    }
    curl->mime_free(mime);
    curl->slist_free_all(headers);
    curl->slist_free_all(rcpt);
    curl->easy_cleanup(handle);
    return r;
}

} // namespace Smtp
