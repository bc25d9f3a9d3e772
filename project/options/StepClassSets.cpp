/*
 * Records which property classes belong to each step kind and merges in those of the current
 * option set.
 */
#include "GenericProjectOptions.h"
#include "StandardProjectSystem.h"

void StandardProjectSystem::addToPropertySet(PropertyClass *propertyClass, int index)
{
    propertySet[index].insert(propertyClass);
}

bool StandardProjectSystem::affectsStepKind(int kind, PropertyClass *propertyClass) const
{
    // The range check must precede the indexing; an out-of-range kind gives false.
    return kind >= 0 && kind < int(std::size(propertySet)) && propertySet[kind].count(propertyClass);
}

void StandardProjectSystem::addRegisteredStepProperties(int list, ClassSet &set) const
{
    // Merges into what the set already holds; without a current option set it stays unchanged.
    if (currentOptionSet && list >= 0 && list < GenericProjectOptions::ToolCount)
        set.insert(currentOptionSet->tools[list].begin(), currentOptionSet->tools[list].end());
}
