#pragma once
// An environment setting read where the editor uses it; without environment settings (a tool
// that has no IDE around it) the fallback stands.
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

inline EnvironmentPropertyValue *editorSetting(const char *key)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    return environment ? environment->builtinValue(QLatin1String(key)) : nullptr;
}

inline bool editorBoolSetting(const char *key, bool fallback)
{
    EnvironmentPropertyValue *value = editorSetting(key);
    return value ? value->boolValue() : fallback;
}

inline int editorIntSetting(const char *key, int fallback)
{
    EnvironmentPropertyValue *value = editorSetting(key);
    return value ? value->intValue() : fallback;
}
