#include "reports/reportwindows.h"

#include "reports/frmcreatefile.h"
#include "reports/frmdisplaykeys.h"
#include "reports/frmprintoptions.h"
#include "reports/frmtoptwenty.h"

void unloadReportWindows()
{
    unloadFrmTopTwenty();
    unloadFrmCreateFile();
    unloadFrmPrintOptions();
    unloadFrmDisplayKeys();
}
