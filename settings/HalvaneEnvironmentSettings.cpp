#include "HalvaneEnvironmentSettings.h"

HalvaneEnvironmentSettings::HalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : EnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
}
