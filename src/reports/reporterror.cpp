#include "reports/reporterror.h"

#include "platform/busycursor.h"
#include "platform/jeterrors.h"
#include "platform/msgbox.h"

QString reportErrorText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const jet::Error *>(&e))
        return db->description();
    return QString::fromUtf8(e.what());
}

bool reportCommand(const std::function<void()> &command)
{
    bool done = false;
    try {
        command();
        done = true;
    } catch (const ReportStopped &) {
    } catch (const std::exception &e) {
        BusyCursor::setNormal();
        MsgBox(reportErrorText(e), MsgButtons::OK, MsgIcon::Exclamation);
    }
    BusyCursor::setNormal();
    return done;
}
