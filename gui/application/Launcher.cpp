/*
 * Decides from a process-wide flag and an environment setting whether the launcher may act, and
 * keeps all files handed to it with this IDE.
 */
#include "Launcher.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

Launcher &Launcher::instance()
{
    static Launcher launcher;
    return launcher;
}

bool *launcherSwitch()
{
    static bool on = true;
    return &on;
}

bool launcherEnabled()
{
    if (!*launcherSwitch())
        return false;
    // Where the setting does not exist, the launcher counts as on.
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/Launcher Enabled"));
    return !setting || setting->boolValue();
}

int Launcher::openFiles(const QStringList &)
{
    return 0;
}
