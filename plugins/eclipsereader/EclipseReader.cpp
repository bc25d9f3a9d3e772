/*
 * Imports an Eclipse CDT project, or a workspace of them, as one solution. For each project it
 * loads the two XML files, then takes the build configurations in document order: a translator
 * chosen by toolchain name fills a Settings object, and the store methods write it out as project
 * properties. The first executable configuration creates the project element, and the solution too
 * if there is none yet; filters, linked resources and source folders follow once the
 * configurations are done. The solution, the current project folder and the set of links already
 * reported are members shared by these steps, so projects are imported one after another.
 */
#include "EclipseReader.h"

#include "EclipseWorkspace.h"
#include "LinkerScriptConverter.h"

#include <ImportPluginExports.h>
#include <ImportProjectHelperFunctions.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The prefix ends with the inner closing brace and leaves the outer one open. It is 28 characters
// long, and the mid() calls in expandWorkspace and expandWorkspaceFolder count on that length, so
// the text and those numbers must change together.
const QString kWorkspaceProject = QLatin1String("${workspace_loc:/${ProjName}");
const QString kSourceFilters = QLatin1String("*.c;*.h;*.cpp;*.hpp;*.s;*.S");

// An absent attribute reads as an empty string, the same as an empty one; callers test for
// emptiness where they don't need to tell the two apart.
QString attribute(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

// The element's direct children that are elements, in document order.
QList<QDomElement> childElements(const QDomElement &element)
{
    QList<QDomElement> children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child;
    return children;
}

// A value as CDT's build hands it to the shell, which drops its quotes: "\"A\"" is A, and
// A=\"text\" keeps its escaped quotes.
QString unquoted(const QString &value)
{
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        // The backslash is dropped and the quote after it kept, with ++i stepping over the pair:
        // A=\"text\" becomes A="text". A backslash before any other character stays in the text.
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('"'))
            text += value.at(++i);
        else if (value.at(i) != QLatin1Char('"'))
            text += value.at(i);
    }
    return text;
}

// Every text an option carries: its value and its list values.
QStringList optionTexts(const QDomElement &option)
{
    // The value comes first and is present even when it is empty, so the list has at least one
    // entry.
    QStringList texts{option.attribute(QLatin1String("value"))};
    for (QDomElement value = option.firstChildElement(QLatin1String("listOptionValue")); !value.isNull();
         value = value.nextSiblingElement(QLatin1String("listOptionValue")))
        texts << value.attribute(QLatin1String("value"));
    return texts;
}

// The core and FPU the configuration's options name: "-mcpu=" and "-mfpu=" words in any option,
// or the enumerated values of the families' target options, whose last part names the core
// ("...target.mcpu.cortex-m4", "...target.cm0plus") or the FPU ("...fpu.unit.fpv4spd16").
ImportProject::TargetCore targetCoreOf(const QDomElement &toolChain)
{
    // Both fields start empty and are filled at most once with a non-empty name: each assignment
    // below first asks whether the field is still empty, so the earliest option in document order
    // that names a core or an FPU decides it.
    ImportProject::TargetCore target;
    // Reads the short core names: "cm0plus" gives the captures "0" and "plus" and becomes
    // "Cortex-M0+", while "cm33" has no second capture and becomes "Cortex-M33".
    static const QRegularExpression shortCore(QStringLiteral("^cm(\\d+)(plus)?$"));
    const QDomNodeList options = toolChain.elementsByTagName(QLatin1String("option"));
    for (int i = 0; i < options.size(); ++i) {
        const QDomElement option = options.at(i).toElement();
        const QString id =
            (option.attribute(QLatin1String("superClass")) + QLatin1Char(' ') + option.attribute(QLatin1String("id")))
                .toLower();
        for (const QString &text : optionTexts(option)) {
            // The command-line words of a text are read before its enumerated form, so an explicit
            // "-mcpu=" or "-mfpu=" wins over whatever the last part of the same text might
            // suggest.
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (word.startsWith(QLatin1String("-mcpu=")) && target.core.isEmpty())
                    target.core = ImportProject::coreName(word.mid(6));
                else if (word.startsWith(QLatin1String("-mfpu=")) && target.fpu.isEmpty())
                    target.fpu = ImportProject::fpuName(word.mid(6));
            }
            // For a text without a dot this is the whole text, so plain values are tried as core
            // names as well.
            const QString last = text.section(QLatin1Char('.'), -1).toLower();
            const QRegularExpressionMatch cm = shortCore.match(last);
            if (target.core.isEmpty())
                target.core = cm.hasMatch() ? QLatin1String("Cortex-M") + cm.captured(1) +
                                                  (cm.captured(2).isEmpty() ? QString() : QStringLiteral("+"))
                                            : ImportProject::coreName(last);
            // The id test keeps the loose search for "fpv4" and "fpv5" to options that are about
            // the FPU; the core search above has no such limit and looks at every option's text.
            if (target.fpu.isEmpty() && id.contains(QLatin1String("fpu"))) {
                // "fpv4", "fpv5sp" and "fpv5dp" stand before the ABI in some families' values.
                const QString value = text.toLower();
                // The single-precision spellings must be tested before the bare "fpv5", which they
                // contain: "fpv5-sp-d16" would otherwise be taken for the double-precision
                // FPv5-D16.
                if (value.contains(QLatin1String("fpv4")))
                    target.fpu = QStringLiteral("FPv4-SP-D16");
                else if (value.contains(QLatin1String("fpv5sp")) || value.contains(QLatin1String("fpv5-sp")))
                    target.fpu = QStringLiteral("FPv5-SP-D16");
                else if (value.contains(QLatin1String("fpv5")))
                    target.fpu = QStringLiteral("FPv5-D16");
            }
        }
    }
    return target;
}

// The heap and stack of an NXP project's managed linker script, which the build writes from the
// option "&Heap:<region>;<place>;<size>&Stack:<region>;<place>;<size>"; "Default" sizes are the
// script's own and set nothing.
ImportProject::RuntimeMemory managedHeapAndStack(const QDomElement &toolChain)
{
    ImportProject::RuntimeMemory sizes;
    const QDomNodeList options = toolChain.elementsByTagName(QLatin1String("option"));
    for (int i = 0; i < options.size(); ++i) {
        const QDomElement option = options.at(i).toElement();
        if (!option.attribute(QLatin1String("superClass")).endsWith(QLatin1String("link.memory.heapAndStack")))
            continue;
        for (const QString &part : option.attribute(QLatin1String("value")).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // The size is the third field: "Heap:Default;Post Data;0x400" yields "0x400". A
            // negative result means that no size was given, and the field then keeps what it had.
            // If the option occurs more than once, the last size given stays.
            const qint64 size = ImportProject::sizeValue(part.section(QLatin1Char(';'), 2, 2));
            if (size >= 0 && part.startsWith(QLatin1String("Heap:")))
                sizes.heap = size;
            else if (size >= 0 && part.startsWith(QLatin1String("Stack:")))
                sizes.stack = size;
        }
    }
    return sizes;
}

// The places that an STM32 project's linker script names for the project's own code (the _sbrk of
// its sysmem.c reads the top and the size of the stack and the end of the data), defined for the
// suite's link as the places of its own script: one definition for each the script defines.
QStringList scriptPlaceDefinitions(const QString &script)
{
    // The left name is looked for in the project's script, the right one is the symbol it is
    // defined as. "_end" and "end" both stand for the start of the heap, since scripts define
    // either or both.
    static const struct
    {
        const char *name;
        const char *place;
    } places[] = {{"_estack", "__stack_end__"},   {"_Min_Stack_Size", "__STACKSIZE__"},
                  {"_Min_Heap_Size", "__HEAPSIZE__"}, {"_end", "__heap_start__"},
                  {"end", "__heap_start__"}};
    // Comments are removed first so that an assignment inside one does not count. The shortest
    // match ends at the first closing mark, which keeps the script text between two comments, and
    // the dot must match line breaks for comments of several lines.
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QStringList definitions;
    const QString text = ImportProject::smallTextFile(script).remove(comment);
    for (const auto &each : places) {
        // The character before the name may be neither a word character nor a dot, so "_end = ."
        // is found for "_end" but not for "end". "PROVIDE ( end = . )" is found for "end" and
        // gives the definition "end=__heap_start__".
        const QRegularExpression assigned(QLatin1String("(^|[^\\w.])") + QLatin1String(each.name) +
                                          QLatin1String("\\s*="));
        if (assigned.match(text).hasMatch())
            definitions << QLatin1String(each.name) + QLatin1Char('=') + QLatin1String(each.place);
    }
    return definitions;
}

// The core of an STM32 part by its series, for the families whose options name the part but not
// its core; empty for other parts.
QString stm32Core(const QString &device)
{
    // The prefixes are of equal length and differ from one another, so the order of the rows does
    // not matter: "STM32F407VG" can match "STM32F4" alone and gives Cortex-M4. The comparison is
    // case-sensitive.
    static const QList<QPair<const char *, const char *>> series{
        {"STM32F0", "Cortex-M0"},  {"STM32G0", "Cortex-M0+"}, {"STM32L0", "Cortex-M0+"}, {"STM32C0", "Cortex-M0+"},
        {"STM32F1", "Cortex-M3"},  {"STM32F2", "Cortex-M3"},  {"STM32L1", "Cortex-M3"},  {"STM32F3", "Cortex-M4"},
        {"STM32F4", "Cortex-M4"},  {"STM32G4", "Cortex-M4"},  {"STM32L4", "Cortex-M4"},  {"STM32WB", "Cortex-M4"},
        {"STM32F7", "Cortex-M7"},  {"STM32H7", "Cortex-M7"},  {"STM32L5", "Cortex-M33"}, {"STM32U5", "Cortex-M33"},
        {"STM32H5", "Cortex-M33"},
    };
    for (const auto &each : series)
        if (device.startsWith(QLatin1String(each.first)))
            return QLatin1String(each.second);
    return QString();
}

// The core's own FPU, for a file that asks for a hard-float ABI without naming the unit.
QString defaultFpu(const QString &core)
{
    // An empty answer, as for a Cortex-M0 or M3, tells storeTarget that the hardware float ABI
    // cannot be kept.
    if (core == QLatin1String("Cortex-M4"))
        return QStringLiteral("FPv4-SP-D16");
    // These cores get the single-precision unit, even though a Cortex-M7 may have a
    // double-precision one; a file that wants the latter has to name it.
    if (core == QLatin1String("Cortex-M7") || core == QLatin1String("Cortex-M33") ||
        core == QLatin1String("Cortex-M55") || core == QLatin1String("Cortex-M85"))
        return QStringLiteral("FPv5-SP-D16");
    return QString();
}
} // namespace

// What one Eclipse project's import gathers before and while it adds its project.
struct EclipseReader::ProjectImport
{
    // The folder of the project file, which relative linked files and linker scripts are resolved
    // against.
    QString directory;
    QString name;
    // The .project file, source of the name, the path variables, the linked resources and the
    // resource filters; the .cproject file beside it supplies the configurations and the source
    // entries.
    QDomDocument project;
    QDomDocument cproject;
    // Complete before the first configuration is imported, because the template is given the whole
    // list when that configuration creates the project.
    QStringList configurations;
    PathVariables variables;
    // (resource, configuration as the .cproject writes it)
    QList<QPair<QString, QString>> exclusions;
    // In this and the next two lists the first text is the folder that the filter applies to and
    // the second is its name pattern. readFilters also adds folder filters to the file filters.
    QList<QPair<QString, QString>> excludeFilters;
    QList<QPair<QString, QString>> fileFilters;
    QList<QPair<QString, QString>> folderFilters;
    // Null until an executable configuration has created the project. If it is still null after
    // the configurations, links and source folders have nowhere to go and are skipped.
    ProjectElement *element = nullptr;
    // Memory regions are set for the project as a whole, not for a configuration, so the first
    // linker script that can be read settles them and this flag stops later configurations from
    // replacing them.
    bool memorySet = false;

    QDomElement root() const { return project.documentElement(); }
};

// The translator's results for one configuration, with the values they start from.
struct EclipseReader::Settings
{
    // Names the device for the project template, and gives storeTarget the core when the options
    // name none.
    QString device;
    // Semicolon-separated, like the include directories and the library search path; define values
    // may still carry shell quotes, which storeConfiguration removes.
    QString defines;
    QString includeDirectories;
    QString floatAbi;
    QString linkerFiles;
    // Holds the path as the translator wrote it until storeConfiguration rewrites it in place.
    // Code that runs after that sees the project-relative form.
    QString linkerScript;
    QString librarySearchPath;
    // This level and the debugging level below stay in force when the translator finds none in the
    // options.
    QString optimizationLevel = QLatin1String("Optimize For Size");
    QString debuggingLevel = QLatin1String("Level 2");
    QString linkerOptions;
    TargetCore target;
    // The sizes the configuration's options give, besides its linker script's, and the symbols its
    // link defines for the script ("--defsym" in any option).
    RuntimeMemory runtime;
    QMap<QString, qint64> linkSymbols;
};

QString EclipseReader::importProject(const QString &fileName, QString &error)
{
    // Must be null for a single project, because importConfiguration creates the solution when it
    // finds none; a solution left from an earlier import would receive this project instead.
    solution = nullptr;
    reportedLinks.clear();
    const QFileInfo file(fileName);
    // A .cproject beside the chosen file marks a single project. Without one the file is read as
    // the description of a workspace, and the projects found in its folder are imported together.
    if (QFileInfo::exists(file.path() + QLatin1String("/.cproject"))) {
        if (!importProject2(fileName, error))
            return QString();
    } else {
        QDomDocument description;
        error = loadXML(fileName, description);
        if (!error.isEmpty())
            return QString();
        // Created before the members are imported, so that importConfiguration finds it and adds
        // each project to it instead of starting a solution of its own.
        solution = callbacks->newSolution(getField(description.documentElement(), QLatin1String("name")),
                                          file.path(), 0);
        // A member that does not import ends the import: no solution with projects missing.
        for (const QString &project : EclipseWorkspace(file.path()).projectFiles())
            if (!importProject2(project, error))
                return QString();
    }
    // A single project without an executable configuration creates no solution; the result is then
    // an empty path with an empty error text.
    return solution ? saveAndCloseSolution(solution) : QString();
}

bool EclipseReader::importProject2(const QString &projectFile, QString &error)
{
    ProjectImport import;
    import.directory = QFileInfo(projectFile).path();
    // getLocation measures parent references against this folder, so it has to be set before any
    // link or include path of the project is resolved.
    projectFolder = import.directory;
    error = loadXML(projectFile, import.project);
    if (!error.isEmpty())
        return false;
    import.name = getField(import.root(), QLatin1String("name"));
    // Members of a workspace pass through here too, so a member whose .cproject does not load ends
    // the import with that error.
    error = loadXML(import.directory + QLatin1String("/.cproject"), import.cproject);
    if (!error.isEmpty())
        return false;

    // Searches the whole document, at any depth; elements without a name attribute, such as mere
    // references to a configuration, are left out.
    const QDomNodeList configurations = import.cproject.elementsByTagName(QLatin1String("configuration"));
    for (int i = 0; i < configurations.size(); ++i) {
        const QDomElement configuration = configurations.at(i).toElement();
        if (configuration.hasAttribute(QLatin1String("name")))
            import.configurations << attribute(configuration, "name");
    }
    for (const QDomElement &variable : findChildElements(findChildElement(import.root(), QLatin1String("variableList")),
                                                         QLatin1String("variable"))) {
        const QString name = getField(variable, QLatin1String("name"));
        QString value = getField(variable, QLatin1String("value"));
        // A reference that the value continues after loses its closing brace with its opening one.
        const int close = value.indexOf(QLatin1String("%7D"));
        // The closing code goes first, since removing the four leading characters would shift its
        // position. "$%7BPARENT-1-PROJECT_LOC%7D/lib" becomes "PARENT-1-PROJECT_LOC/lib", a form
        // that getLocation recognises once it has put the value in place of the variable's name.
        if (value.startsWith(QLatin1String("$%7B")) && close > 0)
            value.remove(close, 3).remove(0, 4);
        else if (value.endsWith(QLatin1String("%7D")))
            value.chop(3);
        // An empty name must not get in: getLocation looks for variables as prefixes, and an empty
        // text is a prefix of every location.
        if (!name.isEmpty() && !value.isEmpty())
            import.variables.append({name, value});
    }

    // Document order matters here: the first executable configuration decides the device from
    // which the project is created.
    const QDomNodeList modules = import.cproject.elementsByTagName(QLatin1String("storageModule"));
    for (int i = 0; i < modules.size(); ++i) {
        const QDomElement module = modules.at(i).toElement();
        if (attribute(module, "moduleId") == QLatin1String("cdtBuildSystem") &&
            !importConfiguration(import, module, error))
            return false;
    }
    // The filters have to be read before addLinkedResources, which narrows linked folders with
    // them.
    readFilters(import);
    // No configuration builds an executable. That is not an error, so a workspace import goes on
    // with its next member.
    if (!import.element)
        return true;
    addLinkedResources(import);
    addSourceFolders(import);
    return true;
}

// Returns true for a configuration that it leaves out, such as a library or one without a
// toolchain, so that the others are still imported; false ends the whole import. The steps depend
// on one another: translate finds the device, the device is needed to create the project, and the
// project must exist before properties are stored in it.
bool EclipseReader::importConfiguration(ProjectImport &import, const QDomElement &module, QString &error)
{
    const QDomElement configuration = findChildElement(module, QLatin1String("configuration"));
    if (configuration.isNull())
        return true;
    // The name under which properties are stored. It may change below to "Common", "Debug" or
    // "Release", while the exclusions and the build folder use the name from the file.
    QString name = attribute(configuration, "name");
    const QString type = attribute(configuration, "buildArtefactType");
    // A missing artefact type counts as an executable. The result is not acted on until after
    // translate, so a library configuration with an unsupported toolchain still ends the import.
    const bool executable = type.isEmpty() || type.endsWith(QLatin1String(".exe"));
    QString extension = attribute(configuration, "artifactExtension");
    if (extension.isEmpty())
        extension = QLatin1String("elf");
    // An artifactName of "${ProjName}" in a project called demo gives "demo"; together with the
    // extension it makes the output file name "demo.elf".
    const QString artefact =
        attribute(configuration, "artifactName").replace(QLatin1String("${ProjName}"), import.name);

    const QDomElement toolChain =
        findChildElement(configuration, QStringList{QLatin1String("folderInfo"), QLatin1String("toolChain")});
    if (toolChain.isNull())
        return true;
    const QDomElement sourceEntries = findChildElement(configuration, QLatin1String("sourceEntries"));
    // Recorded before the configuration can be renamed, and also for configurations that are left
    // out further down. addLinkedFile applies these pairs to linked files.
    for (const QDomElement &entry : childElements(sourceEntries))
        if (entry.hasAttribute(QLatin1String("excluding")))
            for (const QString &part : attribute(entry, "excluding").split(QLatin1Char('|'), Qt::SkipEmptyParts))
                import.exclusions.append({part, name});

    Settings settings;
    // A copy, since this toolchain's configurations may have to be withheld from the template
    // without losing the project's own list.
    QStringList configurations = import.configurations;
    const QString toolchainName = attribute(toolChain, "name");
    // The settings of this toolchain go to "Common", and the template is given no configuration
    // names.
    if (toolchainName == QLatin1String("Si32 GNU ARM")) {
        name = QLatin1String("Common");
        configurations.clear();
    }
    if (!translate(import, toolChain, name, settings, error))
        return false;

    const QDomElement builder = findChildElement(toolChain, QLatin1String("builder"));
    if (builder.isNull())
        return true;
    QString buildDirectory;
    static const QStringList stGroup{QLatin1String("Ac6 STM32 MCU GCC"), QLatin1String("Atollic ARM Tools"),
                                     QLatin1String("MCU ARM GCC")};
    // These toolchains build in a folder named after the configuration. For the others the folder
    // comes from the builder's path.
    if (stGroup.contains(toolchainName)) {
        buildDirectory = attribute(configuration, "name");
    } else {
        buildDirectory = attribute(builder, "buildPath");
        // The offset of two skips the brace and the separator after it:
        // "${workspace_loc:/demo}/Debug" leaves "Debug". A path without the workspace variable is
        // used as it stands.
        const int brace = buildDirectory.indexOf(QLatin1Char('}'));
        if (buildDirectory.startsWith(QLatin1String("${workspace_loc:")) && brace >= 0)
            buildDirectory = buildDirectory.mid(brace + 2);
    }
    if (!executable)
        return true;

    // In a workspace import the solution already exists; for a single project the first executable
    // configuration creates it.
    if (!solution)
        solution = callbacks->newSolution(import.name, import.directory, 0);
    // Later configurations reuse the element, so the template is applied once, with the device of
    // the first executable configuration and the names of them all.
    if (!import.element) {
        import.element = callbacks->newProject(solution, import.name, import.directory, QLatin1String("Executable"));
        if (!callbacks->createProjectFromTemplate(settings.device, solution, import.element, configurations,
                                                  QLatin1String("GNU")))
            return false;
    }
    const QString external = callbacks->settingFor(import.element, QLatin1String("use_external_gcc"));
    // Without an external GCC, settings of a lower-case "debug" or "release" are stored under the
    // capitalised name. From here on the name may differ from the one in the list of
    // configurations.
    if (external == QLatin1String("No")) {
        if (name == QLatin1String("debug"))
            name = QLatin1String("Debug");
        else if (name == QLatin1String("release"))
            name = QLatin1String("Release");
    }
    // Has to come before the linker properties below, because it turns settings.linkerScript into
    // its project-relative form. It runs with or without an external GCC; the steps after the next
    // test are for an external GCC alone.
    storeConfiguration(import, name, buildDirectory, settings);
    if (external != QLatin1String("Yes"))
        return true;
    // A configuration element that is hidden at this point is made visible, so that the imported
    // settings can be seen and chosen.
    for (const QString &each : configurations) {
        ProjectElement *element = callbacks->findElement(solution, each);
        if (element && callbacks->isHidden(element))
            callbacks->setHidden(element, false);
    }
    ProjectElement *project = import.element;
    if (!settings.linkerScript.isEmpty()) {
        callbacks->setProperty(project, QLatin1String("link_linker_script_file"), name, settings.linkerScript);
        callbacks->setProperty(project, QLatin1String("link_use_linker_script_file"), name, QLatin1String("Yes"));
    }
    QString searchPath = QLatin1String("$(ProjectDir)/") + name;
    // The RISC-V translator's search path is not the linker's. The others are written as the
    // linker script is, so they take the same rewriting.
    if (toolchainName != QLatin1String("RISC-V Cross GCC"))
        for (const QString &path : settings.librarySearchPath.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            searchPath += QLatin1Char(';') + projectRelative(path);
    callbacks->setProperty(project, QLatin1String("arm_linker_search_path"), name, searchPath);
    const QString linkerOptions =
        settings.linkerOptions + callbacks->settingFor(project, QLatin1String("linker_additional_options"), name);
    callbacks->setPropertiesFromCommandOptions(project, QLatin1String("linker_additional_options"), name,
                                               linkerOptions.split(QLatin1Char(';')), true);
    // Output and intermediate files go to the folder that Eclipse used, and the file name repeats
    // that folder: "Debug" and "demo" give "Debug/demo.elf".
    callbacks->setProperty(project, QLatin1String("build_output_directory"), name, buildDirectory);
    callbacks->setProperty(project, QLatin1String("build_intermediate_directory"), name, buildDirectory);
    callbacks->setProperty(project, QLatin1String("build_output_file_name"), name,
                           buildDirectory + QLatin1Char('/') + artefact + QLatin1Char('.') + extension);
    storeBuildSteps(name, buildDirectory, artefact, extension, attribute(configuration, "prebuildStep"),
                    attribute(configuration, "postbuildStep"), project);
    return true;
}

// Picks the translator by the exact toolchain name and lets it fill the settings, then reads what
// needs no knowledge of the toolchain: target core, managed heap and stack, and link symbols. An
// unknown name puts the toolchain into the error text and ends the import.
bool EclipseReader::translate(ProjectImport &import, const QDomElement &toolChain, const QString &configuration,
                              Settings &settings, QString &error)
{
    const QString name = attribute(toolChain, "name");
    const QString &directory = import.directory;
    Settings &s = settings;
// The output arguments that the translators share, kept in one place because their order counts:
// they are all QStrings, so two exchanged arguments would still compile and silently swap two
// settings.
#define QUENMARK_SETTINGS                                                                                            \
    s.device, s.defines, s.includeDirectories, s.floatAbi, s.linkerFiles, s.linkerScript, s.librarySearchPath,       \
        s.optimizationLevel, s.debuggingLevel, s.linkerOptions
    if (name == QLatin1String("Ac6 STM32 MCU GCC"))
        getAc6Options(directory, toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("Atollic ARM Tools"))
        getAtollicOptions(directory, toolChain, QUENMARK_SETTINGS);
    // GNU ARM Eclipse 2 and 3 write the family's name the other way round, with the same ids.
    else if (name == QLatin1String("Cross ARM GCC") || name == QLatin1String("ARM Cross GCC"))
        getKDSOptions(directory, toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("NXP MCU Tools"))
        getNXPOptions(directory, configuration, toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("RISC-V Cross GCC"))
        getRISCVOptions(toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("MCU ARM GCC"))
        getSTM32CubeOptions(directory, toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("GCC ARM Embedded"))
        getGCCArmEmbeddedOptions(directory, toolChain, QUENMARK_SETTINGS);
    else if (name == QLatin1String("Si32 GNU ARM"))
        getSiOptions(directory, toolChain, QUENMARK_SETTINGS);
    else {
        error = QLatin1String("Unsupported toolchain ") + name;
        return false;
    }
#undef QUENMARK_SETTINGS
    // These values come straight from the option elements and not from the translators, so they
    // are gathered in the same way for every supported toolchain.
    settings.target = targetCoreOf(toolChain);
    settings.runtime = managedHeapAndStack(toolChain);
    // The texts of one option are joined with spaces, so a definition spread over neighbouring
    // list values is read as one command line. When a symbol is defined twice, the later option's
    // value replaces the earlier one.
    const QDomNodeList options = toolChain.elementsByTagName(QLatin1String("option"));
    for (int i = 0; i < options.size(); ++i)
        settings.linkSymbols.insert(linkerSymbolDefinitions(optionTexts(options.at(i).toElement()).join(QLatin1Char(' '))));
    return true;
}

void EclipseReader::storeConfiguration(ProjectImport &import, const QString &configuration,
                                       const QString &buildDirectory, Settings &settings)
{
    // Rewritten in place, because both storeRuntimeMemory below and the linker properties in
    // importConfiguration read the result.
    settings.linkerScript = projectRelative(settings.linkerScript);
    ProjectElement *project = import.element;
    auto set = [&](const char *property, const QString &value) {
        callbacks->setProperty(project, QLatin1String(property), configuration, value);
    };
    set("c_user_include_directories", includeDirectories(import, buildDirectory, settings.includeDirectories));
    // Quotes are removed before duplicates are, so that "A" in quotes and a plain A fold into one
    // definition.
    QStringList defines;
    for (const QString &define : settings.defines.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        defines << unquoted(define);
    defines.removeDuplicates();
    set("c_preprocessor_definitions", defines.join(QLatin1Char(';')));
    // The runtime memory step relies on the rewritten script path above; the target step uses the
    // device, the float ABI and the core and FPU gathered by translate.
    storeTarget(import, configuration, settings);
    storeRuntimeMemory(import, configuration, settings);
    set("linker_additional_files", settings.linkerFiles);
    set("gcc_optimization_level", settings.optimizationLevel);
    set("gcc_debugging_level", settings.debuggingLevel);
}

// Settles core, FPU and float ABI together, since the compiler accepts them in certain
// combinations only. For an STM32F407 with ABI "Hard" and no further options, the series gives
// Cortex-M4, the core gives FPv4-SP-D16, and "Hard" is kept.
void EclipseReader::storeTarget(ProjectImport &import, const QString &configuration, Settings &settings)
{
    TargetCore &target = settings.target;
    // The options' own core comes first, the device's series second, and the FPU last of all, as
    // it hints at the core least directly.
    if (target.core.isEmpty())
        target.core = stm32Core(settings.device);
    // Of the Cortex-M cores only the M4 has this FPU.
    if (target.core.isEmpty() && target.fpu == QLatin1String("FPv4-SP-D16"))
        target.core = QStringLiteral("Cortex-M4");
    const QString &abi = settings.floatAbi;
    // These two ABIs use FPU instructions and therefore need an FPU; any other text, including an
    // empty one, counts as software floating point.
    const bool hardware = abi == QLatin1String("Hard") || abi == QLatin1String("SoftFP");
    // Without a core of the file's own, the template's core and FPU are the ones the ABI meets.
    const QString core = target.core.isEmpty()
                             ? callbacks->settingFor(import.element, QLatin1String("arm_core_type"), configuration)
                             : target.core;
    const QString fpu = callbacks->settingFor(import.element, QLatin1String("arm_fpu_type"), configuration);
    // True when the file gives no core and the template's settings already have an FPU. The
    // hardware ABI then fits the template, and no FPU has to be chosen.
    const bool templateFpu = target.core.isEmpty() && !fpu.isEmpty() && fpu != QLatin1String("None");
    if (hardware && target.fpu.isEmpty() && !templateFpu)
        target.fpu = defaultFpu(core);
    // The same test as above, now after the default has been tried: still no FPU means that the
    // core has none to offer. A Cortex-M3 with "Hard" ends here, and the ABI stays unset.
    if (hardware && target.fpu.isEmpty() && !templateFpu) {
        // The template's core would be paired with an ABI the compiler refuses for it.
        callbacks->reportMessage(import.name + QLatin1String(": configuration ") + configuration +
                                 QLatin1String(" names no core with an FPU, its float ABI ") + abi +
                                 QLatin1String(" is not kept"));
    } else if (!target.core.isEmpty() && !hardware) {
        // With a known core and software floating point, an FPU that the file names is dropped,
        // and an ABI left open becomes "Soft".
        target.fpu = QStringLiteral("None");
        target.floatAbi = abi.isEmpty() ? QStringLiteral("Soft") : abi;
    } else {
        // Reached with a hardware ABI that has its FPU, or with a software ABI and no known core.
        // In the second case an empty ABI stays empty.
        target.floatAbi = abi;
    }
    settleTarget(import.element, configuration, settings.device, target);
}

// Carries over what the project's linker script and options say about heap, stack and memory, for
// a project that links with the suite's own script. The path in settings.linkerScript must already
// be the project-relative one.
void EclipseReader::storeRuntimeMemory(ProjectImport &import, const QString &configuration, const Settings &settings)
{
    // With an external GCC the project's own script is used for the link, and importConfiguration
    // stores it, so there is nothing to carry over.
    if (callbacks->settingFor(import.element, QLatin1String("use_external_gcc")) == QLatin1String("Yes"))
        return;
    // Either spelling of the nano specs selects the small library for this configuration.
    for (const QString &option : settings.linkerOptions.split(QLatin1Char(';')))
        if (option == QLatin1String("--specs=nano.specs") || option == QLatin1String("-specs=nano.specs"))
            setSmallLibrary(import.element, configuration);
    // The script's path is the project's: "$(ProjectDir)" may stand before a separator of its own.
    QString script = settings.linkerScript;
    // The script is opened here, so the macro has to give way to a real folder. The 13 characters
    // removed are "$(ProjectDir)" itself; an absolute path passes through unchanged.
    if (script.startsWith(QLatin1String("$(ProjectDir)")))
        script = import.directory + QLatin1Char('/') + script.mid(13);
    else if (!script.isEmpty() && QDir::isRelativePath(script))
        script = import.directory + QLatin1Char('/') + script;
    // Negative sizes stand for "not given". The script is read first, then the sizes from the
    // options replace its sizes one by one.
    RuntimeMemory sizes;
    if (!script.isEmpty())
        sizes = linkerScriptRuntimeMemory(script, settings.linkSymbols);
    if (settings.runtime.stack >= 0)
        sizes.stack = settings.runtime.stack;
    if (settings.runtime.heap >= 0)
        sizes.heap = settings.runtime.heap;
    // Called without a script too, so that sizes given by options alone still count.
    setRuntimeMemory(import.element, configuration, sizes);
    if (script.isEmpty())
        return;
    // Starts from the definitions that the configuration already has, adds the missing ones and
    // writes the list back, because setting the property replaces it as a whole.
    QStringList symbols = callbacks->settingFor(import.element, QLatin1String("link_symbol_definitions"), configuration)
                              .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList places = scriptPlaceDefinitions(script);
    for (const QString &place : places)
        if (!symbols.contains(place))
            symbols << place;
    if (!places.isEmpty())
        callbacks->setProperty(import.element, QLatin1String("link_symbol_definitions"), configuration,
                               symbols.join(QLatin1Char(';')));
    // The flag is tested first, so a script is not tokenised once the regions are set. The
    // converter below is given no file of its own and works on the tokens that this call leaves
    // behind, so the order must stay.
    if (import.memorySet || !LinkerScriptConverter::tokeniseFile(script))
        return;
    LinkerScriptConverter converter(callbacks, false);
    // The script's memory is the program's; the template places the sections in it.
    QList<MemoryRegion> regions;
    for (const QString &segment : converter.memorySegments().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A segment needs exactly four fields, and others are skipped. The second field marks the
        // region as writable when it is "RWX"; base 0 lets the numbers carry a prefix, so
        // "0x20000000" is read as hexadecimal.
        const QStringList fields = segment.split(QLatin1Char(' '));
        if (fields.size() == 4)
            regions.append({fields[0], fields[1] == QLatin1String("RWX"), fields[2].toULongLong(nullptr, 0),
                            fields[3].toULongLong(nullptr, 0)});
    }
    setMemoryRegions(import.element, regions);
    import.memorySet = true;
}

QString EclipseReader::projectRelative(QString path)
{
    // Quotes go first, since the prefix tests that follow would not recognise a quoted path. With
    // "../app.ld" the result is "app.ld".
    path.remove(QLatin1Char('"'));
    // Eclipse links in the build folder, one below the project's.
    return path.startsWith(QLatin1String("../")) ? path.mid(3) : expandWorkspace(path);
}

// Rewrites the include paths, which Eclipse resolves from the build folder, so that they start
// from the project folder. With build folder "Debug", "../Core/Inc" becomes
// "$(ProjectDir)/Core/Inc", "../../common" becomes "$(ProjectDir)/../common", and "inc" becomes
// "$(ProjectDir)/Debug/inc".
QString EclipseReader::includeDirectories(const ProjectImport &import, const QString &buildDirectory,
                                          const QString &text)
{
    const QDomElement linkedResources = findChildElement(import.root(), QLatin1String("linkedResources"));
    QStringList folders;
    for (QString part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.remove(QLatin1Char('"')).simplified();
        // Paths that begin with a variable skip the relative rules below; they may name a linked
        // folder, which has to be looked up.
        if (part.startsWith(QLatin1Char('$'))) {
            folders << expandWorkspaceFolder(import.variables, linkedResources, part);
            continue;
        }
        part = fixPath(part);
        // One "../" leads from the build folder to the project folder, so taking it off and
        // starting at the project is the same place for a build folder directly below the project.
        if (part.startsWith(QLatin1String("../")))
            folders << QLatin1String("$(ProjectDir)/") + part.mid(3);
        else if (QDir::isAbsolutePath(part))
            folders << part;
        else
            // Eclipse runs the compiler in the build folder.
            folders << QLatin1String("$(ProjectDir)/") + buildDirectory + QLatin1Char('/') + part;
    }
    return folders.join(QLatin1Char(';'));
}

void EclipseReader::storeBuildSteps(const QString &configuration, const QString &buildDirectory,
                                    const QString &artefact, const QString &extension, const QString &preBuild,
                                    const QString &postBuild, ProjectElement *project)
{
    // Both steps run in the build folder, so relative paths in the commands keep the meaning they
    // had in Eclipse.
    const QString directory = QLatin1String("$(ProjectDir)/") + buildDirectory;
    auto set = [&](const char *property, const QString &value) {
        callbacks->setProperty(project, QLatin1String(property), configuration, value);
    };
    if (!preBuild.isEmpty()) {
        set("pre_build_command",
            preBuild.contains(QLatin1String(".bat")) ? QLatin1String("cmd /c ") + preBuild : preBuild);
        set("pre_build_command_wd", directory);
    }
    if (postBuild.isEmpty())
        return;
    // A post-build step may hold several commands. They are separated so that the rewriting below,
    // which looks at how a command starts, reaches each one.
    QStringList parts;
    if (postBuild.contains(QLatin1String("&&")))
        parts = postBuild.split(QLatin1String(" && "), Qt::SkipEmptyParts);
    else if (postBuild.contains(QLatin1Char(';')))
        parts = postBuild.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    else
        parts << postBuild;
    // Tells which commands are toolchain programs. With the prefix "arm-none-eabi-", the command
    // "arm-none-eabi-objcopy -O binary ${BuildArtifactFileName} demo.bin" becomes
    // "$(ToolChainDir)/arm-none-eabi-objcopy -O binary demo.elf demo.bin".
    const QString prefix = callbacks->expandedSettingFor(project, QLatin1String("gcc_prefix"), configuration);
    QStringList commands;
    for (QString command : parts) {
        // Cuts a trailing shell comment. Without a '#' indexOf gives -1, for which left() returns
        // the whole text. A part that was nothing but a comment ends up empty and is dropped.
        command = command.left(command.indexOf(QLatin1Char('#'))).simplified();
        if (command.isEmpty())
            continue;
        // Quotes that were escaped twice in the file are still in this form after the XML has been
        // parsed.
        command.replace(QLatin1String("&quot;"), QLatin1String("\""));
        command.replace(QLatin1String("${BuildArtifactFileBaseName}"), artefact);
        command.replace(QLatin1String("${BuildArtifactFileName}"), artefact + QLatin1Char('.') + extension);
        if (command.startsWith(prefix))
            command.prepend(QLatin1String("$(ToolChainDir)/"));
        else if (command.contains(QLatin1String(".bat")))
            command.prepend(QLatin1String("cmd /c "));
        // The commands are joined again with "&&", so a failing one stops those after it, also
        // where the project separated them with semicolons.
        commands << command;
    }
    set("post_build_command", commands.join(QLatin1String(" && ")));
    set("post_build_command_wd", directory);
}

void EclipseReader::readFilters(ProjectImport &import)
{
    for (const QDomElement &filter : findChildElements(findChildElement(import.root(), QLatin1String("filteredResources")),
                                                       QLatin1String("filter"))) {
        const QDomElement matcher = findChildElement(filter, QLatin1String("matcher"));
        if (matcher.isNull())
            continue;
        const QString name = getField(filter, QLatin1String("name"));
        const QString type = getField(filter, QLatin1String("type"));
        QString argument = getField(matcher, QLatin1String("arguments"));
        // The 29 characters are the prefix itself: "1.0-name-matches-false-false-*.c" leaves
        // "*.c". An argument in another form is kept whole.
        if (argument.startsWith(QLatin1String("1.0-name-matches-false-false-")))
            argument.remove(0, 29);
        if (type == QLatin1String("26") || type == QLatin1String("6"))
            import.excludeFilters.append({name, argument});
        else if (type == QLatin1String("5"))
            import.fileFilters.append({name, argument});
        else if (type == QLatin1String("9"))
            import.folderFilters.append({name, argument});
    }
    // A folder filter with no file filter of its own is treated as one, so that the folder it
    // names is still added. For folder "lib/src" and pattern "drivers", a file filter on
    // "lib/src/drivers" makes this unnecessary; otherwise the pair joins the file filters and
    // later yields the source ".../src/drivers".
    for (const auto &folder : qAsConst(import.folderFilters)) {
        bool present = false;
        for (const auto &file : qAsConst(import.fileFilters))
            present = present || file.first == folder.first + QLatin1Char('/') + folder.second;
        if (!present)
            import.fileFilters.append(folder);
    }
}

// Adds linked files to "Source Files" and turns each linked folder into a dynamic folder of its
// own. Needs the lists from readFilters and the exclusions gathered with the configurations.
void EclipseReader::addLinkedResources(ProjectImport &import)
{
    ProjectElement *sourceFiles = callbacks->addFolder(import.element, QLatin1String("Source Files"));
    for (const QDomElement &link : findChildElements(findChildElement(import.root(), QLatin1String("linkedResources")),
                                                     QLatin1String("link"))) {
        const QString type = getField(link, QLatin1String("type"));
        const QString name = getField(link, QLatin1String("name"));
        const QString location = getLocation(import.variables, link);
        // Virtual folders, and links that lead above the root folder, have no location and are
        // left out.
        if (location.isEmpty())
            continue;
        if (type == QLatin1String("1")) {
            addLinkedFile(import, sourceFiles, name, location);
        } else if (type == QLatin1String("2")) {
            ProjectElement *folder = callbacks->addFolder(import.element, name);
            // The separator at the end keeps a link "lib" from taking the filters of a folder
            // "library".
            const QString prefix = name + QLatin1Char('/');
            QString sources = location;
            bool recurse = true;
            QString exclude;
            for (const auto &filter : qAsConst(import.fileFilters))
                if (filter.first.startsWith(prefix)) {
                    sources += QLatin1Char(';') + location + QLatin1Char('/') + filter.first.mid(prefix.size()) +
                               QLatin1Char('/') + filter.second;
                    // Recursion would bring in the subfolders' files regardless of the filters, so
                    // one matching filter is enough to turn it off.
                    recurse = false;
                }
            // Excluded patterns are written relative to the linked folder: ("lib/src", "test*")
            // adds ";src/test*".
            for (const auto &filter : qAsConst(import.excludeFilters))
                if (filter.first.startsWith(prefix))
                    exclude += QLatin1Char(';') + filter.first.mid(prefix.size()) + QLatin1Char('/') + filter.second;
            callbacks->setDynamicFolder(folder, sources, QString(), recurse, exclude);
        }
    }
}

void EclipseReader::addLinkedFile(ProjectImport &import, ProjectElement *sourceFiles, const QString &name,
                                  const QString &location)
{
    // Two links to the same location share one file element, which then carries the name of the
    // later link.
    ProjectElement *file = callbacks->findFile(sourceFiles, location);
    if (!file)
        file = callbacks->addFile(sourceFiles, location);
    // The location is relative to the project folder, not to the current directory, so it is
    // completed before the disk is asked. A missing file stays visible in the project but is
    // excluded from the build in every configuration.
    const QString onDisk = QDir::isRelativePath(location) ? import.directory + QLatin1Char('/') + location : location;
    if (!QFileInfo::exists(onDisk))
        callbacks->setProperty(file, QLatin1String("build_exclude_from_build"), QLatin1String("Yes"));
    if (name.isEmpty())
        return;
    callbacks->setName(file, name);
    // An exclusion applies when it equals the link's name, or when it begins a name that contains
    // a folder: "Drivers" excludes "Drivers/a.c" as well.
    for (const auto &exclusion : qAsConst(import.exclusions))
        if (exclusion.first == name || (name.contains(QLatin1Char('/')) && name.startsWith(exclusion.first)))
            callbacks->setProperty(file, QLatin1String("build_exclude_from_build"), exclusion.second,
                                   QLatin1String("Yes"));
    // In a solution with an "Internal" element the project's syscalls.c is left out of that
    // configuration, and __putchar is defined as the project's __io_putchar so that character
    // output still reaches it.
    if (name.endsWith(QLatin1String("syscalls.c")) && callbacks->findElement(solution, QLatin1String("Internal"))) {
        const QString internal = QLatin1String("Internal");
        callbacks->setProperty(file, QLatin1String("build_exclude_from_build"), internal, QLatin1String("Yes"));
        callbacks->setProperty(import.element, QLatin1String("link_symbol_definitions"), internal,
                               QLatin1String("__putchar=__io_putchar"));
    }
}

void EclipseReader::addSourceFolders(ProjectImport &import)
{
    const QDomNodeList all = import.cproject.elementsByTagName(QLatin1String("sourceEntries"));
    // Without source entries the whole project folder is the source, taken recursively.
    if (all.isEmpty()) {
        callbacks->setDynamicFolder(callbacks->addFolder(import.element, QLatin1String(".")), QLatin1String("."),
                                    kSourceFilters, true, QLatin1String("*_PP.s;*_PP.c"));
        return;
    }
    // The source folders belong to the project and not to a configuration, so the first set of
    // entries in the file stands for them all.
    for (const QDomElement &entry : childElements(all.at(0).toElement())) {
        if (entry.tagName() != QLatin1String("entry") || attribute(entry, "kind") != QLatin1String("sourcePath"))
            continue;
        QString name = attribute(entry, "name");
        // An entry with an empty name means the project folder itself.
        if (name.isEmpty())
            name = QLatin1String(".");
        // Exclusions are written relative to their entry, so the entry's name goes in front:
        // "Src/a.c|Test" under "Core" gives "Core/Src/a.c;Core/Test", followed by the two fixed
        // patterns.
        QStringList excluded;
        for (const QString &part : attribute(entry, "excluding").split(QLatin1Char('|')))
            excluded << name + QLatin1Char('/') + part;
        callbacks->setDynamicFolder(callbacks->addFolder(import.element, name), name, kSourceFilters, true,
                                    excluded.join(QLatin1Char(';')) + QLatin1String(";*_PP.s;*_PP.c"));
    }
}

// Turns a link's location into a path that the suite understands, or into an empty string when
// there is none to use; callers must skip an empty result. Variables are replaced first, since a
// variable's value may itself begin with a PARENT reference, which is resolved next.
QString EclipseReader::getLocation(const PathVariables &variables, const QDomElement &link)
{
    QString location = getField(link, QLatin1String("locationURI"));
    if (location == QLatin1String("virtual:/virtual"))
        return QString();
    if (location.isEmpty())
        location = getField(link, QLatin1String("location"));
    // Variables are tried in the order of the file, each on the result of the one before, so a
    // value may begin with the name of a later variable.
    for (const auto &variable : variables)
        if (location.startsWith(variable.first))
            location.replace(variable.first, variable.second);
    static const QRegularExpression parent(QLatin1String("^PARENT-(\\d+)-PROJECT_LOC*"));
    static const QRegularExpression escapedParent(QLatin1String("^\\$%7BPARENT-(\\d+)-PROJECT_LOC%7D"));
    QRegularExpressionMatch match = parent.match(location);
    // The characters around the count, including the separator that follows: "PARENT-" has 7,
    // "-PROJECT_LOC" 12 and the separator 1, together 20. The escaped form adds "$%7B" and "%7D",
    // another 7, which makes 27.
    int fixed = 20;
    if (!match.hasMatch()) {
        match = escapedParent.match(location);
        fixed = 27;
    }
    if (match.hasMatch()) {
        const QString count = match.captured(1);
        // No more parents than the project's folder has: a larger count leads nowhere.
        const int depth = QDir::cleanPath(QDir(projectFolder).absolutePath()).count(QLatin1Char('/'));
        // Stays false when the digits do not fit an int, so an enormous count is refused like one
        // that is merely too large.
        bool small = false;
        const int parents = count.toInt(&small);
        if (!small || parents > depth) {
            const QString name = getField(link, QLatin1String("name"));
            // The same link is resolved several times, by addLinkedResources and by the loops in
            // expandWorkspaceFolder for each include path; the key of project folder and link name
            // keeps the message to one.
            const QString key = projectFolder + QLatin1Char('\n') + name;
            if (!reportedLinks.contains(key)) {
                reportedLinks.insert(key);
                callbacks->reportMessage(name + QLatin1String(": PARENT-") + count +
                                         QLatin1String("-PROJECT_LOC leads above the root folder, the link is left out"));
            }
            return QString();
        }
        // For "PARENT-2-PROJECT_LOC/common/a.c" the count has one digit, so 21 characters are cut
        // and two steps up are put in front: "../../common/a.c".
        location = QString(QLatin1String("../")).repeated(parents) + location.mid(count.size() + fixed);
    } else if (location.startsWith(QLatin1String("$%7B"))) {
        // Other variables become the suite's macros: "$%7BSDK%7D/a.c" turns into "$(SDK)/a.c".
        location.replace(QLatin1String("$%7B"), QLatin1String("$(")).replace(QLatin1String("%7D"), QLatin1String(")"));
    }
    return location.replace(QLatin1String("%20"), QLatin1String(" "));
}

QString EclipseReader::expandWorkspace(const QString &path)
{
    // The part after the prefix ends with the outer closing brace, which chopped(1) removes:
    // "${workspace_loc:/${ProjName}/app.ld}" gives "$(ProjectDir)//app.ld".
    if (path.startsWith(kWorkspaceProject))
        return QLatin1String("$(ProjectDir)/") + path.mid(28).chopped(1);
    // In this form the variable closes before the path, and quotes surround the whole. The 30
    // characters are the opening quote, the prefix and the outer brace; the character chopped at
    // the end is the closing quote.
    if (path.startsWith(QLatin1Char('"') + kWorkspaceProject + QLatin1Char('}')))
        return QLatin1String("$(ProjectDir)/") + path.mid(30).chopped(1);
    return path;
}

QString EclipseReader::expandWorkspaceFolder(const PathVariables &variables, const QDomElement &linkedResources,
                                             const QString &path)
{
    // A path that does not start at the project in the workspace keeps its variables and has their
    // braces exchanged: "${SDK}/inc" becomes "$(SDK)/inc".
    if (!path.startsWith(kWorkspaceProject))
        return QString(path).replace(QLatin1Char('{'), QLatin1Char('(')).replace(QLatin1Char('}'), QLatin1Char(')'));
    // What is left tells the forms apart: "}" is the project folder itself, "}/inc" a path after
    // the variable, and "/Drivers/inc}" a path inside it, which is reduced to "Drivers/inc" for
    // the search among the links.
    QString rest = path.mid(28);
    if (rest == QLatin1String("}"))
        return QLatin1String("$(ProjectDir)");
    if (rest.startsWith(QLatin1String("}/")))
        return QLatin1String("$(ProjectDir)") + rest.mid(1);
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (rest.endsWith(QLatin1Char('}')))
        rest.chop(1);
    const QList<QDomElement> links = findChildElements(linkedResources, QLatin1String("link"));
    // A link whose name is the whole path is looked for first, so that it wins over a link that
    // matches just the beginning, whatever their order in the file.
    for (const QDomElement &link : links) {
        const QString location = getLocation(variables, link);
        if (getField(link, QLatin1String("name")) == rest && !location.isEmpty())
            return QLatin1String("$(ProjectDir)/") + location;
    }
    for (const QDomElement &link : links) {
        const QString name = getField(link, QLatin1String("name"));
        const QString location = getLocation(variables, link);
        // For "Drivers/inc" and a link "Drivers" at "../sdk/Drivers" the result is
        // "$(ProjectDir)/../sdk/Drivers/inc".
        if (rest.startsWith(name) && !location.isEmpty())
            return QLatin1String("$(ProjectDir)/") + QString(rest).replace(name, location);
    }
    // No link covers the path, so it is taken as a real folder inside the project.
    return QLatin1String("$(ProjectDir)/") + rest;
}

ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &)
{
    return new EclipseReader(callbacks);
}
