#include "platform/dbmessage.h"

#include "platform/busycursor.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"

#include <QCoreApplication>

namespace {

// Damage messages found and waiting for the event loop.
int gDamageMessagesWaiting = 0;

} // namespace

void DatabaseErrorTold(int number)
{
    if (number == jet::ErrorNumber::CorruptDatabase)
        gDamageMessagesWaiting = 0;
}

void ShowDatabaseError(const jet::Error &e)
{
    DatabaseErrorTold(e.number());
    // A refusal met during a long step must not leave the hourglass on
    // while the operator reads about it.
    BusyCursor::setNormal();
    MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
}

void InstallDatabaseDamageMessage()
{
    jet::setDamageHandler([](const jet::Error &found) {
        const QString text = found.description();
        ++gDamageMessagesWaiting;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [text] {
                // Told already by the message of the error it threw.
                if (gDamageMessagesWaiting == 0)
                    return;
                --gDamageMessagesWaiting;
                BusyCursor::setNormal();
                MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
            },
            Qt::QueuedConnection);
    });
}
