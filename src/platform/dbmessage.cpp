#include "platform/dbmessage.h"

#include "platform/busycursor.h"
#include "platform/msgbox.h"

void ShowDatabaseError(const jet::Error &e)
{
    // A refusal met during a long step must not leave the hourglass on
    // while the operator reads about it.
    BusyCursor::setNormal();
    MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
}
