#pragma once
// The settings of the ARM IDE: the tools directory, beside the target settings.
#include "ElfDwarfHalvaneEnvironmentSettings.h"

class ARMHalvaneEnvironmentSettings : public ElfDwarfHalvaneEnvironmentSettings
{
    Q_OBJECT

public:
    ARMHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
