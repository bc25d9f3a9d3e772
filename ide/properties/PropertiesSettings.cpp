/*
 * Keeps the keys of the properties windows' settings in one place and looks the setting up by its
 * key at each call, so no caller has to hold a pointer to it.
 */
#include "PropertiesSettings.h"

#include <gui/actions/GuiSettings.h>

namespace PropertiesSettings {
const char DisplayFormat[] = "Environment/Properties Windows/Property Display Format";
const char FavoritesGrouped[] = "Environment/Properties Windows/Favorites Grouped";
const char ShowDetails[] = "Environment/Properties Windows/Show Details";
const char FavoriteProperties[] = "Environment/Project Explorer/Favorite Properties";
} // namespace PropertiesSettings

EnvironmentPropertyValue *propertiesSetting(const char *key)
{
    return environmentSetting(QString::fromLatin1(key));
}
