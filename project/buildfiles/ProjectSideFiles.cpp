/*
 * Loads a memory map or section placement file into a new MemoryMap that the caller owns, or
 * returns null when loading fails.
 */
#include "MemoryMap.h"
#include "Path.h"
#include "StandardProjectSystem.h"

#include <memory>

MemoryMap *StandardProjectSystem::loadMemoryMapFile(const QString &path, const QString &macros, bool flag)
{
    // The unique_ptr frees the map when loading fails; release hands it over on success.
    auto map = std::make_unique<MemoryMap>(systemMacros);
    if (!map->loadFile(Path(path).toString(), macros, flag))
        return nullptr;
    return map.release();
}

MemoryMap *StandardProjectSystem::loadSectionPlacementFile(ProjectElement *element, const QString &configuration,
                                                           const QString &path)
{
    return loadMemoryMapFile(path, namedPropertyValue(element, "linker_section_placement_macros", configuration),
                             true);
}
