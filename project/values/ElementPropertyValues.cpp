/*
 * Puts together the complete list of property values for an element in one configuration.
 * elementPropertyValues starts with the values of the applicable classes, adds rows that depend on
 * the kind of element, then the build macros and the rows of registered providers, and lets the
 * filters set what is read-only at the end. Rows appear in the order in which they are appended.
 * Lists made by other methods are merged through moveValues, which deletes the emptied source
 * list.
 */
#include "DynamicFolderPropertyValue.h"
#include "FileInformationValues.h"
#include "MacroPropertyClass.h"
#include "ProjectElement.h"
#include "ProjectPropertyValue.h"
#include "PropertyClass.h"
#include "ProjectSystemHelpers.h"
#include "PropertyValueList.h"
#include "PropertyValueProvider.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <algorithm>
#include <memory>

namespace {
// These lists are reused by several element kinds. At namespace scope the arrays behind them live
// as long as the lists themselves, so they can be passed on freely.
const std::initializer_list<const char *> kIndexingRows = {"project_inhibit_indexing", "code_completion_options"};
const std::initializer_list<const char *> kDatabaseRows = {"compilation_database_file",
                                                           "generate_compilation_database_file"};
const std::initializer_list<const char *> kBuildCommandRows = {
    "pre_build_command",  "pre_build_command_wd",  "pre_build_command_control",
    "post_build_command", "post_build_command_wd", "post_build_command_control"};

// The registered filters decide which of the rows shown may be edited.
void askFilters(const std::vector<PropertyValueFilter *> &filters, ProjectElement *element,
                const QString &configuration, PropertyValueList *list)
{
    if (filters.empty())
        return;
    // Filters get a copy of the row pointers: they can change a value, but cannot add, drop or
    // reorder rows in the list.
    std::vector<PropertyValue *> shown(list->begin(), list->end());
    for (PropertyValueFilter *filter : filters)
        filter->updateReadOnly(element, configuration, shown);
}

// Each build macro with its help and its value expanded as a command of the element would get it; a
// macro that only a build step sets (the target path, the link options) has no value outside the step.
void appendBuildMacroRows(StandardProjectSystem &system, ProjectElement *element, const QString &configuration,
                          PropertyValueList *list)
{
    const MacroMap macros = system.getMacros(element, configuration);
    for (MacroPropertyClass *macro : system.buildMacroClasses)
        appendInformationRow(list, macro,
                             system.systemMacros->replaceMacros(macros, macros.value(macro->macroName()), true, true));
}

// Hands the values of a list made elsewhere over to another list.
void moveValues(PropertyValueList *into, PropertyValueList *from)
{
    // The order matters: the values are appended first and the source is then emptied, so that the
    // list deleted on return no longer holds them.
    std::unique_ptr<PropertyValueList> owned(from);
    into->append(*owned);
    owned->clear();
}
}

void StandardProjectSystem::basePropertyValues(ProjectElement *element, const QString &configuration,
                                               PropertyValueList *list)
{
    moveValues(list, applicablePropertyValues(element, configuration));
}

// Says no for every configuration, so with this answer elementPropertyValues goes on to build the
// full list.
bool StandardProjectSystem::isPlainConfiguration(ProjectElement *)
{
    return false;
}

// Adds nothing when the element has no configuration element of its own.
void StandardProjectSystem::configurationPropertyValues(ProjectElement *element, const QString &configuration,
                                                        PropertyValueList *list)
{
    if (ProjectElement *own = configurationElement(element, configuration))
        moveValues(list, createPropertyValueList(element, own));
}

// Keeps only the pointer, and nothing here deletes it, so a provider has to be removed before it
// is destroyed. Providers are asked in the order they were added.
void StandardProjectSystem::addPropertyValueProvider(PropertyValueProvider *provider)
{
    propertyValueProviders.push_back(provider);
}

// Drops every entry for the provider, even if it was added twice; an unknown one changes nothing.
void StandardProjectSystem::removePropertyValueProvider(PropertyValueProvider *provider)
{
    propertyValueProviders.erase(
        std::remove(propertyValueProviders.begin(), propertyValueProviders.end(), provider),
        propertyValueProviders.end());
}

// Keeps the order of the names and leaves out those without a registered class.
void StandardProjectSystem::appendValueRows(PropertyValueList *list, ProjectElement *element,
                                            const QString &configuration,
                                            std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (PropertyClass *propertyClass = findPropertyClass(QString::fromLatin1(name)))
            list->append(newPropertyValue(propertyClass, configuration, element));
    }
}

// The informational classes are kept apart from the registry (no lookup finds them), so they come by member.
void StandardProjectSystem::appendTextRow(PropertyValueList *list, PropertyClass *propertyClass, const QString &text)
{
    appendInformationRow(list, propertyClass, text);
}

void StandardProjectSystem::appendFileDateRows(PropertyValueList *list, const QString &path)
{
    appendFileTimeRows(list, *this, path);
}

// Picks the value type by comparing class pointers, not names. The null checks keep a null class
// from matching a member that is itself null; such a call falls through to the plain value.
ProjectPropertyValue *StandardProjectSystem::newPropertyValue(PropertyClass *propertyClass,
                                                             const QString &configuration, ProjectElement *element)
{
    if (propertyClass && propertyClass == projectDirectoryClass)
        return new ProjectDirectoryProjectPropertyValue(this, propertyClass, configuration, element);
    if (propertyClass && propertyClass == macrosClass)
        return new ProjectMacrosProjectPropertyValue(this, propertyClass, configuration, element);
    return new ProjectPropertyValue(this, propertyClass, configuration, element);
}

// Makes values only for registered classes marked as listed, as plain ProjectPropertyValue objects
// set to auto-delete. The caller takes over the new list.
PropertyValueList *StandardProjectSystem::createRegisteredPropertyValues(ProjectElement *element,
                                                                         const QString &configuration)
{
    auto *list = new PropertyValueList(1);
    for (const AddedPropertyClass &added : addedClasses) {
        if (!added.listed)
            continue;
        auto *value = new ProjectPropertyValue(this, added.propertyClass, configuration, element);
        value->setAutoDelete(true);
        list->append(value);
    }
    return list;
}

// Returns a new list in every case, empty for a null element, so callers need no null check but
// have to take it over.
PropertyValueList *StandardProjectSystem::elementPropertyValues(ProjectElement *element,
                                                                const QString &configuration)
{
    auto *list = new PropertyValueList(1);
    if (!element)
        return list;
    // "Common" is never treated as plain. A plain configuration shows only its own values: no kind
    // rows, macros or providers, though the filters still run.
    if (configuration != QLatin1String("Common") &&
        isPlainConfiguration(findConfigurationElement(element, configuration, false))) {
        configurationPropertyValues(element, configuration, list);
        askFilters(propertyFilters, element, configuration, list);
        return list;
    }
    // An element directly inside a dynamic folder gets no applicable classes, but the rows for its
    // kind still follow.
    if (!isDynamicFolder(parentElement(element)))
        basePropertyValues(element, configuration, list);
    const auto rows = [&](std::initializer_list<const char *> names, const QString &in) {
        appendValueRows(list, element, in, names);
    };
    switch (element->kind) {
    case ProjectElement::File: {
        const QString path = getAbsoluteFilePath(element, configuration);
        appendTextRow(list, fullPathClass, path);
        // "file_name" is an attribute of the file element itself, which the configuration lookup never reads.
        appendTextRow(list, findPropertyClass(QStringLiteral("file_name")), element->fileNameAttribute());
        appendFileDateRows(list, path);
        rows(kIndexingRows, configuration);
        break;
    }
    case ProjectElement::Folder:
        appendFolderRows(list, element);
        rows(kIndexingRows, configuration);
        break;
    case ProjectElement::Project:
        // The names are split over two calls so that the full directory comes right after
        // "project_directory".
        rows({"project_type", "project_directory"}, configuration);
        appendTextRow(list, fullProjectDirectoryClass, projectDirectory(element));
        rows({"macros", "project_dependencies", "project_can_build_in_parallel", "package_dependencies",
              "batch_build_configurations"},
             configuration);
        rows(kIndexingRows, configuration);
        rows(kDatabaseRows, configuration);
        rows(kBuildCommandRows, configuration);
        addPropertyGroupValues(element, configuration, list);
        break;
    case ProjectElement::Solution: {
        const QString path = elementPath(element, configuration).absoluteFilePath();
        appendTextRow(list, nameClass, path);
        appendFileDateRows(list, path);
        rows({"macros", "package_directory"}, configuration);
        rows(kIndexingRows, configuration);
        rows(kDatabaseRows, configuration);
        rows(kBuildCommandRows, configuration);
        rows({"batch_build_configurations", "source_code_control_directory", "environment_variables"},
             configuration);
        break;
    }
    default:
        break;
    }
    appendBuildMacroRows(*this, element, configuration, list);
    // Providers come before the filters, so that their rows can be made read-only as well.
    for (PropertyValueProvider *provider : propertyValueProviders)
        provider->appendPropertyValues(element, configuration, list);
    askFilters(propertyFilters, element, configuration, list);
    return list;
}

// An ordinary folder has a single filter row, read from "Common" whatever configuration is shown.
// A dynamic folder gets four rows of its own value type: path, filter, recurse and exclude.
void StandardProjectSystem::appendFolderRows(PropertyValueList *list, ProjectElement *folder)
{
    // The filter class is shared, so its help text follows the kind of folder shown last.
    if (!isDynamicFolder(folder)) {
        filterClass->setFolderFilterDescription();
        appendValueRows(list, folder, QStringLiteral("Common"), {"filter"});
        return;
    }
    filterClass->setDynamicFolderFilterDescription();
    for (PropertyClass *folderClass : {pathClass, filterClass, recurseClass, excludeClass})
        list->append(new DynamicFolderPropertyValue(this, folderClass, folder));
}
