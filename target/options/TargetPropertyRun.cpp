#include "TargetPropertyRun.h"

#include "project/ProjectSystem.h"
#include "settings/PropertyClass.h"

#include <cassert>

void registerPropertyRun(ProjectSystem *system, const std::vector<PropertyClass *> &rows, int first, int count,
                         bool listed, int architecture)
{
    for (int i = first; i < first + count; ++i)
        system->addPropertyClass(rows[size_t(i)], listed, architecture);
}

PropertyClass *propertyRow(const std::vector<PropertyClass *> &rows, const char *key)
{
    for (PropertyClass *row : rows)
        if (row->name() == QLatin1String(key))
            return row;
    assert(!"no such target property row");
    return nullptr;
}
