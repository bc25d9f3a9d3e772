#pragma once
// Target-mode settings with the options of the ELF and DWARF readers.
#include "HalvaneEnvironmentSettings.h"

class ElfDwarfHalvaneEnvironmentSettings : public HalvaneEnvironmentSettings
{
    Q_OBJECT

public:
    ElfDwarfHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
