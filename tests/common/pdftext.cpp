#include "common/pdftext.h"

#include <QProcess>

namespace pdftext {

QString read(const QString &pdfFile)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pages(const QString &pdfFile)
{
    QStringList result = read(pdfFile).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

QStringList lines(const QString &pageText)
{
    QStringList out;
    for (const QString &l : pageText.split(QLatin1Char('\n'))) {
        QString t = l;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace pdftext
