#include "core/makersite.h"

#include "platform/settingsstore.h"

namespace MakerSite {

namespace {
const char *const kDefaultSite = "http://www.cantiva.org";
}

QUrl base()
{
    const QUrl site(GetSetting(QStringLiteral("Web"), QStringLiteral("Site"), QString::fromLatin1(kDefaultSite)).trimmed(),
                    QUrl::StrictMode);
    const QString scheme = site.scheme().toLower();
    if (site.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !site.host().isEmpty() && site.userInfo().isEmpty() && !site.hasQuery() && !site.hasFragment())
        return site;
    return QUrl(QString::fromLatin1(kDefaultSite));
}

QUrl page(const QString &path)
{
    QUrl url = base();
    QString p = url.path();
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    url.setPath(p + path);
    return url;
}

} // namespace MakerSite
