#include "library/listread.h"

#include "platform/datacontrol.h"
#include "platform/dbmessage.h"

namespace ListRead {

bool from(DataControl &list, const QString &source, const jet::SqlParams &params)
{
    const QString previous = list.recordSource();
    const jet::SqlParams previousParams = list.recordSourceParams();
    try {
        list.setRecordSource(source, params);
        list.refresh();
        return true;
    } catch (const jet::Error &e) {
        failed(list, previous, previousParams, e);
        return false;
    }
}

void failed(DataControl &list, const QString &source, const jet::SqlParams &params, const jet::Error &e)
{
    list.setRecordSource(source, params);
    ShowDatabaseError(e);
}

} // namespace ListRead
