/*
 * Connects project elements to the property-group store: each method works out the group file, the
 * C++ setting and, where needed, the target of an element, and hands them to libraryGroups. The
 * file comes from the element's path property, so a change of that property takes effect on the
 * next call. Results are mostly appended to lists of the caller, which lets several sources
 * contribute in turn. Flattening is the exception, as it writes the groups' effects into the
 * element and then drops its reference to the file.
 */
#include "ProjectElement.h"
#include "PropertyValueGroupStore.h"
#include "PropertyValueGroupValue.h"
#include "PropertyValueList.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

// Library groups are included even when the element has no group file. C++ library groups from the
// source and package directories are left out unless the element uses C++.
QList<PropertyValueGroupClass *> StandardProjectSystem::elementPropertyGroups(ProjectElement *element,
                                                                             const QString &configuration)
{
    return libraryGroups->collectGroups(findPropertyGroupFile(element, configuration),
                                        usesCPlusPlus(element, configuration));
}

// Expands the path with an empty macro map, so nothing specific to the element is passed in.
// findPropertyGroupFile expands for the element instead, and the two can differ for a path that
// uses the element's macros.
QString StandardProjectSystem::globalPropertyGroupFile(ProjectElement *element, const QString &configuration)
{
    return systemMacros->replaceMacros(
        MacroMap(), getPropertyValue(element, propertyGroupsFilePathClass, configuration), true, true);
}

void StandardProjectSystem::clearPackageCache()
{
    // Only marks the package directory for a new scan at the next request. Groups already handed
    // out stay valid, and the other library directories keep their cached lists.
    libraryGroups->packageLibraries.invalidate();
}

// Returns null when the path is empty or "None" or the file cannot be loaded. The store's methods
// accept null and then work without project groups.
PropertyValueGroupFile *StandardProjectSystem::findPropertyGroupFile(ProjectElement *element,
                                                                     const QString &configuration)
{
    return libraryGroups->projectFile(getExpandedPropertyValue(element, propertyGroupsFilePathClass, configuration));
}

QList<PropertyValueGroupClass *> StandardProjectSystem::propertyGroupsOfFile(const QString &fileName, bool cpp)
{
    return libraryGroups->collectGroups(libraryGroups->projectFile(fileName), cpp);
}

// For callers that have a file name and a target but no element. The overload below derives both
// from the element and its configuration.
PropertyValueGroupClass *StandardProjectSystem::findPropertyGroup(const QString &fileName, const QString &groupName,
                                                                  bool cpp, unsigned target)
{
    return libraryGroups->findGroup(libraryGroups->projectFile(fileName), groupName, cpp, target);
}

PropertyValueGroupClass *StandardProjectSystem::findPropertyGroup(ProjectElement *element,
                                                                  const QString &configuration,
                                                                  const QString &groupName, bool cpp)
{
    return libraryGroups->findGroup(findPropertyGroupFile(element, configuration), groupName, cpp,
                                    targetId(element, configuration));
}

void StandardProjectSystem::addPropertyGroupDefines(ProjectElement *element, const QString &configuration,
                                                    QStringList &list)
{
    libraryGroups->defineOptions(findPropertyGroupFile(element, configuration), element, configuration,
                                 usesCPlusPlus(element, configuration), list);
}

void StandardProjectSystem::addPropertyGroupIncludes(ProjectElement *element, const QString &configuration,
                                                     QStringList &list)
{
    libraryGroups->addIncludeOptions(findPropertyGroupFile(element, configuration), element, configuration,
                                     usesCPlusPlus(element, configuration), list);
}

void StandardProjectSystem::addPackageDependencies(ProjectElement *project, const QString &configuration,
                                                   QStringList &list)
{
    // The property class may be unknown, in which case only the groups contribute. Names already
    // in the list are skipped along with empty parts: with A in the list, "A;;B" adds just B.
    if (PropertyClass *packages = findPropertyClass(QStringLiteral("package_dependencies"))) {
        const QStringList names =
            getPropertyValue(project, packages, configuration).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &name : names)
            if (!list.contains(name))
                list.append(name);
    }
    // Packages from the groups follow those of the property, and they use the path expanded
    // without the element's macros.
    libraryGroups->addPackages(libraryGroups->projectFile(globalPropertyGroupFile(project, configuration)), project,
                               configuration, usesCPlusPlus(project, configuration), list);
}

// Looks at the children only, going down into nested solutions, so packages of the element passed
// in are not added. Since one list is shared by the whole walk, a package named in the property of
// two projects is added once.
void StandardProjectSystem::collectPackageDependencies(ProjectElement *element, const QString &configuration,
                                                       QStringList &list)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isProject(child))
            addPackageDependencies(child, configuration, list);
        else if (isSolution(child))
            collectPackageDependencies(child, configuration, list);
    }
}

// Libraries from the groups come before the files listed in the linker property, an order a linker
// may depend on. The host project system takes nothing from the groups.
QStringList StandardProjectSystem::linkLibraries(ProjectElement *element, const QString &configuration)
{
    QStringList libraries;
    if (!isHostProjectSystem())
        libraries = libraryGroups->libraryFiles(findPropertyGroupFile(element, configuration), element, configuration,
                                                usesCPlusPlus(element, configuration));
    return libraries + getPropertyValueList(element, findPropertyClass(QStringLiteral("linker_additional_files")),
                                            configuration, QString(), true, false, false);
}

// The values must be applied while the element still refers to the group file. Once the path
// property is removed, the file can no longer be found through this configuration.
void StandardProjectSystem::flattenPropertyGroups(ProjectElement *element, const QString &configuration)
{
    libraryGroups->applyToProject(findPropertyGroupFile(element, configuration), element, configuration);
    removePropertyValue(element, propertyGroupsFilePathClass, configuration);
}

void StandardProjectSystem::addPropertyGroupValues(ProjectElement *element, const QString &configuration,
                                                   PropertyValueList *values)
{
    // Project types for which groups from the library directories are offered. Groups from the
    // project's own file are not held to this list.
    static const QStringList restrictedTypes{QStringLiteral("Executable"), QStringLiteral("Library"),
                                             QStringLiteral("Object file"),
                                             QStringLiteral("Externally Built Executable")};
    const QString projectType = getPropertyValue(element, projectTypeClass, configuration);
    const unsigned target = targetId(element, configuration);
    for (PropertyValueGroupClass *group : elementPropertyGroups(element, configuration)) {
        // The library's own groups (processors, variants) mean nothing to staging or combining projects.
        if (group->isFromLibrary() && !restrictedTypes.contains(projectType))
            continue;
        if (!group->appliesToTarget(target))
            continue;
        // One value object is made for each group that passes both checks. It is allocated here
        // and marked for automatic deletion, so this method does not free it after appending it.
        auto *value = new PropertyValueGroupValue(this, group, element, configuration);
        value->setAutoDelete(true);
        values->append(value);
    }
}
