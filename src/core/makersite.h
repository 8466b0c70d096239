#pragma once
// The maker's web site: the update check's version file and the Help
// menu's pages live there. Its address is the setting Web\Site; only an
// http or https address with a host is used, anything else gives the
// built-in address.
#include <QUrl>

namespace MakerSite {

QUrl base();
// The page at `path` ("/users.htm") on the site.
QUrl page(const QString &path);

} // namespace MakerSite
