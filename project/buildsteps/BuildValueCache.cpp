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

const QString *BuildValueCache::findValue(ProjectElement *holder, const PropertyClass *propertyClass,
                                          const QString &configuration) const
{
    auto it = values.constFind(Key{holder, propertyClass, configuration});
    return it == values.constEnd() ? nullptr : &it.value();
}

void BuildValueCache::storeValue(ProjectElement *holder, const PropertyClass *propertyClass,
                                 const QString &configuration, const QString &value)
{
    values.insert(Key{holder, propertyClass, configuration}, value);
}

const MacroMap *BuildValueCache::findMacros(ProjectElement *holder, unsigned kind, const QString &configuration) const
{
    auto it = macros.constFind(Key{holder, reinterpret_cast<const void *>(uintptr_t(kind)), configuration});
    return it == macros.constEnd() ? nullptr : &it.value();
}

void BuildValueCache::storeMacros(ProjectElement *holder, unsigned kind, const QString &configuration,
                                  const MacroMap &map)
{
    macros.insert(Key{holder, reinterpret_cast<const void *>(uintptr_t(kind)), configuration}, map);
}

void BuildValueCache::clear()
{
    values.clear();
    macros.clear();
}
