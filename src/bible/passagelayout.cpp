#include "bible/passagelayout.h"
#include "core/linebreak.h"

namespace PassageLayout {

QString wrapAtCommas(QString text)
{
    if (text.contains(kCrLf) || text.size() <= 90)
        return text;
    qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
    if (comma < 0)
        return text;
    text = text.left(comma + 1) + kCrLf + text.mid(comma + 2);
    // Positions below are counted from 1, as the rule gives them.
    qsizetype lastBreak = comma + 1;
    while (text.indexOf(kCrLf) + 1 > 100 && lastBreak >= 10) {
        comma = text.lastIndexOf(QLatin1Char(','), lastBreak - 4);
        if (comma < 0)
            break;
        text = text.left(comma + 1) + kCrLf + text.mid(comma + 2);
        lastBreak = comma + 1;
    }
    return text;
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
