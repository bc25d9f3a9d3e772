/*
 * Classifies the nodes of a solution: first what type a file is, then which action a build takes
 * for a file, folder or project. The type comes from the element's cache, else its file_type
 * property, else its name and, for XML, its document type. buildActionFor is the way into the
 * actions: it sends projects to projectBuildAction, and files and folders to fileBuildAction,
 * which turns the answer of fileType into an action. Types are compared as plain text, so a type
 * fileTypeFromName returns must match the later comparisons letter for letter.
 */
#include "FileNameClasses.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "XMLSniffing.h"

#include <QFile>

namespace {
const QString kDefault = QStringLiteral("Default");
const QString kExternalPrefix = QStringLiteral("Externally Built");

// The file type an XML file declares through its document type; empty for any other.
QString xmlFileType(const QString &path)
{
    const char *docType = xmlFileDocumentType(QFile::encodeName(path).constData());
    if (!docType)
        return QString();
    // A QLatin1String only points at the text, so docType must stay valid until the last
    // comparison.
    const QLatin1String name(docType);
    if (name == QLatin1String("Board_Memory_Definition_File"))
        return QStringLiteral("Memory Map");
    if (name == QLatin1String("Linker_Placement_File"))
        return QStringLiteral("Section Placement");
    if (name == QLatin1String("Register_Definition_File"))
        return QStringLiteral("Register Definitions");
    return QString();
}
}

// A name without a property class reads as empty, which callers cannot tell from an empty value; a
// misspelt name therefore raises no error.
QString StandardProjectSystem::namedPropertyValue(ProjectElement *element, const char *name,
                                                  const QString &configuration)
{
    PropertyClass *propertyClass = ProjectSystem::findPropertyClass(name);
    return propertyClass ? getPropertyValue(element, propertyClass, configuration) : QString();
}

QString StandardProjectSystem::fileCodecName(ProjectElement *element)
{
    // The codec is read from Common alone, so it does not follow the configuration being built.
    return element ? namedPropertyValue(element, "file_codec", QStringLiteral("Common")) : QString();
}

bool StandardProjectSystem::isExternallyBuilt(ProjectElement *element, const QString &configuration)
{
    // Holds for both "Externally Built Executable" and "Externally Built Library", since only the
    // start is compared.
    return getProjectType(element, configuration).startsWith(kExternalPrefix);
}

QString StandardProjectSystem::fileTypeFromName(ProjectElement *element, const QString &configuration)
{
    // Lower case makes the tests below ignore how the suffix is written: "MAIN.C" gives "c" and so
    // C, not C++.
    const QString suffix = getSuffix(element, configuration, false).toLower();
    if (suffix == QLatin1String("c"))
        return QStringLiteral("C");
    if (isCPlusPlusExtension(suffix))
        return QStringLiteral("C++");
    if (suffix == QLatin1String("h") || isCPlusPlusHeaderExtension(suffix))
        return QStringLiteral("Header");
    if (suffix == QLatin1String("asm") || suffix == QLatin1String("s"))
        return QStringLiteral("Assembly");
    // Only an XML file with one of the known document types is settled here; any other goes on to
    // the tests below.
    if (suffix == QLatin1String("xml")) {
        const QString type = xmlFileType(getAbsoluteFilePath(element, configuration));
        if (!type.isEmpty())
            return type;
    }
    // The extension functions are compared with their dot, the suffix comes without one: "o"
    // becomes ".o".
    const QString dotted = QLatin1Char('.') + suffix;
    if (dotted == objectFileExtension())
        return QStringLiteral("Object file");
    if (dotted == executableFileExtension(element, configuration))
        return QStringLiteral("Executable");
    if (dotted == libraryFileExtension())
        return QStringLiteral("Library");
    if (suffix == QLatin1String("ld"))
        return QStringLiteral("Linker Script");
    return QString();
}

QString StandardProjectSystem::fileType(ProjectElement *element, const QString &configuration)
{
    if (!element || isProject(element))
        return QString();
    // Must come before the cache is read, since a cached type holds only for the file name as last
    // resolved.
    element->resolveFileName(configuration);
    QString type = element->cachedFileType;
    if (type.isEmpty()) {
        type = namedPropertyValue(element, "file_type", configuration);
        // A file_type other than "Default" wins over the name. When the name tells nothing either,
        // "Default" itself stays as the result.
        if (type.isEmpty() || type == kDefault) {
            const QString derived = fileTypeFromName(element, configuration);
            if (!derived.isEmpty())
                type = derived;
            // "Default" is cached too, so an unrecognised file is not looked at again until it is re-resolved.
            setCachedFileType(element, type);
        }
    }
    // Applied after caching, so the cache keeps plain "C" and the property is asked on each call:
    // with "Yes", main.c gives C++ here while "C" stays cached.
    if (type == QLatin1String("C") &&
        namedPropertyValue(element, "c_files_are_cpp", configuration) == QLatin1String("Yes"))
        return QStringLiteral("C++");
    return type;
}

int StandardProjectSystem::sourceLanguage(ProjectElement *element, const QString &configuration)
{
    // Follows fileType, so a .c file under c_files_are_cpp gives 2, and types such as "Assembly"
    // or an empty one give 0.
    const QString type = fileType(element, configuration);
    if (type == QLatin1String("C"))
        return 1;
    if (type == QLatin1String("C++"))
        return 2;
    return type == QLatin1String("Header") ? 3 : 0;
}

int StandardProjectSystem::precompiledHeaderKind(ProjectElement *, const QString &)
{
    return None;
}

int StandardProjectSystem::projectBuildAction(ProjectElement *project, const QString &configuration)
{
    const QString type = getProjectType(project, configuration);
    const auto commandSet = [&](const char *name) {
        return !namedPropertyValue(project, name, configuration).isEmpty();
    };
    if (type == QLatin1String("Executable"))
        return LinkExecutable;
    if (type == QLatin1String("Library"))
        return ArchiveLibrary;
    if (type == QLatin1String("Staging"))
        return Stage;
    if (type == QLatin1String("Combining"))
        return Combine;
    if (type == QLatin1String("Externally Built Executable")) {
        // Linking needs a command and no named build file: external_link_command alone gives
        // LinkExecutable, while setting external_build_file_name as well gives Input. The C++ link
        // command counts only if the project uses C++.
        const bool linkCommand = commandSet("external_link_command") ||
                                 (usesCPlusPlus(project, configuration) && commandSet("external_cpp_link_command"));
        return linkCommand && !commandSet("external_build_file_name") ? LinkExecutable : Input;
    }
    if (type == QLatin1String("Externally Built Library"))
        return commandSet("external_archive_command") ? ArchiveLibrary : Input;
    return None;
}

int StandardProjectSystem::fileBuildAction(ProjectElement *file, const QString &configuration, unsigned flags)
{
    // Tested first, so exclusion also holds in staging and combining projects.
    if (namedPropertyValue(file, "build_exclude_from_build", configuration) == QLatin1String("Yes"))
        return Excluded;
    ProjectElement *project = projectOf(file);
    if (!project)
        return None;
    const QString projectType = getProjectType(file, configuration);
    // Staging takes a file whatever its type and Combining takes none, so the file type matters
    // only after these two.
    if (projectType == QLatin1String("Staging"))
        return Stage;
    if (projectType == QLatin1String("Combining"))
        return None;
    const bool external = projectType.startsWith(kExternalPrefix);
    // An externally built project compiles a source only with the user's command for it.
    const auto source = [&](int action, const char *externalCommand) {
        // In an ordinary project the action stands without a look at the command; in an external
        // one an empty external_c_compile_command turns CompileC into None.
        return !external || !namedPropertyValue(file, externalCommand, configuration).isEmpty() ? action
                                                                                                 : None;
    };
    const QString type = fileType(file, configuration);
    if (type == QLatin1String("C"))
        return source(CompileC, "external_c_compile_command");
    if (type == QLatin1String("C++"))
        return source(CompileCpp, "external_cpp_compile_command");
    if (type == QLatin1String("Assembly"))
        return source(Assemble, "external_assemble_command");
    if (type == QLatin1String("Object file") || type == QLatin1String("Executable") ||
        type == QLatin1String("Library"))
        return Input;
    if (type == QLatin1String("Header")) {
        if (flags & ClassifyHeadersAsSources)
            return usesCPlusPlus(project, configuration) ? CompileCpp : CompileC;
        return precompiledHeaderKind(file, configuration);
    }
    return None;
}

int StandardProjectSystem::buildActionFor(ProjectElement *element, const QString &configuration, unsigned flags)
{
    if (!element)
        return None;
    // A build classifies each file for its job, its step count, its step and the archive or link;
    // a folder's class changes with its unity file, so only files are kept.
    if (macroCacheEnabled && element->kind == ProjectElement::File) {
        // ClassifyHeadersAsSources is the only flag fileBuildAction reads, so the key is 0 or 1
        // and calls differing in other bits share an entry. A further flag read there must become
        // part of this key.
        const int key = (flags & ClassifyHeadersAsSources) ? 1 : 0;
        if (const int *action = buildValues.findAction(element, key, configuration))
            return *action;
        const int action = fileBuildAction(element, configuration, flags);
        buildValues.storeAction(element, key, configuration, action);
        return action;
    }
    switch (element->kind) {
    case ProjectElement::Project:
        return projectBuildAction(element, configuration);
    case ProjectElement::Folder:
        // A folder stands for a file only where its name resolves to one in this configuration.
        if (elementFileName(element, configuration).isEmpty())
            return None;
        return fileBuildAction(element, configuration, flags);
    case ProjectElement::File:
        return fileBuildAction(element, configuration, flags);
    default:
        return None;
    }
}

bool StandardProjectSystem::isBuildable(ProjectElement *element, const QString &configuration, unsigned flags)
{
    return hasCompileCommand(element, configuration, flags);
}

bool StandardProjectSystem::canPreprocess(ProjectElement *element, const QString &configuration)
{
    return !isExternallyBuilt(element, configuration) && isBuildable(element, configuration);
}

bool StandardProjectSystem::isUnityBuildFolder(ProjectElement *element, const QString &configuration,
                                               bool unityBuildsOff)
{
    return isFolder(element) && !unityBuildsOff &&
           !namedPropertyValue(element, "unity_build_file_name", configuration).isEmpty();
}

ProjectElement *StandardProjectSystem::findFile(ProjectElement *element, const QString &configuration,
                                                const QString &type)
{
    if (!element)
        return nullptr;
    // The search runs depth first, an element before its children, and the first match ends it.
    // The comparison uses the result of fileType, so a search for "C" passes over .c files treated
    // as C++.
    if (isFile(element) && fileType(element, configuration) == type && isIncludedInBuild(element, configuration))
        return element;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (ProjectElement *found = findFile(child, configuration, type))
            return found;
    return nullptr;
}

bool StandardProjectSystem::isExcludedFromBuild(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return false;
    // A file shares the cached answer of buildActionFor. projectBuildAction has no Excluded
    // result, so other elements read the property directly.
    if (isFile(element))
        return buildActionFor(element, configuration, 0) == Excluded;
    return namedPropertyValue(element, "build_exclude_from_build", configuration) == QLatin1String("Yes");
}
