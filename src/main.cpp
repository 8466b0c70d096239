#include "core/startup.h"
#include "platform/keystatetracker.h"
#include "platform/singleinstance.h"
#include "platform/timingprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantiva"));
    QApplication::setQuitOnLastWindowClosed(true);
    KeyStateTracker::instance();
    TimingProbe::enabled();

    SingleInstance instance;
    const int code = Main(instance);
    if (code >= 0)
        return code;
    return app.exec();
}
