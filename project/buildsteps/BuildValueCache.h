#pragma once
// What a build looks up for every element although it is the same for all elements that share
// the nearest ancestor holding configuration values: unexpanded property values and the shared
// part of the macro map. Kept only while a build runs, when the model does not change.
#include "MacroMaps.h"

#include <QHash>
#include <QString>

class ProjectElement;
class PropertyClass;

class BuildValueCache
{
public:
    // The element whose configuration values, with those above it, decide every value of the element.
    static ProjectElement *valueHolder(ProjectElement *element);

    const QString *findValue(ProjectElement *holder, const PropertyClass *propertyClass,
                             const QString &configuration) const;
    void storeValue(ProjectElement *holder, const PropertyClass *propertyClass, const QString &configuration,
                    const QString &value);
    // Macro maps are kept apart by element kind, which decides the entries a map has.
    const MacroMap *findMacros(ProjectElement *holder, unsigned kind, const QString &configuration) const;
    void storeMacros(ProjectElement *holder, unsigned kind, const QString &configuration, const MacroMap &macros);
    void clear();

private:
    struct Key
    {
        const void *holder;
        const void *item;
        QString configuration;
        bool operator==(const Key &other) const
        {
            return holder == other.holder && item == other.item && configuration == other.configuration;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(key.holder, seed) ^ qHash(key.item, seed * 31u + 7u) ^ qHash(key.configuration, seed);
    }

    QHash<Key, QString> values;
    QHash<Key, MacroMap> macros;
};
