// The project-tree part of a compile command: include paths, defines, forced includes and the
// dependency file; the C++ modules a file sees, the precompiled header and the steps' side files.
#include "GCCProjectSystem.h"
#include "Builder.h"
#include "ProjectElement.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kYes = QStringLiteral("Yes");
}

// Swaps only a final .o: obj/main.o with .gcm gives obj/main.gcm. A name with another ending comes
// back unchanged, which is then the name of the object itself.
QString GCCProjectSystem::withObjectSuffix(const QString &objectFile, const QString &suffix)
{
    if (objectFile.endsWith(QLatin1String(".o")))
        return objectFile.left(objectFile.size() - 2) + suffix;
    return objectFile;
}

// Appends in a fixed order: include paths, defines, undefines, forced includes, macro files,
// dependency file. The compile step, the syntax check and the language service share it, and a
// null target leaves out the dependency part.
void GCCProjectSystem::preprocessorOptions(ProjectElement *element, const QString &configuration, int buildAction,
                                           const QString &target, QStringList &arguments, bool noCreate)
{
    // Property groups contribute only outside host projects and only when the property is "Yes";
    // the result governs both includes and defines below.
    const bool groups =
        !isHostProjectSystem() && valueOf(element, "add_property_group_includes_defines", configuration) == kYes;
    // Include paths are added only for an explicit "No"; any other value drops system, user and
    // group directories together.
    if (valueOf(element, "c_ignore_includes", configuration) == QLatin1String("No")) {
        PropertyClass *systemIncludes = findPropertyClass(QStringLiteral("c_system_include_directories"));
        // Only the answer whether the property is set matters here; the list itself is fetched
        // separately below.
        QString ignored;
        if (systemIncludes && testPropertyValue(element, systemIncludes, configuration, ignored))
            for (const QString &directory :
                 getPropertyValueList(element, systemIncludes, configuration, QString(), true, false, false))
                arguments << QStringLiteral("-isystem") << directory;
        arguments += getPathList(element, configuration, buildAction, true, false);
        if (groups)
            addPropertyGroupIncludes(element, configuration, arguments);
    }
    // -undef also shuts out the defines of property groups, while the element's own defines still
    // follow.
    if (valueOf(element, "c_undefine_all_preprocessor_definitions", configuration) == kYes)
        arguments.append(QStringLiteral("-undef"));
    else if (groups)
        addPropertyGroupDefines(element, configuration, arguments);
    // Defines go before undefines because the compiler handles -D and -U in the order given: a
    // name in both lists ends up undefined.
    arguments += getDefineOptions(element, configuration, buildAction, true, false);
    arguments += getUndefineOptions(element, configuration, buildAction, false, false);
    // The include-file properties only: the compile step names the precompiled header itself.
    arguments += includeFileOptions(element, configuration, buildAction, false, false);
    arguments += macroFileOptions(element, configuration, buildAction, false, false);
    // The test is for null, not empty: callers that build nothing pass QString() and are done
    // here.
    if (target.isNull())
        return;
    const QString dependencies = valueOf(element, "build_generate_dependency_file", configuration);
    if (dependencies == QLatin1String("No"))
        return;
    // The file name is worked out from the target. With noCreate the call is told not to create
    // anything for it.
    const QString file = dependencyFileName(element, configuration, target, false, !noCreate);
    arguments << (dependencies == QLatin1String("User Header Files Only") ? QStringLiteral("-MMD")
                                                                          : QStringLiteral("-MD"))
              << QStringLiteral("-MF") << file << QStringLiteral("-MQ") << target;
}

// Fills the map from module name to file in order of precedence: the element's own module, then
// those it requires directly or through others, then the additional ones. An existing name is not
// replaced.
void GCCProjectSystem::moduleMapperEntries(ProjectElement *element, const QString &configuration,
                                           const QString &ownFile, ModuleEntries &entries)
{
    const auto provided = providedModules.constFind(element);
    if (provided != providedModules.constEnd() && !entries.contains(*provided))
        entries.insert(*provided, ownFile);
    // The set is a member shared by all calls. Left over from an earlier file, it would make the
    // walk skip providers that this file needs too.
    visitedModuleElements.clear();
    collectRequiredModules(element, configuration, entries);
    const QString additional = getExpandedPropertyValue(element, gccAdditionalModules, configuration);
    if (additional.isEmpty())
        return;
    // Each part is name=file or a bare name: m=obj/m.gcm maps m to obj/m.gcm, while m alone maps
    // to m. Only the first equals sign separates.
    for (const QString &part : additional.split(QLatin1Char(';'))) {
        const int equals = part.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? part : part.left(equals);
        if (!entries.contains(name))
            entries.insert(name, equals < 0 ? part : part.mid(equals + 1));
    }
}

// Goes depth first through the providers, so modules needed only indirectly are entered as well.
// The caller clears the visited set before the first call.
void GCCProjectSystem::collectRequiredModules(ProjectElement *element, const QString &configuration,
                                              ModuleEntries &entries)
{
    // The insertion fails for an element already seen, which ends cycles and keeps a shared
    // provider from being walked twice.
    if (!visitedModuleElements.insert(element).second)
        return;
    const auto required = requiredModules.constFind(element);
    if (required == requiredModules.constEnd())
        return;
    for (ProjectElement *provider : *required) {
        const auto name = providedModules.constFind(provider);
        // A provider with no recorded module name is passed over, along with whatever it requires
        // itself.
        if (name == providedModules.constEnd())
            continue;
        if (!entries.contains(*name))
            entries.insert(*name, outputPathFor(CompileCpp, provider, configuration, false));
        // Done even when the name was already in the map, since the provider's own requirements
        // may still be missing.
        collectRequiredModules(provider, configuration, entries);
    }
}

// The interface file lies beside the object and shares its base name.
QString GCCProjectSystem::moduleInterfaceFileName(ProjectElement *element, const QString &configuration)
{
    return withObjectSuffix(outputPathFor(CompileCpp, element, configuration, true), QStringLiteral(".gcm"));
}

// Returns null when there is no project, the property is "No" or no header is found. name is
// written only together with a header, so callers test the result first.
ProjectElement *GCCProjectSystem::precompiledHeaderOf(ProjectElement *element, const QString &configuration,
                                                      QString &name)
{
    ProjectElement *project = projectOf(element);
    // Read from the project and not from the file, so one setting holds for all its sources. Any
    // value but "No" leaves the header in use.
    if (!project || getPropertyValue(project, gccEnablePrecompiledHeader, configuration) == QLatin1String("No"))
        return nullptr;
    ProjectElement *header = findPrecompiledHeaderFile(project, configuration);
    if (header)
        name = elementText(header);
    return header;
}

// A name set by the user wins, with a relative one placed under the project's directory. create
// matters only for the derived name; a user's name is returned without touching the disk.
QString GCCProjectSystem::linkerIndirectFileName(ProjectElement *element, const QString &configuration,
                                                 const QString &outputFile, const QString &suffix, bool create)
{
    const QString named = getExpandedPropertyValue(element, linkerIndirectFileNameClass, configuration);
    if (!named.isEmpty())
        return QDir::isAbsolutePath(named) ? named : baseDirectory(projectOf(element)) + QLatin1Char('/') + named;
    return intermediateFileName(element, configuration, outputFile, suffix, create);
}

// Gathers the names a step could have left beside its main output, then reports those present on
// disk. cleanFiles passes on the same list.
void GCCProjectSystem::additionalOutputFiles(ProjectElement *element, const QString &configuration, int buildAction,
                                             const QString &outputFile, QStringList &files)
{
    QStringList candidates;
    if (buildAction == LinkExecutable) {
        QString script;
        // The generated script is listed only if no other linker script is located, so a project's
        // own script does not end up among the files to clean. The .ld suffix must match the one
        // in generateLinkerScript.
        if (!locateLinkerScript(element, configuration, script, nullptr) &&
            isSet(element, keepLinkerScriptFile, configuration))
            candidates.append(intermediateFileName(element, configuration, outputFile, QStringLiteral(".ld"), false));
    }
    // Archives can be made from an indirect file too, hence both actions.
    if ((buildAction == LinkExecutable || buildAction == ArchiveLibrary) &&
        isSet(element, linkerKeepIndirectFiles, configuration))
        candidates.append(linkerIndirectFileName(element, configuration, outputFile, QStringLiteral(".ind"), false));
    // A C++ compile with modules can leave two extra files: the interface beside the object and
    // the module map.
    if (buildAction == CompileCpp && isSet(element, gccEnableModules, configuration)) {
        candidates.append(moduleInterfaceFileName(element, configuration));
        candidates.append(intermediateFileName(element, configuration, outputFile, QStringLiteral(".modmap"), false));
    }
    // A candidate may never have been written, for example the interface of a source that provides
    // no module.
    for (const QString &file : candidates)
        if (QFileInfo::exists(file))
            files.append(file);
}

void GCCProjectSystem::cleanFiles(ProjectElement *element, const QString &configuration, int buildAction,
                                  const QString &outputFile, QStringList &files)
{
    // Not the virtual one: the maker system's list of a step's outputs is its clean, which hands a
    // driver build back here.
    GCCProjectSystem::additionalOutputFiles(element, configuration, buildAction, outputFile, files);
}

void GCCProjectSystem::removeStepFile(const QString &baseDirectory, const QString &fileName, bool force,
                                      Builder *builder)
{
    // Relative names are resolved against the given directory and not the process's current one;
    // absolute names are used as they are.
    builder->removeFile(QDir::isAbsolutePath(fileName) ? fileName : baseDirectory + QLatin1Char('/') + fileName, force);
}
