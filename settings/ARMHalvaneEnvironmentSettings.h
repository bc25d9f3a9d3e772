#pragma once
// The settings of the ARM IDE: the target-mode settings, the targets window scan and the tools directory.
#include "ElfDwarfHalvaneEnvironmentSettings.h"

class ARMHalvaneEnvironmentSettings : public ElfDwarfHalvaneEnvironmentSettings
{
    Q_OBJECT

public:
    ARMHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
