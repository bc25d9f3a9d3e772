#include "GCCHostCorvelEnvironmentSettings.h"
#include "PropertyType.h"

namespace {
const BuiltinEnvironmentKey keys[] = {
    {"Debug Terminal/Debug Terminal Command Line", PropertyType::String, 0, 0, nullptr, nullptr, nullptr, 0},
    {"Debug Terminal/TTY", PropertyType::String, 0, 0, nullptr, nullptr, nullptr, 0},
};
}

GCCHostCorvelEnvironmentSettings::GCCHostCorvelEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory,
    const QString &releaseUserDirectory, const QStringList &textEncodingNames)
    : HostCorvelEnvironmentSettings(startSaveTimer, rootUserDirectory, releaseUserDirectory, textEncodingNames)
{
    createBuiltins(keys);
}
