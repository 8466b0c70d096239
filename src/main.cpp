#include <QApplication>

#include "platform/outlinehost.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantiva"));
    if (!OutlineHost::checkAtStartup())
        return 1;
    return 0;
}
