#include "projection/footertext.h"

namespace FooterText {

namespace {

const QString kBreak = QStringLiteral("\r\n");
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
        return author + kBreak + QStringLiteral("Copyright ©  ") + cleanedCopyright + kBreak + kLicence;
    if (author.isEmpty())
        return author;
    return author + kBreak + kLicence;
}

bool hasNoFooter(const QString &copyright)
{
    return copyright.startsWith(QLatin1Char('#'));
}

} // namespace FooterText
