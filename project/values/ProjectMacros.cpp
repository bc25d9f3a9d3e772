#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "ProjectSystemHelpers.h"
#include "PropertyValueGroupStore.h"
#include "SystemMacros.h"

#include "BuildValueCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
const QString kCommon = QStringLiteral("Common");


// The 31-multiplier hash over signed 8-bit codes that names intermediate files per path.
QString textHash(const QString &text)
{
    quint32 hash = 0;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const qint32 byte = code < 0x100 ? qint32(qint8(quint8(code))) : 0;
        hash = hash * 31u + quint32(byte);
    }
    return QString::number(hash, 16);
}

// The entries of a macro map that only the element decides.
constexpr const char *kElementEntryNames[] = {"ProjectNodeName", "FolderName",   "FolderPath",    "InputDir",
                                              "InputName",       "InputFileName", "InputExt",     "InputPath",
                                              "InputPathHash",   "RelInputPath",  "RelInputDir"};

// What a map built for sharing holds in their place: a noncharacter no text of a solution holds.
QString elementStandIn()
{
    return QStringLiteral("\uFDD0element");
}
}

MacroMap StandardProjectSystem::getMacros(ProjectElement *element, const QString &configuration)
{
    if (macroCacheEnabled && macroCacheElement && element == macroCacheElement &&
        configuration == macroCacheConfiguration)
        return macroCache;

    ++macroTableBuilds;
    MacroMap map;
    // While a build runs, everything but the element's own entries is shared by the elements below one
    // holder of values, unless some value of the map depends on an element's entries.
    ProjectElement *holder = macroCacheEnabled && element ? macroHolder(element) : nullptr;
    if (!holder) {
        map = buildMacroMap(element, configuration, true);
    } else if (const MacroMap *shared = buildValues.findMacros(holder, element->kind, configuration)) {
        map = *shared;
        addElementMacros(element, configuration, map);
    } else {
        map = buildMacroMap(element, configuration, false);
        if (removeElementStandIns(map)) {
            buildValues.storeMacros(holder, element->kind, configuration, map);
            addElementMacros(element, configuration, map);
        } else {
            map = buildMacroMap(element, configuration, true);
        }
    }

    if (macroCacheEnabled) {
        macroCacheElement = element;
        macroCacheConfiguration = configuration;
        macroCache = map;
    }
    return map;
}

const MacroMap *StandardProjectSystem::sharedBuildMacros(ProjectElement *element, const QString &configuration)
{
    if (!macroCacheEnabled || !element)
        return nullptr;
    ProjectElement *holder = macroHolder(element);
    const MacroMap *shared = buildValues.findMacros(holder, element->kind, configuration);
    if (!shared) {
        getMacros(element, configuration);
        shared = buildValues.findMacros(holder, element->kind, configuration);
    }
    return shared;
}

ProjectElement *StandardProjectSystem::macroHolder(ProjectElement *element)
{
    // Any property may feed the map (group selections, the toolchain's programs, the extensions), so an
    // element with values of its own decides its map; above that, the project or the solution does.
    for (ProjectElement *current = element; current; current = parentElement(current))
        if (isProject(current) || isSolution(current) || !current->configurations.isEmpty())
            return current;
    return element;
}

bool StandardProjectSystem::removeElementStandIns(MacroMap &map) const
{
    const QString standIn = elementStandIn();
    bool shared = true;
    for (const char *name : kElementEntryNames) {
        // Where a user macro or a later step gave the name a value, the element's entries cannot just be
        // added to the map: that value stays where the element sets none, and a later step's always wins.
        const auto entry = map.find(QLatin1String(name));
        if (entry == map.end() || *entry != standIn)
            shared = false;
        else
            map.erase(entry);
    }
    // A value that used an entry holds the stand-in; one that names an entry is expanded later with
    // the element's map, as are the global and system macros. Every reference begins with a "$": a value
    // without one (most are) is passed at the cost of one search for a character.
    const auto namesEntries = [&](const MacroMap &macros) {
        for (const QString &value : macros)
            if (value.contains(standIn.at(0)) ||
                (value.contains(QLatin1Char('$')) &&
                 std::any_of(std::begin(kElementMacroNames), std::end(kElementMacroNames),
                             [&](const char *reference) { return value.contains(QLatin1String(reference)); })))
                return true;
        return false;
    };
    return shared && !namesEntries(map) && !namesEntries(systemMacros->globalMacroMap) &&
           !namesEntries(systemMacros->systemMacroMap);
}

void StandardProjectSystem::addElementMacros(ProjectElement *element, const QString &configuration, MacroMap &map,
                                             const QString *onlyFor)
{
    // With a text, only the groups of entries it names are made. Every reference begins at a "$(",
    // so only those places are compared.
    std::vector<int> references;
    if (onlyFor)
        for (int at = onlyFor->indexOf(QLatin1String("$(")); at >= 0; at = onlyFor->indexOf(QLatin1String("$("), at + 1))
            references.push_back(at);
    const auto wanted = [&](const char *reference) {
        if (!onlyFor)
            return true;
        const QLatin1String name(reference);
        for (int at : references)
            if (QStringView(*onlyFor).mid(at).startsWith(name))
                return true;
        return false;
    };
    if (wanted("$(ProjectNodeName"))
        map.insert(QStringLiteral("ProjectNodeName"), elementName(element));
    if (wanted("$(Folder")) {
        if (ProjectElement *parent = parentFolderOf(element))
            map.insert(QStringLiteral("FolderName"), elementName(parent));
        map.insert(QStringLiteral("FolderPath"), folderPath(element));
    }
    if ((isFile(element) || isFolder(element)) && wanted("$(Input")) {
        const Path input = elementPath(element, configuration);
        const auto add = [&](const char *name, const auto &make) {
            if (wanted(name))
                map.insert(QLatin1String(name + 2, int(strlen(name)) - 2), make());
        };
        add("$(InputDir", [&] { return input.directoryPath(false); });
        add("$(InputName", [&] { return input.baseName(true); });
        add("$(InputFileName", [&] { return input.fileName(); });
        add("$(InputExt", [&] { return input.suffix(false); });
        add("$(InputPath", [&] { return input.absoluteFilePath(); });
        add("$(InputPathHash", [&] { return textHash(input.absoluteFilePath()); });
    }
    if ((isFile(element) || isFolder(element) || isProject(element)) && wanted("$(RelInput")) {
        const QString relative = getFileName(element, configuration);
        map.insert(QStringLiteral("RelInputPath"), relative);
        element->resolveFileName(configuration);
        QString directory = QStringLiteral(".");
        if (element->fileNameWasRelative) {
            const int slash = relative.lastIndexOf(QLatin1Char('/'));
            if (slash >= 0)
                directory = relative.left(slash);
        }
        map.insert(QStringLiteral("RelInputDir"), directory);
    }
}

MacroMap StandardProjectSystem::buildMacroMap(ProjectElement *element, const QString &configuration,
                                              bool withElementEntries)
{
    const QString userMacros = systemMacros->replaceMacros(getPropertyValue(element, macrosClass, configuration));
    MacroMap map = makeMacroMap(splitStringList(userMacros, false));
    if (element) {
        if (ProjectElement *project = projectOf(element)) {
            map.insert(QStringLiteral("ProjectDir"), baseDirectory(project));
            map.insert(QStringLiteral("ProjectName"), elementName(project));
        }
        if (ProjectElement *owner = solutionOf(element)) {
            const Path file = elementPath(owner, configuration);
            map.insert(QStringLiteral("SolutionDir"), file.directoryPath(true));
            map.insert(QStringLiteral("SolutionName"), file.baseName(false));
            map.insert(QStringLiteral("SolutionFileName"), file.fileName());
            map.insert(QStringLiteral("SolutionPath"), file.absoluteFilePath());
            map.insert(QStringLiteral("SolutionExt"), file.suffix(true));
        }
        if (withElementEntries)
            addElementMacros(element, configuration, map);
        else
            // A user macro of such a name keeps its value here, so that the map is not shared.
            for (const char *name : kElementEntryNames)
                if (!map.contains(QLatin1String(name)))
                    map.insert(QLatin1String(name), elementStandIn());
    }
    map.insert(QStringLiteral("Configuration"), configuration);
    map.insert(QStringLiteral("ConfigurationHash"), textHash(configuration));
    map.insert(QStringLiteral("OBJ"), objectFileExtension());
    map.insert(QStringLiteral("EXE"), executableFileExtension(element, configuration));
    map.insert(QStringLiteral("LIB"), libraryFileExtension());
    map.insert(QStringLiteral("PackageExt"), QStringLiteral("duq"));
    const QString groupsFile =
        systemMacros->replaceMacros(getPropertyValue(element, propertyGroupsFilePathClass, configuration));
    libraryGroups->macroValues(libraryGroups->projectFile(groupsFile), element, configuration, map);
    map.insert(QStringLiteral("CorvelDir"), systemMacros->replaceMacros(corvelDirText));
    toolName(element, configuration, map);

    const auto directoryMacro = [&](PropertyClass *propertyClass) {
        return systemMacros->replaceMacros(map, getPropertyValue(element, propertyClass, configuration), true, true);
    };
    const QString intermediate = directoryMacro(intermediateDirectoryClass);
    map.insert(QStringLiteral("IntDir"), dotIfEmpty(intermediate));
    const QString rootOutput = directoryMacro(rootOutputDirectoryClass);
    map.insert(QStringLiteral("RootOutDir"), rootOutput);
    const QString output = dotIfEmpty(directoryMacro(outputDirectoryClass));
    map.insert(QStringLiteral("OutDir"), output);
    QString relative;
    if (!rootOutput.isEmpty() && Path::relativePath(output, rootOutput, relative))
        map.insert(QStringLiteral("RootRelativeOutDir"), relative);
    map.insert(QStringLiteral("ToolChainDir"), directoryMacro(toolchainDirectoryClass));

    return map;
}

QString StandardProjectSystem::expandMacros(ProjectElement *element, const QString &text,
                                            const QString &configuration)
{
    if (!text.contains(QLatin1Char('$')))
        return text;
    QString cycle;
    QString result;
    if (const MacroMap *shared = sharedBuildMacros(element, configuration)) {
        // Only the element's own entries are made, and only when the text names one of them.
        MacroMap own;
        addElementMacros(element, configuration, own, &text);
        result = systemMacros->replaceMacros(own, *shared, text, true, true, &cycle);
    } else {
        result = systemMacros->replaceMacros(getMacros(element, configuration), text, true, true, &cycle);
    }
    if (!cycle.isNull() && helpers)
        helpers->reportMessages(element, configuration, QStringLiteral("Macro expansion"),
                                {QStringLiteral("macro '%1' refers back to itself").arg(cycle)});
    return result;
}

void StandardProjectSystem::toolName(ProjectElement *element, const QString &configuration, MacroMap &macros)
{
    const auto addTool = [&](const QString &name, const QString &text) {
        // A macro defined with an empty value still names the tool.
        if (macros.contains(name) || !systemMacros->value(name).isNull())
            return;
        macros.insert(name, systemMacros->replaceMacros(macros, text, true, true));
    };
    addTool(QStringLiteral("CLANGTIDY"), corvelDirText + QStringLiteral("/llvm/bin/clang-tidy$(HostEXE)"));
    addTool(QStringLiteral("CCFRONT"), corvelDirText + QStringLiteral("/bin/ccfront$(HostEXE)"));
    addTool(QStringLiteral("CCFRONTPP"), corvelDirText + QStringLiteral("/bin/ccfront++$(HostEXE)"));
    addTool(QStringLiteral("LinkLibraries"), getPropertyValue(element, standardLibrariesDirectoryClass, configuration));
}
