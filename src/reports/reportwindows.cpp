#include "reports/reportwindows.h"

#include "reports/frmcreatefile.h"
#include "reports/frmdisplaykeys.h"
#include "reports/frmprintoptions.h"
#include "reports/frmtoptwenty.h"

ReportsHost &reportsHost()
{
    static ReportsHost host;
    return host;
}

std::optional<QPoint> mainWindowPos()
{
    const ReportsHost &h = reportsHost();
    if (!h.mainWindowPos)
        return std::nullopt;
    return h.mainWindowPos();
}

void unloadReportWindows()
{
    unloadFrmTopTwenty();
    unloadFrmCreateFile();
    unloadFrmPrintOptions();
    unloadFrmDisplayKeys();
}
