#include "GenericProjectOptions.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "BuildValueCache.h"
#include "SystemMacros.h"

namespace {
// The property sets each tool list's classes join: assembler, compiler, C compiler, C++ compiler, linker.
const std::vector<int> kToolActions[GenericProjectOptions::ToolCount] = {{4}, {2, 3}, {2}, {3}, {7}};
}

void StandardProjectSystem::selectGenericOptions(ProjectElement *element, const QString &configuration)
{
    PropertyClass *fileClass = ProjectSystem::findPropertyClass("build_generic_options_file_name");
    QString fileName;
    bool own = false;
    if (fileClass && element) {
        // While a build runs the answer is the same for all elements below one holder of values.
        ProjectElement *holder = macroCacheEnabled ? BuildValueCache::valueHolder(element) : nullptr;
        const BuildValueCache::TracedValue *cached =
            holder ? buildValues.findTracedValue(holder, fileClass, configuration) : nullptr;
        if (cached) {
            fileName = cached->value;
            own = cached->own;
        } else {
            own = testPropertyValue(element, fileClass, configuration, fileName);
            if (holder)
                buildValues.storeTracedValue(holder, fileClass, configuration, {fileName, own});
        }
    }
    if (own) {
        fileName = expandMacros(element, fileName, configuration);
    } else {
        // Lookups select before every read, so the default is expanded once and kept.
        if (expandedDefaultOptionSetFile.isEmpty()) {
            const QString written = fileClass ? fileClass->defaultValue() : defaultOptionSetFile;
            expandedDefaultOptionSetFile = element ? expandMacros(element, written, configuration)
                                                   : systemMacros->replaceSystemMacros(written);
        }
        fileName = expandedDefaultOptionSetFile;
    }
    if (currentOptionSet && currentOptionSet->fileName == fileName)
        return;
    if (fileName.isEmpty()) {
        selectOptionSet(nullptr);
        return;
    }
    for (const auto &options : optionSets) {
        if (options->fileName == fileName) {
            selectOptionSet(options.get());
            return;
        }
    }
    if (GenericProjectOptions *loaded = loadGenericOptionsFile(fileName))
        selectOptionSet(loaded);
}

GenericProjectOptions *StandardProjectSystem::loadGenericOptionsFile(const QString &fileName)
{
    std::unique_ptr<GenericProjectOptions> options = GenericProjectOptions::load(fileName, systemMacros, this);
    if (!options)
        return nullptr;
    optionSets.push_back(std::move(options));
    return optionSets.back().get();
}

void StandardProjectSystem::selectOptionSet(GenericProjectOptions *options)
{
    if (options != currentOptionSet)
        buildValues.clear();
    if (currentOptionSet)
        deactivateOptionSet(currentOptionSet);
    currentOptionSet = options;
    if (options)
        activateOptionSet(options);
}

void StandardProjectSystem::deactivateOptionSet(GenericProjectOptions *options)
{
    // A class the file's option stood in for gets its name back.
    auto unregister = [this](PropertyClass *propertyClass) {
        unregisterPropertyClass(propertyClass);
        PropertyClass *displaced = displacedClasses.take(propertyClass->name());
        if (displaced && !ProjectSystem::findPropertyClass(propertyClass->name()))
            ProjectSystem::registerPropertyClass(displaced);
    };
    for (const auto &list : options->tools)
        for (PropertyClass *propertyClass : list)
            unregister(propertyClass);
    for (PropertyClass *group : options->groupDefinitions)
        unregister(group);
    for (const auto &entry : options->overrides)
        entry.propertyClass->setDefaultValue(entry.previousDefault);
}

void StandardProjectSystem::activateOptionSet(GenericProjectOptions *options)
{
    for (int tool = 0; tool < GenericProjectOptions::ToolCount; ++tool) {
        for (PropertyClass *propertyClass : options->tools[tool]) {
            takeOverName(propertyClass);
            if (!options->inPropertySets)
                for (int action : kToolActions[tool])
                    addToPropertySet(propertyClass, action);
        }
    }
    options->inPropertySets = true;
    for (PropertyClass *group : options->groupDefinitions)
        takeOverName(group);
    for (const auto &entry : options->overrides) {
        entry.propertyClass->setDefaultValue(entry.newDefault);
        if (auto *group = dynamic_cast<PropertyValueGroupClass *>(entry.propertyClass))
            group->applyGroupEntryDefaults(this, entry.newDefault);
    }
}

PropertyClass *StandardProjectSystem::findGenericOption(const QString &name)
{
    if (!currentOptionSet)
        return nullptr;
    for (const auto &list : currentOptionSet->tools)
        for (PropertyClass *propertyClass : list)
            if (propertyClass->name() == name)
                return propertyClass;
    return nullptr;
}

void StandardProjectSystem::takeOverName(PropertyClass *propertyClass)
{
    PropertyClass *holder = ProjectSystem::findPropertyClass(propertyClass->name());
    if (holder && holder != propertyClass && !displacedClasses.contains(propertyClass->name()))
        displacedClasses.insert(propertyClass->name(), holder);
    ProjectSystem::registerPropertyClass(propertyClass);
}
