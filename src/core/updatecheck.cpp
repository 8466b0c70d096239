#include "core/updatecheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace UpdateCheck {

QString ownVersion()
{
    return QStringLiteral("%1.%2.%3").arg(CANTIVA_VERSION_MAJOR).arg(CANTIVA_VERSION_MINOR).arg(CANTIVA_VERSION_PATCH);
}

Outcome evaluate(const QString &replyText, bool upgradeSilenced, bool updateSilenced)
{
    Outcome o;
    QString reply = replyText;
    while (reply.endsWith(QLatin1Char('\n')) || reply.endsWith(QLatin1Char('\r')))
        reply.chop(1);
    if (reply.size() > 8)
        return o;
    if (reply.isEmpty()) {
        o.kind = Outcome::NoConnection;
        o.reminder = QStringLiteral("No Connection");
        return o;
    }
    static const QRegularExpression versionText(QStringLiteral("^[0-9]\\.[0-9]\\.[0-9]{1,3}$"));
    if (!versionText.match(reply).hasMatch())
        return o;
    o.result = true;

    const int major = reply.at(0).digitValue();
    if (major != CANTIVA_VERSION_MAJOR && !upgradeSilenced) {
        o.kind = Outcome::Upgrade;
        o.reminder = QStringLiteral("Upgrade");
        o.info = QStringLiteral("A Cantiva upgrade to version ") + reply.at(0)
               + QStringLiteral(" is now available.\r\nFor full details visit the Vornhold web site.\r\n\r\n"
                                "You may connect from the Help Menu.");
        o.caption = QStringLiteral("--- Cantiva Upgrade Notification ---");
        o.remindCaption = QStringLiteral("Don't remind me again about upgrades");
        return o;
    }
    if (reply == ownVersion())
        return o;
    const int minor = reply.at(2).digitValue();
    const int revision = reply.mid(4).toInt();
    if (minor <= CANTIVA_VERSION_MINOR && revision <= CANTIVA_VERSION_PATCH)
        return o;
    if (updateSilenced)
        return o;
    o.kind = Outcome::Update;
    o.reminder = QStringLiteral("Update");
    o.info = QStringLiteral("An updated version ") + reply
           + QStringLiteral(" is now available, and can be downloaded from 'Cantiva User Group' - Files folder."
                            "\r\n\r\nYou may connect from the Help Menu.");
    o.caption = QStringLiteral("--- Cantiva Update Notification ---");
    o.remindCaption = QStringLiteral("Don't remind me again about updates");
    return o;
}

} // namespace UpdateCheck

UpdateRequest::UpdateRequest(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(UpdateCheck::kTimeoutSeconds * 1000);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

UpdateRequest::~UpdateRequest()
{
    cancel();
}

void UpdateRequest::cancel()
{
    m_timeout->stop();
    if (QNetworkReply *r = m_reply) {
        m_reply = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void UpdateRequest::start(const QUrl &url)
{
    cancel();
    m_body.clear();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asking for the plain body keeps the network layer from expanding a
    // compressed one, which could grow without end.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(UpdateCheck::kMostBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateRequest::readSome);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateRequest::done);
    m_timeout->start();
}

bool UpdateRequest::answeredOk(QNetworkReply *r)
{
    return r->error() == QNetworkReply::NoError
        && r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

void UpdateRequest::readSome()
{
    QNetworkReply *r = m_reply;
    if (!r)
        return;
    m_body += r->read(UpdateCheck::kMostBytes + 1 - m_body.size());
    if (m_body.size() <= UpdateCheck::kMostBytes)
        return;
    // Longer than any version text: the request ends here.
    finish(answeredOk(r) ? QString::fromUtf8(m_body) : QString());
}

void UpdateRequest::done()
{
    QNetworkReply *r = m_reply;
    if (!r)
        return;
    if (!answeredOk(r)) {
        finish(QString());
        return;
    }
    m_body += r->read(UpdateCheck::kMostBytes + 1 - m_body.size());
    finish(QString::fromUtf8(m_body));
}

void UpdateRequest::finish(const QString &body)
{
    cancel();
    m_body.clear();
    emit finished(body);
}
