/*
 * Finds the ancestor whose configuration values decide an element's values, so that all elements
 * below it can share one cached answer, and empties the tables together.
 */
#include "BuildValueCache.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

ProjectElement *BuildValueCache::valueHolder(ProjectElement *element)
{
    // Stops at the top even if that has no configurations, so only a null element gives null.
    while (element && element->configurations.isEmpty()) {
        ProjectElement *parent = StandardProjectSystem::parentElement(element);
        if (!parent)
            break;
        element = parent;
    }
    return element;
}

ProjectElement *BuildValueCache::propertyHolder(ProjectElement *element, const QByteArray &name)
{
    for (ProjectElement *current = element; current; current = StandardProjectSystem::parentElement(current)) {
        for (ProjectElement *child : qAsConst(current->configurations))
            if (child->XMLElement::attribute(name.constData()))
                return current;
        if (!StandardProjectSystem::parentElement(current))
            return current;
    }
    // Reached only for a null element: otherwise the loop returns at the top at the latest.
    return element;
}

void BuildValueCache::clear()
{
    values.clear();
    macros.clear();
    tracedValues.clear();
    expandedValues.clear();
    outputPaths.clear();
    dependencyFiles.clear();
    actions.clear();
    digests.clear();
    sourcesByName.clear();
}
