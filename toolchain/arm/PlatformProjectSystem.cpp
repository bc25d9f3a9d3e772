/*
 * Gathers default values for property classes and writes them into the classes when asked.
 */
#include "PlatformProjectSystem.h"

#include "PropertyClass.h"

PlatformProjectSystem::~PlatformProjectSystem() = default;

void PlatformProjectSystem::applyDefaultValues() const
{
    for (const auto &entry : armDefaults)
        entry.first->setDefaultValue(entry.second);
}

void PlatformProjectSystem::addDefaultValue(PropertyClass *propertyClass, const QString &value)
{
    if (propertyClass)
        armDefaults.emplace(propertyClass, value);
}
