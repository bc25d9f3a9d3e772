#include "Launcher.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

Launcher &Launcher::instance()
{
    static Launcher launcher;
    return launcher;
}

bool Launcher::isEnabled() const
{
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/Launcher Enabled"));
    return enabled && (!setting || setting->boolValue());
}

int Launcher::openFiles(const QStringList &)
{
    return 0;
}
