#include "bible/versecount.h"

#include "platform/dbworkspace.h"
#include "platform/jetlike.h"

namespace VerseCount {

QString testamentClause(Scope scope)
{
    switch (scope) {
    case Scope::NewTestament: return QStringLiteral(" and BookRef >=40000");
    case Scope::OldTestament: return QStringLiteral(" and Bookref <40000");
    case Scope::All: break;
    }
    return QString();
}

std::optional<int> count(jet::Database &bible, const QString &text, Scope scope)
{
    const QString pattern = QLatin1Char('*') + text + QLatin1Char('*');
    if (!jet::LikePattern(pattern).isValid())
        return std::nullopt;
    const QVariant n = bible.scalar(QStringLiteral("select count(*) from Bible where Text like ?") + testamentClause(scope),
                                    {pattern});
    return n.toInt();
}

QString message(const QString &text, int verses, Scope scope)
{
    QString m = QLatin1Char('"') + text + QStringLiteral("\" occurs in ") + QString::number(verses)
        + (verses == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"));
    switch (scope) {
    case Scope::NewTestament: return m + QStringLiteral(" in the New Testament");
    case Scope::OldTestament: return m + QStringLiteral(" in the Old Testament");
    case Scope::All: break;
    }
    return m + QLatin1Char('.');
}

QString refusedMessage(const QString &text)
{
    return QLatin1Char('"') + text
        + QStringLiteral("\" cannot be counted: it is not a valid search pattern (a \"[\" must be closed by \"]\").");
}

} // namespace VerseCount
