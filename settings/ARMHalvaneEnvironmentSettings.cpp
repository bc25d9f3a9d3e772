#include "ARMHalvaneEnvironmentSettings.h"
#include "EnvironmentPropertyValue.h"
#include "PropertyType.h"
#include "PropertyClass.h"

namespace {
const BuiltinEnvironmentKey keys[] = {
    {"ARM/Build/CorvelDir Directory", PropertyType::String, 0, 0, nullptr, nullptr, nullptr, 0},
};
}

ARMHalvaneEnvironmentSettings::ARMHalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : ElfDwarfHalvaneEnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
    createBuiltins(keys);
    builtinValue(QStringLiteral("ARM/Build/CorvelDir Directory"))
        ->propertyClass()
        ->setDefaultValue(QStringLiteral("$(CorvelDir)"));
}
