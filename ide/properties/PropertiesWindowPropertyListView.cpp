/*
 * Answers the base list's questions about favourites from the environment settings at each call
 * and keeps no copy, so a changed setting counts from the next call on.
 */
#include "PropertiesWindowPropertyListView.h"
#include "PropertiesSettings.h"

#include <settings/EnvironmentPropertyValue.h>

PropertiesWindowPropertyListView::PropertiesWindowPropertyListView(QWidget *parent, const char *name, int flags)
    : PropertyListView(parent, name, flags)
{
}

bool PropertiesWindowPropertyListView::favoritesGrouping() const
{
    EnvironmentPropertyValue *value = propertiesSetting(PropertiesSettings::FavoritesGrouped);
    return value && value->boolValue();
}

// Without the setting there are no favourites, and setFavorites then stores nothing.
QStringList PropertiesWindowPropertyListView::favorites() const
{
    EnvironmentPropertyValue *value = propertiesSetting(PropertiesSettings::FavoriteProperties);
    return value ? value->stringListValue() : QStringList();
}

void PropertiesWindowPropertyListView::setFavorites(const QStringList &list)
{
    if (EnvironmentPropertyValue *value = propertiesSetting(PropertiesSettings::FavoriteProperties))
        value->setValue(list);
}
