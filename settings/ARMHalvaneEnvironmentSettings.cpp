#include "ARMHalvaneEnvironmentSettings.h"
#include "EnvironmentPropertyValue.h"
#include "PropertyType.h"
#include "PropertyClass.h"

namespace {
const BuiltinEnvironmentKey keys[] = {
    {"Environment/Targets Window/Background Target Scan", PropertyType::Boolean, 0, 0, nullptr, nullptr, nullptr, 0},
    {"ARM/Build/CorvelDir Directory", PropertyType::String, 0, 0, nullptr, nullptr, nullptr, 0},
    // The targets window's list and the keys of the default targets merged into it (";"-joined).
    {"Target/Targets", PropertyType::String, 0, 0, "", nullptr, nullptr, BuiltinEnvironmentKey::Internal},
    {"Target/Initialised Targets", PropertyType::String, 0, 0, "", nullptr, nullptr, BuiltinEnvironmentKey::Internal},
    // The end of a debug session, and an execute, disconnect the target.
    {"Target/Auto Disconnect", PropertyType::Boolean, 0, 0, "No", nullptr, nullptr, 0},
    {"Target/Enable Differential Download", PropertyType::Boolean, 0, 0, nullptr, nullptr, nullptr, 0},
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
