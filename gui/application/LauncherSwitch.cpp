/*
 * Combines the process-wide flag with an environment setting; a cleared flag skips the setting's
 * lookup.
 */
#include "LauncherSwitch.h"

#include <gui/actions/GuiSettings.h>

bool *launcherSwitch()
{
    static bool on = true;
    return &on;
}

bool launcherEnabled()
{
    return *launcherSwitch() && environmentSettingOn(QStringLiteral("Environment/Launcher Enabled"), true);
}
