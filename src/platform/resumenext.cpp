#include "platform/resumenext.h"

#include <exception>

Q_LOGGING_CATEGORY(lcSkipped, "cantiva.skipped", QtInfoMsg)

void logSkipped(const std::source_location &where)
{
    if (!lcSkipped().isDebugEnabled())
        return;
    QString what;
    try {
        throw;
    } catch (const jet::Error &e) {
        what = QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("a failure of no known kind");
    }
    qCDebug(lcSkipped, "%s:%u: skipped: %s", where.file_name(), unsigned(where.line()), qPrintable(what));
}
