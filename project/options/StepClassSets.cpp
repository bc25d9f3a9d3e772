#include "GenericProjectOptions.h"
#include "StandardProjectSystem.h"

void StandardProjectSystem::addToPropertySet(PropertyClass *propertyClass, int index)
{
    stepClassSets[index].insert(propertyClass);
}

bool StandardProjectSystem::affectsStepKind(int kind, PropertyClass *propertyClass) const
{
    return kind >= 0 && kind < int(std::size(stepClassSets)) && stepClassSets[kind].count(propertyClass);
}

void StandardProjectSystem::addRegisteredStepProperties(int list, ClassSet &set) const
{
    if (currentOptionSet && list >= 0 && list < GenericProjectOptions::ToolCount)
        set.insert(currentOptionSet->tools[list].begin(), currentOptionSet->tools[list].end());
}
