#include "reports/reportwindows.h"

#include "reports/frmcreatefile.h"
#include "reports/frmtoptwenty.h"

void unloadReportWindows()
{
    unloadFrmTopTwenty();
    unloadFrmCreateFile();
}
