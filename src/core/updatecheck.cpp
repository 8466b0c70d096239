#include "core/updatecheck.h"

#include "platform/httpget.h"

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
    , m_get(new HttpGet(this))
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(UpdateCheck::kTimeoutSeconds * 1000);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_get->running())
            finish(QString());
    });
    connect(m_get, &HttpGet::finished, this, [this](int status, const QByteArray &body) {
        finish(status == 200 ? QString::fromUtf8(body) : QString());
    });
}

UpdateRequest::~UpdateRequest()
{
    cancel();
}

bool UpdateRequest::running() const
{
    return m_get->running();
}

void UpdateRequest::cancel()
{
    m_timeout->stop();
    m_get->abort();
}

void UpdateRequest::start(const QUrl &url)
{
    cancel();
    m_get->start(url, UpdateCheck::kMostBytes + 1);
    m_timeout->start();
}

void UpdateRequest::finish(const QString &body)
{
    // The connection is closed before anything hears of the reply.
    cancel();
    emit finished(body);
}
