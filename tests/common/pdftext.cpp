#include "common/pdftext.h"

#include <QProcess>
#include <QRegularExpression>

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

namespace {

QString info(const QString &pdfFile)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfFile});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QSizeF pageSize(const QString &pdfFile)
{
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = re.match(info(pdfFile));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pageCount(const QString &pdfFile)
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+([0-9]+)"));
    const QRegularExpressionMatch m = re.match(info(pdfFile));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace pdftext
