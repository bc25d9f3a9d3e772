#include "PropertyClassTable.h"

#include "settings/PropertyClass.h"

PropertyClassTable::PropertyClassTable(std::vector<PropertyClass *> classes) : list(std::move(classes))
{
    owned.reserve(list.size());
    for (PropertyClass *propertyClass : list)
        owned.emplace_back(propertyClass);
}

PropertyClassTable::~PropertyClassTable() = default;
