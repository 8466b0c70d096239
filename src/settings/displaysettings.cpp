#include "settings/displaysettings.h"

DisplaySettings &displaySettings()
{
    static DisplaySettings settings;
    return settings;
}
