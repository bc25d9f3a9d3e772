#pragma once
// The environment settings that say how the properties windows show their lists.
#include <QString>

class EnvironmentPropertyValue;

namespace PropertiesSettings {
extern const char DisplayFormat[];
extern const char FavoritesGrouped[];
extern const char ShowDetails[];
extern const char FavoriteProperties[];
} // namespace PropertiesSettings

// Null while no environment settings exist.
EnvironmentPropertyValue *propertiesSetting(const char *key);
