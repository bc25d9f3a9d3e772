#include "ARMHalvaneEnvironmentSettings.h"
#include "PropertyType.h"

namespace {
const BuiltinEnvironmentKey keys[] = {
    {"ARM/Build/CorvelDir Directory", PropertyType::DirPath, 0, 0, "$(CorvelDir)", nullptr, nullptr, 0},
};
}

ARMHalvaneEnvironmentSettings::ARMHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : ElfDwarfHalvaneEnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
    createBuiltins(keys);
}
