/*
 * Holds the registry of property classes and the state of the open solution, and gives neutral
 * answers for operations a toolchain system may override. addOwnedClass and addPropertyClass both
 * end in registerPropertyClass, which writes nameRegistry; the two findPropertyClass overloads
 * read it, the C-text one through a cache. A change to the registry has to drop that cache and the
 * command-option index, so new code should go through registerPropertyClass and
 * unregisterPropertyClass instead of editing the map. closeSolution resets the solution's state
 * and leaves the classes registered for the next one.
 */
#include "ProjectSystem.h"
#include "MacroPropertyClass.h"
#include "ProductInformation.h"
#include "PropertyChangeRecord.h"
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyClass.h"
#include "PropertyValueGroupStore.h"
#include "SystemMacros.h"

#include <string_view>

ProjectSystem::ProjectSystem(SystemMacros *systemMacros, const QStringList &fileTypes, const QStringList &projectTypes,
                             const QString &templatesFile, ProjectSystemHelpers *helpers, const QString &corvelDirText)
    : fileTypes(fileTypes), projectTypes(projectTypes), templatesFile(templatesFile),
      defaultTemplatesFile(templatesFile), systemMacros(systemMacros), helpers(helpers), corvelDirText(corvelDirText)
{
    // Runs once the members are initialised. The object is not yet a derived system here, so a
    // virtual call made from this point reaches this class's version.
    createGeneralOptions();
}

// Defined here because the owning pointers need PropertyClass and PropertyValueGroupStore as
// complete types, which the header only declares.
ProjectSystem::~ProjectSystem() = default;

void ProjectSystem::closeSolution()
{
    projectNames.clear();
    solutions.clear();
    loadingSolutionFiles.clear();
    delete solution;
    solution = nullptr;
    propertyChangeRecords.clear();
    if (libraryGroups)
        libraryGroups->clear();
    openSolutionFileName.clear();
    templatesFile = defaultTemplatesFile;
    solutionOpen = false;
    // Nothing may point into the released tree.
    templatedProjects.clear();
    dynamicFolders.clear();
    replacedImportNodes.clear();
    // The cached macros belong to an element of the deleted tree. Forgetting that element as well
    // keeps a new element at the same address from being taken for it.
    macroCacheElement = nullptr;
    macroCache.clear();
}

PropertyClass *ProjectSystem::addOwnedClass(PropertyClass *propertyClass)
{
    keepClass(propertyClass);
    registerPropertyClass(propertyClass);
    return propertyClass;
}

PropertyClass *ProjectSystem::keepClass(PropertyClass *propertyClass)
{
    // Takes ownership: the class lives as long as this object, even after its name is unregistered
    // or taken by another class.
    ownedClasses.emplace_back(propertyClass);
    return propertyClass;
}

void ProjectSystem::registerPropertyClass(PropertyClass *propertyClass)
{
    // Cleared before anything else because the cache also remembers failed look-ups: a name asked
    // for too early is stored as null and would stay unfound after its registration.
    classesByLatin1Name.clear();
    commandOptionIndexBuilt = false;
    // One walk of the registry: the place a new name goes is the hint of its insertion.
    const QString &name = propertyClass->name();
    auto entry = nameRegistry.lowerBound(name);
    if (entry == nameRegistry.end() || entry.key() != name) {
        // With "A" and "C" registered, lowerBound for "B" gives "C", and the new entry goes in
        // just before it.
        nameRegistry.insert(entry, name, propertyClass);
        return;
    }
    if (entry.value() == propertyClass)
        return;
    if (helpers)
        helpers->reportMessages(nullptr, QString(), QStringLiteral("PropertyClass Multiple Definition"),
                                QStringList(propertyClass->name()));
    // Changes the registry entry alone; the replaced class is not deleted, so pointers already
    // held to it are unaffected.
    entry.value() = propertyClass;
}

void ProjectSystem::unregisterPropertyClass(PropertyClass *propertyClass)
{
    classesByLatin1Name.clear();
    commandOptionIndexBuilt = false;
    // Another class that took the name since stays findable.
    auto entry = nameRegistry.find(propertyClass->name());
    // Compares the pointer, not just the name. The class must still be alive at this call, since
    // its name is read, and it is not deleted here.
    if (entry != nameRegistry.end() && entry.value() == propertyClass)
        nameRegistry.erase(entry);
}

void ProjectSystem::addPropertyClass(PropertyClass *propertyClass, bool listed, int category)
{
    // Looks at earlier additions only. A name registered by another route is not found here, so
    // registerPropertyClass lets the added class replace it and reports the clash. No ownership is
    // taken.
    for (const AddedPropertyClass &added : addedClasses) {
        if (added.propertyClass->name() == propertyClass->name())
            return;
    }
    addedClasses.push_back({propertyClass, listed, category});
    registerPropertyClass(propertyClass);
}

PropertyClass *ProjectSystem::findPropertyClass(const QString &name) const
{
    return nameRegistry.value(name);
}

PropertyClass *ProjectSystem::findPropertyClass(const char *name)
{
    // The name must not be null. The view borrows the caller's characters for the search; the map
    // makes its own copy when the entry is added.
    const std::string_view key(name);
    const auto it = classesByLatin1Name.find(key);
    if (it != classesByLatin1Name.end())
        return it->second;
    PropertyClass *found = nameRegistry.value(QString::fromLatin1(name));
    // A null result is stored too, so repeated questions about an unknown name skip the registry.
    classesByLatin1Name.emplace(key, found);
    return found;
}

QList<ProjectElement *> ProjectSystem::indexedSourceFiles(ProjectElement *, const QString &)
{
    return {};
}

QString ProjectSystem::objectFileExtension()
{
    return QString();
}

QString ProjectSystem::libraryFileExtension()
{
    return QString();
}

QString ProjectSystem::executableFileExtension(ProjectElement *, const QString &)
{
    return QString();
}

QString ProjectSystem::templatesFilePath()
{
    // Expanded at each call, while templatesFile keeps its macros, so the result follows later
    // changes of their values.
    return systemMacros->replaceSystemMacros(templatesFile);
}

void ProjectSystem::upgradeElementPaths(ProjectElement *) {}

QString ProjectSystem::upgradePath(const QString &text)
{
    return text;
}

// Leaves the flag as it was, so the next element that does write an entry still knows whether a
// comma is due.
void ProjectSystem::writeCompileCommands(QTextStream &, ProjectElement *, const QString &, bool &) {}

void ProjectSystem::applyTemplateTarget(ProjectElement *, unsigned) {}

QString ProjectSystem::platformName()
{
    // The leading :: selects the free function; inside the class the bare name would find this
    // member.
    return QString::fromLatin1(::platformName());
}

unsigned ProjectSystem::targetId(ProjectElement *, const QString &)
{
    return unsigned(::targetId());
}

void ProjectSystem::buildOutputs(ProjectElement *element, const QString &configuration, QStringList &files)
{
    // Adds at most one file and keeps what the list already holds; an element without an output
    // name adds nothing.
    const QString name = outputFileNameOf(element, configuration, false);
    if (!name.isEmpty())
        files.append(name);
}

bool ProjectSystem::canPreprocess(ProjectElement *element, const QString &configuration)
{
    return isBuildable(element, configuration);
}

QString ProjectSystem::preprocessCommand(ProjectElement *, const QString &, bool, const QString &, Builder *)
{
    return QString();
}

QStringList ProjectSystem::compileArguments(ProjectElement *, const QString &)
{
    return {};
}

QStringList ProjectSystem::languageOptions(ProjectElement *, const QString &)
{
    return {};
}

bool ProjectSystem::isCOrCxxSource(ProjectElement *, const QString &)
{
    return false;
}

void ProjectSystem::syntaxCheckCommand(ProjectElement *, const QString &, Builder *) {}

int ProjectSystem::sourceLanguage(ProjectElement *, const QString &)
{
    return 0;
}

void ProjectSystem::clangTidyStep(ProjectElement *, const QString &, Builder *) {}

QString ProjectSystem::reservedText(ProjectElement *, const QString &)
{
    return QString();
}

bool ProjectSystem::reservedCondition(ProjectElement *, const QString &)
{
    return false;
}

bool ProjectSystem::scanModuleDependencies(ProjectElement *, const QString &)
{
    return false;
}

QList<ProjectElement *> ProjectSystem::prerequisiteElements(ProjectElement *, const QString &)
{
    return {};
}

bool ProjectSystem::isLoaderConfiguration(ProjectElement *)
{
    return false;
}

PropertyValueList *ProjectSystem::createRegisteredPropertyValues(ProjectElement *, const QString &)
{
    return nullptr;
}

void ProjectSystem::initialiseLoaderConfiguration(ProjectElement *) {}

bool ProjectSystem::fallbackPropertyValue(ProjectElement *, const QString &, PropertyClass *, QString &)
{
    return false;
}

bool ProjectSystem::reservedQuery(ProjectElement *, const QString &)
{
    return false;
}

bool ProjectSystem::reservedCheck(ProjectElement *, const QString &)
{
    return false;
}
