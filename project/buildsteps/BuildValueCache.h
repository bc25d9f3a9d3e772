#pragma once
// What a build looks up for every element although it is the same for all elements that share
// the nearest ancestor holding configuration values: unexpanded property values and the shared
// part of the macro map. Kept only while a build runs, when the model does not change.
// References to the macros only an element's own map has.
constexpr const char *kElementMacroNames[] = {"$(Input", "$(RelInput", "$(ProjectNodeName", "$(Folder"};
#include "MacroMaps.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QString>

class ProjectElement;
class PropertyClass;

class BuildValueCache
{
public:
    // The element whose configuration values, with those above it, decide every value of the element.
    static ProjectElement *valueHolder(ProjectElement *element);
    // The element whose configuration values, with those above it, decide one property's value: the
    // nearest ancestor-or-self that gives it in any configuration, else the top.
    static ProjectElement *propertyHolder(ProjectElement *element, const QByteArray &name);

    // A value with whether an element holds it (rather than a default), for lookups that ask so.
    struct TracedValue
    {
        QString value;
        bool own;
        // For expanded values: the expansion, unless `own` says the value names an element's macros.
        QString text = QString();
    };

    // Each table is keyed by a holder (or a file), a second key and the configuration: the property
    // class for values, the element kind for macro maps, the action and absolute flag for paths, the
    // header flag for build actions.
    const QString *findValue(ProjectElement *holder, const PropertyClass *propertyClass,
                             const QString &configuration) const
    {
        return find(values, holder, propertyClass, configuration);
    }
    void storeValue(ProjectElement *holder, const PropertyClass *propertyClass, const QString &configuration,
                    const QString &value)
    {
        values.insert(Key{holder, propertyClass, configuration}, value);
    }
    const TracedValue *findTracedValue(ProjectElement *holder, const PropertyClass *propertyClass,
                                       const QString &configuration) const
    {
        return find(tracedValues, holder, propertyClass, configuration);
    }
    void storeTracedValue(ProjectElement *holder, const PropertyClass *propertyClass, const QString &configuration,
                          const TracedValue &value)
    {
        tracedValues.insert(Key{holder, propertyClass, configuration}, value);
    }
    const TracedValue *findExpandedValue(ProjectElement *holder, const PropertyClass *propertyClass,
                                         const QString &configuration) const
    {
        return find(expandedValues, holder, propertyClass, configuration);
    }
    void storeExpandedValue(ProjectElement *holder, const PropertyClass *propertyClass, const QString &configuration,
                            const TracedValue &value)
    {
        expandedValues.insert(Key{holder, propertyClass, configuration}, value);
    }
    const MacroMap *findMacros(ProjectElement *holder, unsigned kind, const QString &configuration) const
    {
        return find(macros, holder, number(kind), configuration);
    }
    void storeMacros(ProjectElement *holder, unsigned kind, const QString &configuration, const MacroMap &map)
    {
        macros.insert(Key{holder, number(kind), configuration}, map);
    }
    const QString *findOutputPath(ProjectElement *file, int key, const QString &configuration) const
    {
        return find(outputPaths, file, number(unsigned(key)), configuration);
    }
    void storeOutputPath(ProjectElement *file, int key, const QString &configuration, const QString &path)
    {
        outputPaths.insert(Key{file, number(unsigned(key)), configuration}, path);
    }
    // A file's dependency file name, absolute or as given, for the object text it was asked for.
    struct DependencyFile
    {
        QString object;
        QString name;
    };
    const DependencyFile *findDependencyFile(ProjectElement *file, bool absolute, const QString &configuration) const
    {
        return find(dependencyFiles, file, number(absolute ? 1 : 0), configuration);
    }
    void storeDependencyFile(ProjectElement *file, bool absolute, const QString &configuration,
                             const DependencyFile &entry)
    {
        dependencyFiles.insert(Key{file, number(absolute ? 1 : 0), configuration}, entry);
    }
    const int *findAction(ProjectElement *file, int key, const QString &configuration) const
    {
        return find(actions, file, number(unsigned(key)), configuration);
    }
    void storeAction(ProjectElement *file, int key, const QString &configuration, int action)
    {
        actions.insert(Key{file, number(unsigned(key)), configuration}, action);
    }
    // The digest of a step kind's option values (see StandardProjectSystem::optionValuesDigest), with
    // the number of classes it covers: a step set that grew since needs a new one.
    struct Digest
    {
        QByteArray digest;
        size_t classes;
    };
    const Digest *findDigest(ProjectElement *holder, int buildAction, const QString &configuration) const
    {
        return find(digests, holder, number(unsigned(buildAction)), configuration);
    }
    void storeDigest(ProjectElement *holder, int buildAction, const QString &configuration, const Digest &digest)
    {
        digests.insert(Key{holder, number(unsigned(buildAction)), configuration}, digest);
    }
    // The project's compiled sources by their name without extension (see
    // StandardProjectSystem::compiledSourcesNamed).
    using SourcesByName = QMultiHash<QString, ProjectElement *>;
    const SourcesByName *findSourcesByName(ProjectElement *project, const QString &configuration) const
    {
        return find(sourcesByName, project, nullptr, configuration);
    }
    void storeSourcesByName(ProjectElement *project, const QString &configuration, const SourcesByName &sources)
    {
        sourcesByName.insert(Key{project, nullptr, configuration}, sources);
    }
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
        // Mixed, not xor-ed: holders and classes are pointers that share most of their bits.
        quint64 mixed = quint64(quintptr(key.holder)) * 0x9E3779B97F4A7C15ull;
        mixed ^= quint64(quintptr(key.item)) + 0x632BE59BD9B4E019ull + (mixed << 6) + (mixed >> 2);
        return uint(mixed ^ (mixed >> 32)) ^ qHash(key.configuration, seed);
    }
    static const void *number(unsigned value) { return reinterpret_cast<const void *>(quintptr(value)); }
    template <typename Value>
    static const Value *find(const QHash<Key, Value> &table, const void *holder, const void *item,
                             const QString &configuration)
    {
        auto it = table.constFind(Key{holder, item, configuration});
        return it == table.constEnd() ? nullptr : &it.value();
    }

    QHash<Key, QString> values;
    QHash<Key, MacroMap> macros;
    QHash<Key, TracedValue> tracedValues;
    QHash<Key, TracedValue> expandedValues;
    QHash<Key, QString> outputPaths;
    QHash<Key, DependencyFile> dependencyFiles;
    QHash<Key, int> actions;
    QHash<Key, Digest> digests;
    QHash<Key, SourcesByName> sourcesByName;
};
