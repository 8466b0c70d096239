#include "reports/reportsstate.h"

ReportsState &reportsState()
{
    static ReportsState state;
    return state;
}
