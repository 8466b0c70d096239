#include "platform/busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool gBusy = false;

bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void BusyCursor::setBusy()
{
    if (gBusy || !haveGui())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    gBusy = true;
}

void BusyCursor::setNormal()
{
    if (!gBusy)
        return;
    gBusy = false;
    if (haveGui())
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::isBusy()
{
    return gBusy;
}
