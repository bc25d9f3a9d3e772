#include "HalvaneEnvironmentSettings.h"
#include "PropertyType.h"

namespace {
// The target side's keys; their defaults stand here too, for programs that read no descriptions.
const BuiltinEnvironmentKey keys[] = {
    // The targets window's list and the keys of the default targets merged into it (";"-joined).
    {"Target/Targets", PropertyType::String, 0, 0, "", nullptr, nullptr, BuiltinEnvironmentKey::Internal},
    {"Target/Initialised Targets", PropertyType::StringList, 0, 0, "", nullptr, nullptr, BuiltinEnvironmentKey::Internal},
    {"Target/Auto Connect", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    // The end of a debug session, and an execute, disconnect the target.
    {"Target/Auto Disconnect", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    {"Target/Identify", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    {"Target/Enable Load Verification", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    {"Target/Enable Processor Check", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    {"Target/Enable Differential Download", PropertyType::Boolean, 0, 0, "Yes", nullptr, nullptr, 0},
    // A target program's system() runs on the host only when the user turns this on.
    {"Target/Debug I/O Host Commands", PropertyType::Boolean, 0, 0, "No", nullptr, nullptr, 0},
    {"Environment/Targets Window/Background Target Scan", PropertyType::Boolean, 0, 0, "No", nullptr, nullptr, 0},
};
}

HalvaneEnvironmentSettings::HalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : EnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
    createBuiltins(keys);
}
