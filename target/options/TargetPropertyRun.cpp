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

PropertyClass *plainPropertyRow(const char *key, int type, const QString &page, const QString &group,
                                const char *name, const char *help, const char *value, int order)
{
    const bool noDefault = type == PropertyType::Boolean && !*value;
    return new PropertyClass(key, type, page, group, name, help, noDefault ? "No" : value, order);
}
