#include "LauncherSwitch.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

bool *launcherSwitch()
{
    static bool on = true;
    return &on;
}

bool launcherEnabled()
{
    if (!*launcherSwitch())
        return false;
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/Launcher Enabled"));
    return setting ? setting->boolValue() : true;
}
