#include "bible/passagelayout.h"
#include "core/module1.h"

namespace PassageLayout {

QString wrapAtCommas(QString text)
{
    return WrapAtCommas(text);
}

QString layOut(const QString &verse)
{
    QString t = verse;
    t.replace(QStringLiteral(". . . "), QStringLiteral("..."));
    t.replace(QStringLiteral(". "), QStringLiteral(".\r\n"));
    t.replace(QStringLiteral("; "), QStringLiteral(";\r\n"));
    t.replace(QStringLiteral("! "), QStringLiteral("!\r\n"));
    t.replace(QStringLiteral(".\" "), QStringLiteral(".\"\r\n"));
    t.replace(QStringLiteral("? "), QStringLiteral("?\r\n"));
    return wrapAtCommas(t);
}

} // namespace PassageLayout
