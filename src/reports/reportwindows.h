#pragma once
// The windows of the printing and report commands, unloaded together at
// shutdown.
void unloadReportWindows();
