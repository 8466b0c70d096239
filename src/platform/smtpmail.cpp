#include "platform/smtpmail.h"

#include "platform/curlapi.h"
#include "platform/mailaddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace Smtp {

namespace {

int cancelCheck(void *cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *flag = static_cast<const std::atomic<bool> *>(cancel);
    return flag && flag->load() ? 1 : 0;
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
    const QByteArray url = "smtp://" + server.host.toUtf8() + ":" + QByteArray::number(server.port);
    curl->easy_setopt(handle, CURLOPT_URL, url.constData());
    curl->easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl->easy_setopt(handle, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 20L);
    curl->easy_setopt(handle, CURLOPT_USE_SSL,
                     server.security == Security::StartTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    if (cancel) {
        curl->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, cancelCheck);
        curl->easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(cancel));
    }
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
    const QByteArray date = "Date: " + QLocale::c().toString(QDateTime::currentDateTime(),
                                                              QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1()
                            + " " + QDateTime::currentDateTime().toString(QStringLiteral("t")).toLatin1();
    const QByteArray fromHeader = "From: " + sender->header();
    const QByteArray subject = "Subject: " + headerText(message.subject);
    for (const QByteArray *h : std::initializer_list<const QByteArray *>{&date, &fromHeader, &toHeader, &subject})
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
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        r.cancelled = true;
        r.error = QStringLiteral("Sending cancelled");
    } else {
        long code = 0;
        curl->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        r.loginRefused = rc == CURLE_LOGIN_DENIED;
        r.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl->easy_strerror(rc));
        if (code)
            r.error += QStringLiteral(" (server answer %1)").arg(code);
    }
    curl->mime_free(mime);
    curl->slist_free_all(headers);
    curl->slist_free_all(rcpt);
    curl->easy_cleanup(handle);
    return r;
}

} // namespace Smtp
