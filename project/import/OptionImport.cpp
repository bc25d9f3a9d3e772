#include "GenericProjectOptions.h"
#include "GenericPropertyClass.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

#include <map>
#include <vector>

namespace {
// The additional-options properties an import can fill, with their backups and preprocessor variants.
struct AdditionalOptions
{
    const char *name;
    const char *backup;
    const char *variantSuffix; // null: no preprocessor options
};

const AdditionalOptions kAdditionalOptions[] = {
    {"asm_additional_options", "asm_additional_options_backup", "_asm_only"},
    {"c_additional_options", "c_additional_options_backup", ""},
    {"c_only_additional_options", "c_only_additional_options_backup", "_c_only"},
    {"cpp_only_additional_options", "cpp_only_additional_options_backup", "_cpp_only"},
    {"linker_additional_options", "link_additional_options_backup", nullptr},
};

const AdditionalOptions *additionalOptions(const PropertyClass *propertyClass)
{
    for (const AdditionalOptions &entry : kAdditionalOptions)
        if (propertyClass->name() == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

// The value of the first item, or else of the first pair of adjacent items, that the class's
// options file maps to one, with the item or pair taken out; empty when none maps.
QString takeGenericValue(const GenericPropertyClass *propertyClass, QStringList &options)
{
    for (int i = 0; i < options.size(); ++i) {
        const QString value = propertyClass->valueOfOptionText(options[i]);
        if (!value.isEmpty()) {
            options.removeAt(i);
            return value;
        }
    }
    // Two options that select a value together are offered as one text joined with ";"; only such
    // texts are compared, without joining every pair of options for every class.
    const QList<GenericPropertyClass::Option> &joined = propertyClass->joinedOptions();
    for (int i = 0; !joined.isEmpty() && i + 1 < options.size(); ++i) {
        const QString &first = options[i];
        const QString &second = options[i + 1];
        for (const GenericPropertyClass::Option &option : joined) {
            const QString &text = option.second;
            if (text.size() == first.size() + 1 + second.size() && text.startsWith(first) &&
                text.at(first.size()) == QLatin1Char(';') && text.endsWith(second)) {
                const QString value = option.first;
                options.erase(options.begin() + i, options.begin() + i + 2);
                return value;
            }
        }
    }
    return QString();
}

// The values the class's option map gives the items, in the order they are set, each item it maps
// taken out as a null text; false when it maps none.
bool takeMappedValues(const ProjectPropertyClass *propertyClass, QStringList &options, std::vector<QString> &values)
{
    bool taken = false;
    QString chosen;
    for (QString &item : options) {
        if (item.isNull())
            continue;
        const QString value = propertyClass->commandLineOptions.value(item);
        if (value.isEmpty())
            continue;
        const bool keep = propertyClass->defaultingOptions.contains(item) && !chosen.isNull() &&
                          !propertyClass->raisedValues.contains(chosen);
        if (!keep) {
            values.push_back(value);
            chosen = value;
        }
        if (!propertyClass->impliedOptions.contains(item))
            item = QString();
        taken = true;
    }
    return taken;
}
}

bool StandardProjectSystem::isAdditionalOptionsName(const QString &name)
{
    for (const AdditionalOptions &entry : kAdditionalOptions)
        if (name == QLatin1String(entry.name))
            return true;
    return false;
}

void StandardProjectSystem::extendOwnList(ProjectElement *element, const QString &configuration,
                                          PropertyClass *propertyClass, const QStringList &items)
{
    if (items.isEmpty())
        return;
    // The list is written once, as appending the items one by one would leave it: an item after an
    // empty list starts it anew.
    QString list = getElementPropertyValue(element, propertyClass, configuration);
    int length = list.size();
    for (const QString &item : items)
        length += 1 + item.size();
    list.reserve(length);
    for (const QString &item : items) {
        if (!list.isEmpty())
            list += QLatin1Char(';');
        list += item;
    }
    setElementPropertyValue(element, propertyClass, configuration, list);
}

bool StandardProjectSystem::takeJoinedOptions(ProjectElement *element, const QString &configuration,
                                              PropertyClass *target, const QString &option, QStringList &options)
{
    if (!target)
        return false;
    QStringList collected;
    const QString quoted = option + QLatin1Char('"');
    for (QString &item : options) {
        if (item.isNull() || !item.startsWith(option))
            continue;
        if (item.startsWith(quoted) && item.endsWith(QLatin1Char('"')) && item.size() > quoted.size())
            collected.append(item.mid(quoted.size(), item.size() - quoted.size() - 1));
        else
            collected.append(item.mid(option.size()));
        item = QString();
    }
    extendOwnList(element, configuration, target, collected);
    return !collected.isEmpty();
}

bool StandardProjectSystem::takeSeparateOptions(ProjectElement *element, const QString &configuration,
                                                PropertyClass *target, const QString &option, QStringList &options)
{
    if (!target)
        return false;
    QStringList collected;
    for (int i = 0; i < options.size();) {
        if (options[i] != option) {
            ++i;
            continue;
        }
        if (i + 1 == options.size())
            break;
        collected.append(options[i + 1]);
        options[i] = QString();
        options[i + 1] = QString();
        i += 2;
    }
    extendOwnList(element, configuration, target, collected);
    return !collected.isEmpty();
}

bool StandardProjectSystem::matchOptionsToProperty(ProjectElement *element, const QString &configuration,
                                                   GenericPropertyClass *propertyClass, QStringList &options)
{
    const QString value = takeGenericValue(propertyClass, options);
    if (value.isEmpty())
        return false;
    setElementPropertyValue(element, propertyClass, configuration, value);
    return true;
}

bool StandardProjectSystem::applyOptionMap(ProjectElement *element, const QString &configuration,
                                                   ProjectPropertyClass *propertyClass, QStringList &options)
{
    std::vector<QString> values;
    const bool taken = takeMappedValues(propertyClass, options, values);
    for (const QString &value : values)
        setElementPropertyValue(element, propertyClass, configuration, value);
    return taken;
}

void StandardProjectSystem::setPropertiesFromCommandOptions(ProjectElement *element, const QString &configuration,
                                                            PropertyClass *additional, const QStringList &options,
                                                            bool useMappedProjectClasses)
{
    const AdditionalOptions *entry = additionalOptions(additional);
    PropertyClass *backup = entry ? findPropertyClass(QString::fromLatin1(entry->backup)) : nullptr;
    if (!backup)
        return;
    const QString given = options.join(QLatin1Char(';'));
    ProjectElement *project = projectOf(element);
    if (isFile(element) && project) {
        const QString imported = getElementPropertyValue(project, backup, configuration);
        if (!imported.isEmpty() && imported == given)
            return;
    }
    selectGenericOptions(element, configuration);
    QStringList offered = options;
    bool taken = false;
    if (currentOptionSet) {
        // A class takes an item its table holds, or a pair of items: each item is looked up once
        // here, and only the classes that hold one, or that take pairs, are asked; the others
        // would take nothing.
        const QList<GenericPropertyClass *> &generics = currentOptionSet->optionDefinitions;
        std::vector<char> holding(size_t(generics.size()), 0);
        for (const QString &item : offered) {
            const auto holders = currentOptionSet->optionClassesByText.constFind(item);
            if (holders != currentOptionSet->optionClassesByText.constEnd())
                for (int place : *holders)
                    holding[size_t(place)] = 1;
        }
        for (int i = 0; i < generics.size(); ++i)
            if (holding[size_t(i)] || !generics[i]->joinedOptions().isEmpty())
                taken |= matchOptionsToProperty(element, configuration, generics[i], offered);
    }
    QStringList working = offered;
    if (useMappedProjectClasses) {
        // The classes take from one list in the order of their names, and an item one class took is
        // a null text to the classes after it. Each class is shown only the items it maps, the others
        // left out as null texts, which it passes over as it would pass over an item already taken.
        QStringList seen;
        seen.reserve(offered.size());
        for (int i = 0; i < offered.size(); ++i)
            seen.append(QString());
        for (const auto &[mapped, places] : classesMappingOptions(offered)) {
            for (int i : places)
                seen[i] = working[i];
            const bool took = applyOptionMap(element, configuration, mapped, seen);
            for (int i : places) {
                if (took && seen[i].isNull())
                    working[i] = QString();
                seen[i] = QString();
            }
            taken |= took;
        }
    }
    const auto target = [&](const char *family, const char *suffix) {
        return findPropertyClass(QString::fromLatin1(family) + QString::fromLatin1(suffix));
    };
    taken |= takeSeparateOptions(element, configuration, target("c_system_include_directories", ""),
                                 QStringLiteral("-isystem"), working);
    if (const char *suffix = entry->variantSuffix) {
        taken |= takeJoinedOptions(element, configuration, target("c_preprocessor_definitions", suffix),
                                   QStringLiteral("-D"), working);
        taken |= takeJoinedOptions(element, configuration, target("c_user_include_directories", suffix),
                                   QStringLiteral("-I"), working);
        taken |= takeSeparateOptions(element, configuration, target("c_macros_files", suffix),
                                     QStringLiteral("-imacros"), working);
        taken |= takeSeparateOptions(element, configuration, target("c_include_files", suffix),
                                     QStringLiteral("-include"), working);
    }
    taken |= setPropertiesFromToolchainOptions(element, configuration, working);
    working.removeAll(QString());
    const QString rest = working.join(QLatin1Char(';'));
    if (rest.isEmpty())
        removePropertyValue(element, additional, configuration);
    else
        setElementPropertyValue(element, additional, configuration, rest);
    if (taken)
        setElementPropertyValue(element, backup, configuration, given);
}

std::vector<std::pair<ProjectPropertyClass *, std::vector<int>>>
StandardProjectSystem::classesMappingOptions(const QStringList &options)
{
    if (!commandOptionIndexBuilt) {
        classesByCommandOption.clear();
        std::map<QString, int> places;
        for (PropertyClass *registered : nameRegistry)
            if (auto *mapped = dynamic_cast<ProjectPropertyClass *>(registered))
                places.emplace(mapped->name(), 0);
        int place = 0;
        for (auto &name : places)
            name.second = place++;
        for (PropertyClass *registered : nameRegistry)
            if (auto *mapped = dynamic_cast<ProjectPropertyClass *>(registered))
                for (auto option = mapped->commandLineOptions.cbegin(); option != mapped->commandLineOptions.cend();
                     ++option)
                    classesByCommandOption[option.key()].append({places[mapped->name()], mapped});
        commandOptionIndexBuilt = true;
    }
    // In the order of their names, as a walk of the whole registry meets them; of two classes of
    // one name, the first an option names.
    std::map<int, std::pair<ProjectPropertyClass *, std::vector<int>>> found;
    for (int i = 0; i < options.size(); ++i) {
        const auto mappers = classesByCommandOption.constFind(options[i]);
        if (mappers == classesByCommandOption.constEnd())
            continue;
        for (const auto &[place, mapped] : *mappers) {
            auto &entry = found.try_emplace(place, mapped, std::vector<int>()).first->second;
            if (entry.first == mapped && (entry.second.empty() || entry.second.back() != i))
                entry.second.push_back(i);
        }
    }
    std::vector<std::pair<ProjectPropertyClass *, std::vector<int>>> classes;
    classes.reserve(found.size());
    for (auto &entry : found)
        classes.push_back(std::move(entry.second));
    return classes;
}
