/*
 * Builds the standard project system and gives the plain answers that toolchain systems override.
 * Construction hands the base the known file and project types, then creates the property-group
 * store and the project options. Closing a solution drops the tree first, then the cached lists
 * and the active option set. Several methods only adapt an XMLElement to a ProjectElement and pass
 * the call to the overload that does the work.
 */
#include "StandardProjectSystem.h"
#include "GenericProjectOptions.h"
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "PropertyValueGroupStore.h"
#include "SystemMacros.h"

namespace {
// Both lists come from free functions because the base constructor takes them before any member of
// this class exists.
QStringList standardFileTypes()
{
    return {QStringLiteral("C"), QStringLiteral("C++"), QStringLiteral("Assembly"),
            QStringLiteral("Section Placement"), QStringLiteral("Memory Map"),
            QStringLiteral("Register Definitions"), QStringLiteral("Threads Script"),
            QStringLiteral("Target Script"), QStringLiteral("Reset Script"), QStringLiteral("Linker Script"),
            QStringLiteral("Executable"), QStringLiteral("Library"), QStringLiteral("Object file")};
}

// isExecutableProject compares a project's type with two of these texts, case included, so
// renaming either means changing it there too.
QStringList standardProjectTypes()
{
    return {QStringLiteral("Executable"),
            QStringLiteral("Library"),
            QStringLiteral("Object file"),
            QStringLiteral("Staging"),
            QStringLiteral("Combining"),
            QStringLiteral("Externally Built Executable"),
            QStringLiteral("Externally Built Library"),
            QStringLiteral("Externally Built Object file"),
            QStringLiteral("Preprocess")};
}
}

// The options file name is macro-expanded in the initializer list, so systemMacros must not be
// null.
StandardProjectSystem::StandardProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                                             const QStringList &loadFileTypes, bool listCacheEnabled,
                                             const QString &defaultOptionsFile, ProjectSystemHelpers *helpers,
                                             const QString &corvelDirText)
    : ProjectSystem(systemMacros, standardFileTypes(), standardProjectTypes(), templatesFile, helpers,
                    corvelDirText),
      listCacheEnabled(listCacheEnabled), defaultOptionSetFile(systemMacros->replaceSystemMacros(defaultOptionsFile)),
      loadFileTypes(loadFileTypes)
{
    // The store receives this object while it is still under construction. Virtual calls made from
    // here or from createProjectOptions reach this class's versions, not a toolchain system's.
    libraryGroups = std::make_unique<PropertyValueGroupStore>(this);
    createProjectOptions();
}

// Owners close the solution first; a tree still open here is released with the system all the same.
StandardProjectSystem::~StandardProjectSystem()
{
    // Runs before the members are destroyed, so the caches still exist while the tree goes. A null
    // solution is fine.
    delete solution;
}

QString StandardProjectSystem::getPlatform(ProjectElement *element, const QString &configuration)
{
    // Without an element the answer is the system's own platform name.
    if (!element)
        return platformName();
    return getPropertyValue(element, platformClass, configuration);
}

void StandardProjectSystem::closeSolution()
{
    ProjectSystem::closeSolution();
    // The records hold raw element pointers, so they must not outlive the tree.
    elementListCache.clear();
    // Unregisters the active set's classes and restores the defaults it overrode, so the next
    // solution doesn't inherit them.
    selectOptionSet(nullptr);
}

PropertyClass *StandardProjectSystem::lookupPropertyClass(ProjectElement *, const QString &name)
{
    // The unqualified call is virtual, so a derived system's registry lookup applies here too.
    return findPropertyClass(name);
}

QString StandardProjectSystem::debugProjectName(ProjectElement *element, const QString &configuration)
{
    return element ? expandedValue(element, "debug_project_name", configuration) : QString();
}

bool StandardProjectSystem::isExecutableProject(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return false;
    // Must come before the type is read: the active option set can override property defaults. The
    // query may therefore change which set is current.
    selectGenericOptions(element, configuration);
    const QString type = getProjectType(element, configuration);
    return type == QLatin1String("Executable") || type == QLatin1String("Externally Built Executable");
}

bool StandardProjectSystem::isCompilable(ProjectElement *element, const QString &configuration)
{
    // Follows hasOutputFile, so a toolchain system that overrides that one changes this answer as
    // well.
    return hasOutputFile(element, configuration);
}

QString StandardProjectSystem::elementDisplayName(ProjectElement *element)
{
    return elementName(element);
}

bool StandardProjectSystem::isHostProjectSystem()
{
    return false;
}

bool StandardProjectSystem::linkerLogFileName(ProjectElement *, const QString &, QString &)
{
    // The path is left untouched; callers must test the result before using it.
    return false;
}

bool StandardProjectSystem::usesBrannocLinker(ProjectElement *, const QString &)
{
    return false;
}

QStringList StandardProjectSystem::linkerSearchPaths(ProjectElement *, const QString &)
{
    return {};
}

void StandardProjectSystem::linkerScriptOptions(ProjectElement *, const QString &, int, const QString &,
                                                QStringList &)
{
}

void StandardProjectSystem::appendLinkerSymbolFiles(ProjectElement *, const QString &, QStringList &) {}

void StandardProjectSystem::reservedHook(ProjectElement *, const QString &) {}

bool StandardProjectSystem::setPropertiesFromToolchainOptions(ProjectElement *, const QString &, QStringList &)
{
    return false;
}

QString StandardProjectSystem::getPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                                const QString &configuration)
{
    ProjectElement *projectElement = asProjectElement(element);
    // The narrowed pointer type selects the ProjectElement overload; passing the XMLElement would
    // call this method again without end. Anything that is no project element gives an empty text,
    // which looks the same as an empty value.
    return projectElement ? getPropertyValue(projectElement, propertyClass, configuration) : QString();
}

QString StandardProjectSystem::getElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                                       const QString &configuration)
{
    ProjectElement *projectElement = asProjectElement(element);
    return projectElement ? getElementPropertyValue(projectElement, propertyClass, configuration) : QString();
}

void StandardProjectSystem::setElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                                    const QString &configuration, const QString &text)
{
    // For anything but a project element the write is dropped silently.
    if (ProjectElement *projectElement = asProjectElement(element))
        setElementPropertyValue(projectElement, propertyClass, configuration, text);
}

XMLElement *StandardProjectSystem::projectOf(XMLElement *element)
{
    return projectOf(asProjectElement(element));
}

PropertyClass *StandardProjectSystem::findPropertyClass(const QString &name)
{
    // The qualification is needed: a plain call would come back to this override and never end.
    return ProjectSystem::findPropertyClass(name);
}

void StandardProjectSystem::clearChangeList()
{
    propertyChangeRecords.clear();
}
