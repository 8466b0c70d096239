#include "settings/settingsstate.h"

SettingsState &settingsState()
{
    static SettingsState state;
    return state;
}
