#include "platform/operatormonitor.h"

#include <QGuiApplication>
#include <QScreen>

namespace OperatorMonitor {

QRect geometry()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

QPoint toDesktop(const QPoint &onMonitor)
{
    return onMonitor + geometry().topLeft();
}

QPoint fromDesktop(const QPoint &desktop)
{
    return desktop - geometry().topLeft();
}

} // namespace OperatorMonitor
