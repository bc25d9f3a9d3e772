/*
 * Reads and writes an element's choice in a property group through a temporary
 * PropertyValueGroupValue, so both directions share that class's rules and nothing is kept here
 * between calls.
 */
#include "PropertyValueGroupValue.h"
#include "StandardProjectSystem.h"

QString StandardProjectSystem::getPropertyGroupValue(ProjectElement *element, const QString &configuration,
                                                     PropertyValueGroupClass *group)
{
    return PropertyValueGroupValue(this, group, element, configuration).propertyValue();
}

void StandardProjectSystem::setPropertyValue(ProjectElement *element, const QString &configuration,
                                             PropertyValueGroupClass *group, const QString &entry)
{
    PropertyValueGroupValue(this, group, element, configuration).setPropertyValue(entry);
}
