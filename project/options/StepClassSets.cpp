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
    if (list >= 0 && list < int(registeredStepProperties.size()))
        set.insert(registeredStepProperties[list].begin(), registeredStepProperties[list].end());
}
