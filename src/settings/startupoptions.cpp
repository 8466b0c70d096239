#include "settings/startupoptions.h"

#include "settings/optionsvalues.h"

void ReadOptionsAtStartup()
{
    // The options window's load, without its window.
    LoadOptionValues();
}
