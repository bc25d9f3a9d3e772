#include "StandardProjectSystem.h"

void StandardProjectSystem::addToPropertySet(PropertyClass *propertyClass, int index)
{
    stepClassSets[index].insert(propertyClass);
}
