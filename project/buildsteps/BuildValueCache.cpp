#include "BuildValueCache.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

ProjectElement *BuildValueCache::valueHolder(ProjectElement *element)
{
    while (element && element->configurations.isEmpty()) {
        ProjectElement *parent = StandardProjectSystem::parentElement(element);
        if (!parent)
            break;
        element = parent;
    }
    return element;
}

void BuildValueCache::clear()
{
    values.clear();
    macros.clear();
    tracedValues.clear();
    outputPaths.clear();
}
