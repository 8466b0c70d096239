#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

QString ProgramPath(const QString &relative)
{
    return QDir::cleanPath(ProgramFolder() + QLatin1Char('/') + relative);
}

void SetProgramFolder(const QString &folder)
{
    overrideFolder() = QDir::cleanPath(folder);
}
