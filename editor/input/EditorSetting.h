#pragma once
// The environment settings the editor's input handling reads on each use.
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

namespace EditorSetting {
inline EnvironmentPropertyValue *value(const char *key)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    return environment ? environment->builtinValue(QLatin1String(key)) : nullptr;
}
inline bool boolValue(const char *key, bool fallback)
{
    EnvironmentPropertyValue *v = value(key);
    return v ? v->boolValue() : fallback;
}
inline int intValue(const char *key, int fallback)
{
    EnvironmentPropertyValue *v = value(key);
    return v ? v->intValue() : fallback;
}
} // namespace EditorSetting
