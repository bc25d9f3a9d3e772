/*
 * Finds the linker script, memory map and section placement file for a link. A file element of the
 * matching type in the project wins; failing that, the name in the kind's property is expanded and
 * looked for on disk. Memory maps and section placements share one search, while the linker script
 * has its own, which adds the linker's search directories and accepts a script that a command has
 * yet to write. A name that leads nowhere becomes a warning when there is a builder, and the
 * caller gets false.
 */
#include "Builder.h"
#include "FileObservations.h"
#include "Path.h"
#include "StandardProjectSystem.h"

#include <QFileInfo>

namespace {
// How one of the link's description files is named in the project and in the build log.
struct LinkFileKind
{
    const char *fileType;
    const char *property;
    const char *step;
    const char *missing;
};

const LinkFileKind kLinkerScript{"Linker Script", "link_linker_script_file", "Locating Linker Script File",
                                 "Linker script file '"};
const LinkFileKind kMemoryMap{"Memory Map", "linker_memory_map_file", "Locating Memory Map File",
                              "Memory map file '"};
const LinkFileKind kSectionPlacement{"Section Placement", "linker_section_placement_file",
                                     "Locating Section Placement File", "Section placement file '"};

// A directory of that name is no description file.
bool fileExists(const QString &path)
{
    return FileObservations::look(path).isFile();
}

// Leaves path untouched when no element matches, so that callers can go on to the property. The
// element's path is taken without looking whether the file exists.
bool locateFileElement(StandardProjectSystem &system, ProjectElement *element, const QString &configuration,
                       const LinkFileKind &kind, QString &path)
{
    ProjectElement *file = system.findFile(element, configuration, QString::fromLatin1(kind.fileType));
    if (!file)
        return false;
    path = system.elementPath(file, configuration).toString();
    return true;
}

// The log quotes the name as the project writes it, so that a macro in it can be recognised.
void reportMissing(const QString &value, ProjectElement *element, const QString &configuration,
                   const LinkFileKind &kind, Builder *builder)
{
    if (!builder)
        return;
    builder->beginStep(element, QString::fromLatin1(kind.step), configuration, 0);
    builder->warning(QString::fromLatin1(kind.missing) + value + QStringLiteral("' does not exist."));
    builder->endStep(element, configuration);
}

// Writes path even on failure: empty when nothing is named, otherwise the last place tried. An
// empty property returns false without a warning, so false alone does not tell a missing file from
// an unset name.
bool locateDescriptionFile(StandardProjectSystem &system, ProjectElement *element, const QString &configuration,
                           const LinkFileKind &kind, QString &path, Builder *builder)
{
    if (locateFileElement(system, element, configuration, kind, path))
        return true;
    const QString value = system.namedPropertyValue(element, kind.property, configuration);
    path = value;
    if (value.isEmpty())
        return false;
    path = system.expandMacros(element, value, configuration);
    if (fileExists(path))
        return true;
    // The name is tried as it stands first and below the project second: with project directory
    // "/work/app", "maps/a.xml" becomes "/work/app/maps/a.xml".
    if (QFileInfo(path).isRelative()) {
        path = system.projectDirectory(element) + QLatin1Char('/') + path;
        if (fileExists(path))
            return true;
    }
    reportMissing(value, element, configuration, kind, builder);
    return false;
}
}

bool StandardProjectSystem::locateMemoryMapFile(ProjectElement *element, const QString &configuration,
                                                QString &path, Builder *builder)
{
    return locateDescriptionFile(*this, element, configuration, kMemoryMap, path, builder);
}

bool StandardProjectSystem::locateSectionPlacementFile(ProjectElement *element, const QString &configuration,
                                                       QString &path, Builder *builder)
{
    return locateDescriptionFile(*this, element, configuration, kSectionPlacement, path, builder);
}

bool StandardProjectSystem::locateLinkerScript(ProjectElement *element, const QString &configuration,
                                               QString &path, Builder *builder)
{
    if (locateFileElement(*this, element, configuration, kLinkerScript, path))
        return true;
    // The on/off property is not consulted when the first test finds its linker. Leaving here
    // keeps the caller's path as it was, whereas an unnamed script clears it.
    if (!usesBrannocLinker(element, configuration) &&
        namedPropertyValue(element, "link_use_linker_script_file", configuration) != QLatin1String("Yes"))
        return false;
    // No script named is no failure, also for a linker that needs one: its link step says so.
    const QString named = namedPropertyValue(element, kLinkerScript.property, configuration);
    if (named.isEmpty()) {
        path.clear();
        return false;
    }
    path = expandedValue(element, kLinkerScript.property, configuration);
    if (fileExists(path))
        return true;
    // The project directory comes before the search paths, so a script there hides one of the same
    // name further on.
    QStringList directories{projectDirectory(element)};
    directories += linkerSearchPaths(element, configuration);
    for (const QString &directory : directories) {
        // Kept apart from path, which must still hold the plain expanded name when it is compared
        // with the pre-link command's output after the loop.
        const QString candidate = directory + QLatin1Char('/') + path;
        if (fileExists(candidate)) {
            path = candidate;
            return true;
        }
    }
    // The pre-link command writes the script; an empty name is no script, whatever that command writes.
    if (!path.isEmpty() && path == expandedValue(element, "linker_pre_build_command_output_file_name", configuration))
        return true;
    reportMissing(named, element, configuration, kLinkerScript, builder);
    return false;
}
