/*
 * Asks the standard project system to resolve a project value and to fill a trace with its sources
 * on the way. Any other value, null included, keeps an empty trace, which the second function
 * reads as not set.
 */
#include "PropertyValueSources.h"

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>

PropertyValueTrace propertyValueSources(PropertyValue *value)
{
    PropertyValueTrace trace;
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    auto *system = projectValue ? dynamic_cast<StandardProjectSystem *>(projectValue->projectSystem()) : nullptr;
    if (system)
        system->getPropertyValue(static_cast<ProjectElement *>(projectValue->element()),
                                 projectValue->propertyClass(), projectValue->configuration(), &trace);
    return trace;
}

bool isPropertyValueSet(PropertyValue *value)
{
    const PropertyValueTrace sources = propertyValueSources(value);
    // A lone entry without an element is the default, so it gives false.
    return sources.size() > 1 || (sources.size() == 1 && sources.front().element);
}
