#include "projection/footertext.h"
#include "core/linebreak.h"

namespace FooterText {

namespace {

const QString kLicence = QStringLiteral("CCL Licence No. ");

} // namespace

QString cleanCopyright(const QString &copyright)
{
    QString text = copyright;
    // 1-based position of the word; 0 when it is absent.
    const qsizetype p = text.toLower().indexOf(QStringLiteral("copyright")) + 1;
    if (p < 5)
        text.remove(QStringLiteral("Copyright"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("©"));
    return text;
}

QString copyrightCaption(const QString &author, const QString &cleanedCopyright)
{
    if (!cleanedCopyright.isEmpty())
        return author + kCrLf + QStringLiteral("Copyright ©  ") + cleanedCopyright + kCrLf + kLicence;
    if (author.isEmpty())
        return author;
    return author + kCrLf + kLicence;
}

bool hasNoFooter(const QString &copyright)
{
    return copyright.startsWith(QLatin1Char('#'));
}

} // namespace FooterText
