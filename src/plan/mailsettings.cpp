#include "plan/mailsettings.h"

#include "platform/mailaddress.h"
#include "platform/settingsstore.h"

#include <QHostAddress>

namespace {


bool validHost(const QString &host)
{
    return MailAddress::validHostName(host) || !QHostAddress(host).isNull();
}

} // namespace

MailSettings MailSettings::read()
{
    MailSettings s;
    s.server = GetSetting(MailSettings::kSection, QStringLiteral("Server"));
    s.port = GetSetting(MailSettings::kSection, QStringLiteral("Port"), QStringLiteral("587"));
    s.security = GetSetting(MailSettings::kSection, QStringLiteral("Security")).compare(QLatin1String("None"), Qt::CaseInsensitive) == 0
                     ? Smtp::Security::None
                     : Smtp::Security::StartTls;
    s.user = GetSetting(MailSettings::kSection, QStringLiteral("User"));
    s.sender = GetSetting(MailSettings::kSection, QStringLiteral("Sender"));
    return s;
}

void MailSettings::save() const
{
    SaveSetting(MailSettings::kSection, QStringLiteral("Server"), server.trimmed());
    SaveSetting(MailSettings::kSection, QStringLiteral("Port"), port.trimmed());
    SaveSetting(MailSettings::kSection, QStringLiteral("Security"),
                security == Smtp::Security::None ? QStringLiteral("None") : QStringLiteral("STARTTLS"));
    SaveSetting(MailSettings::kSection, QStringLiteral("User"), user.trimmed());
    SaveSetting(MailSettings::kSection, QStringLiteral("Sender"), sender.trimmed());
}

QString MailSettings::problem() const
{
    const QString host = server.trimmed();
    if (host.isEmpty())
        return QStringLiteral("Enter the name of the mail server.");
    if (!validHost(host))
        return QStringLiteral("Not a valid mail server name: \"%1\"").arg(host);
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        return QStringLiteral("The port must be a number from 1 to 65535.");
    if (!user.trimmed().isEmpty() && security != Smtp::Security::StartTls)
        return QStringLiteral("A user name needs STARTTLS: without it the password would travel in the clear.");
    if (sender.trimmed().isEmpty())
        return QStringLiteral("Enter the sender's e-mail address.");
    if (!MailAddress::parse(sender))
        return QStringLiteral("Not a valid sender address: \"%1\"\r\nWrite it as \"address\" or \"Name <address>\".")
            .arg(sender.trimmed());
    return QString();
}

Smtp::Server MailSettings::smtpServer() const
{
    Smtp::Server s;
    s.host = server.trimmed();
    s.port = port.trimmed().toInt();
    s.security = security;
    s.user = user.trimmed();
    return s;
}
