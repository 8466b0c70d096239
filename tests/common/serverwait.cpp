#include "common/serverwait.h"

#include "platform/serverroundtrip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

namespace xtest {

xcb_connection_t *connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

void roundTrip()
{
    ServerRoundTrip trip;
    QElapsedTimer waited;
    waited.start();
    while (!trip.answered() && waited.elapsed() < 5000)
        QTest::qWait(1);
    QCoreApplication::processEvents();
}

} // namespace xtest
