#include "platform/dbmessage.h"

#include "platform/busycursor.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"

#include <QCoreApplication>

void ShowDatabaseError(const jet::Error &e)
{
    // A refusal met during a long step must not leave the hourglass on
    // while the operator reads about it.
    BusyCursor::setNormal();
    MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
}

void InstallDatabaseDamageMessage()
{
    jet::setDamageHandler([](const jet::Error &found) {
        const QString text = found.description();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [text] {
                BusyCursor::setNormal();
                MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
            },
            Qt::QueuedConnection);
    });
}
