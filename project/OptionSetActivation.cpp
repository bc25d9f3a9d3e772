/*
 * Switches the project system between toolchain option sets. Activating a set registers its
 * classes, files them under the build steps they affect and then applies its defaults;
 * deactivating unregisters the classes and puts the saved defaults back. selectOptionSet ties the
 * two together through currentOptionSet.
 */
#include "OptionSet.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"

void StandardProjectSystem::addToPropertySet(PropertyClass *propertyClass, int index)
{
    stepClassSets[index].insert(propertyClass);
}

void StandardProjectSystem::activateOptionSet(OptionSet *set)
{
    // Which build steps a tool's classes make out of date: 2 C, 3 C++, 4 assembly, 7 linking.
    const struct
    {
        // Refers to the set's own vectors, so building the table copies no list.
        const std::vector<PropertyClass *> &classes;
        std::initializer_list<int> stepSets;
    } tools[] = {{set->assemblerClasses, {4}},
                 {set->compilerClasses, {2, 3}},
                 {set->cCompilerClasses, {2}},
                 {set->cppCompilerClasses, {3}},
                 {set->linkerClasses, {7}}};
    for (const auto &tool : tools) {
        for (PropertyClass *propertyClass : tool.classes) {
            registerPropertyClass(propertyClass);
            for (int index : tool.stepSets)
                addToPropertySet(propertyClass, index);
        }
    }
    for (PropertyValueGroupClass *group : set->groupClasses)
        registerPropertyClass(group);
    for (const OptionSet::DefaultOverride &override : set->defaultOverrides) {
        override.propertyClass->setDefaultValue(override.newDefault);
        if (auto *group = dynamic_cast<PropertyValueGroupClass *>(override.propertyClass)) {
            // A group's new default may name an entry that the group does not have; then only the
            // default text changes.
            if (group->findGroupEntry(override.newDefault))
                group->applyGroupEntryDefaults(this, override.newDefault);
        }
    }
}

void StandardProjectSystem::deactivateOptionSet(OptionSet *set)
{
    for (const std::vector<PropertyClass *> *classes : {&set->assemblerClasses, &set->compilerClasses,
                                                        &set->cCompilerClasses, &set->cppCompilerClasses,
                                                        &set->linkerClasses}) {
        for (PropertyClass *propertyClass : *classes)
            unregisterPropertyClass(propertyClass);
    }
    for (PropertyValueGroupClass *group : set->groupClasses)
        unregisterPropertyClass(group);
    for (const OptionSet::DefaultOverride &override : set->defaultOverrides)
        override.propertyClass->setDefaultValue(override.savedDefault);
}

// The old set must go first: both sets may override the same class, and restoring the saved
// default later would wipe out the new one. Null leaves no set active.
void StandardProjectSystem::selectOptionSet(OptionSet *set)
{
    if (currentOptionSet)
        deactivateOptionSet(currentOptionSet);
    currentOptionSet = set;
    if (set)
        activateOptionSet(set);
}
