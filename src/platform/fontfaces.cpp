#include "platform/fontfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

namespace FontFaces {

namespace {

const QStringList kSansSerifStandIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};

bool isSystemSansSerif(const QString &family)
{
    return family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || family.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString installedFace(const QString &family)
{
    if (QFontDatabase::hasFamily(family) && !isSystemSansSerif(family))
        return family;
    if (isSystemSansSerif(family)) {
        for (const QString &standIn : kSansSerifStandIns)
            if (QFontDatabase::hasFamily(standIn))
                return standIn;
    }
    return family;
}

void install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QString &family : {QStringLiteral("MS Sans Serif"), QStringLiteral("MS Shell Dlg")}) {
        const QString face = installedFace(family);
        if (face != family)
            QFont::insertSubstitution(family, face);
    }
}

QStringList listedFamilies()
{
    QStringList out;
    for (const QString &family : QFontDatabase::families()) {
        QString name = family;
        const qsizetype foundry = name.lastIndexOf(QStringLiteral(" ["));
        if (foundry > 0 && name.endsWith(QLatin1Char(']')))
            name.truncate(foundry);
        if (!out.contains(name))
            out.append(name);
    }
    return out;
}

void giveGeneralFace(QWidget *w, const QString &face)
{
    if (!w)
        return;
    QFont f = w->font();
    f.setFamily(face);
    f.setBold(false);
    w->setFont(f);
}

QFont designFont()
{
    install();
    QFont f(installedFace(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace FontFaces
