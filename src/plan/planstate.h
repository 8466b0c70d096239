#pragma once
// The service plan's state shared by the list, the projection's plan steps
// and the plan's windows: whether the list is the plan, the plan row last
// made current, the plan label's text and how the plan is mailed.
#include <QString>

struct PlanState
{
    bool planMode = false;   // the list is in service-plan mode
    bool planListed = false; // the grid shows the plan rows in plan order
    int rowRef = 0;          // Ref of the plan row last made current
    qint64 rowId = 0;        // PlanID of that row: an entry planned twice has two
    bool mailAsRTF = false;  // the plan is mailed as rich text
    QString planLabel;       // the plan label's text over the list
};

// The one state object.
PlanState &planState();
