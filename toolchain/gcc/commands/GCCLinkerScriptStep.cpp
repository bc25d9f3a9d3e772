// The linker script of a project without one of its own, made by ldmake from the memory map (or
// the segments text) and the section placement, and remade only when those or its options change.
#include "GCCProjectSystem.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "SystemMacros.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kYes = QStringLiteral("Yes");
// Build flags: remake the script without asking whether it is up to date; leave directories alone.
constexpr unsigned kRegenerate = 0x2;
constexpr unsigned kNoDirectories = 0x200;

// The ldmake command a script was made with, kept beside it so that a changed option remakes it.
QString commandFileOf(const QString &scriptPath)
{
    return scriptPath + QStringLiteral(".cmd");
}

// True when the script is at least as new as the file, equal times included. An empty name or a
// file that does not exist is no reason to remake.
bool newerThan(const QFileInfo &script, const QString &file)
{
    return file.isEmpty() || !QFileInfo::exists(file) || QFileInfo(file).lastModified() <= script.lastModified();
}
}

// Returns the path of a usable script, whether just made or still current, or a null string after
// reporting that there is nothing to make it from.
QString GCCProjectSystem::generateLinkerScript(ProjectElement *element, const QString &configuration,
                                               const QString &outputFile, Builder *builder, unsigned stepFlags)
{
    // A memory-map or placement file named but missing is reported by the locate operations, as a
    // warning: the memory map gives way to the segments text, the placement still reaches ldmake.
    QString memoryMap;
    const bool mapFound = locateMemoryMapFile(element, configuration, memoryMap, builder);
    QString segments;
    // Segments are read only without a map file, so at most one of the two is filled.
    // linkerScriptGeneratorArguments relies on this when it chooses between them.
    if (!mapFound) {
        PropertyClass *segmentsClass = findPropertyClass(QStringLiteral("linker_section_placements_segments"));
        if (segmentsClass)
            segments = getExpandedPropertyValue(element, segmentsClass, configuration);
        if (segments.isEmpty()) {
            // The error gets a step of its own, because the generating step further down has not
            // begun.
            builder->beginStep(element, QStringLiteral("Checking Linker Control Files"), configuration, 0);
            builder->error(QStringLiteral("no linker script, memory map file or memory segments specified"));
            builder->endStep(element, configuration);
            return QString();
        }
    }
    // The name is needed even when nothing is made, as the checks look at this file. Directories
    // are created unless the flags forbid it.
    const QString script = intermediateFileName(element, configuration, outputFile, QStringLiteral(".ld"),
                                                !(stepFlags & kNoDirectories));
    QString placement;
    const bool placementFound = locateSectionPlacementFile(element, configuration, placement, builder);
    // Both checks must agree before the script is reused: the first compares times of files and
    // properties, the second the recorded command. The regenerate flag bypasses both.
    if (!(stepFlags & kRegenerate) &&
        linkerScriptUpToDate(element, configuration, mapFound ? memoryMap : QString(),
                             placementFound ? placement : QString(), script, builder) &&
        linkerScriptIsUpToDate(element, configuration, memoryMap, segments, placementFound ? placement : QString(),
                               script, builder))
        return script;
    QStringList arguments;
    linkerScriptGeneratorArguments(element, configuration, mapFound ? memoryMap : QString(), segments, placement,
                                   script, arguments);
    builder->beginStep(element,
                       QStringLiteral("Generating linker script '") + QFileInfo(script).fileName() + QLatin1Char('\''),
                       configuration, 0);
    // Written next to the script for linkerScriptIsUpToDate, which expects one argument to a line,
    // each ended by a newline. The form here and there has to stay the same.
    builder->writeLines(commandFileOf(script), arguments);
    builder->runCommand(baseDirectory(element), arguments, script);
    builder->endStep(element, configuration);
    return script;
}

// Catches what times alone can't show, by rebuilding the ldmake command and comparing it with the
// one recorded beside the script.
bool GCCProjectSystem::linkerScriptIsUpToDate(ProjectElement *element, const QString &configuration,
                                              const QString &memoryMapPath, const QString &segments,
                                              const QString &placementPath, const QString &scriptPath, Builder *)
{
    const QFileInfo script(scriptPath);
    if (!script.exists() || !newerThan(script, memoryMapPath) || !newerThan(script, placementPath))
        return false;
    QFile command(commandFileOf(scriptPath));
    // Without a recorded command there is nothing to compare, so the script is remade.
    if (!command.open(QIODevice::ReadOnly))
        return false;
    QStringList arguments;
    // A map that is named but does not exist is passed as empty, just as when the script is made;
    // otherwise the two texts would differ on every build.
    linkerScriptGeneratorArguments(element, configuration, QFileInfo::exists(memoryMapPath) ? memoryMapPath : QString(),
                                   segments, placementPath, scriptPath, arguments);
    QString expected;
    // The comparison is of exact text, so the same arguments in another order also cause a remake.
    for (const QString &argument : arguments)
        expected += argument + QLatin1Char('\n');
    return QString::fromUtf8(command.readAll()) == expected;
}

// Judges by time: the script has to be newer than its input files, and none of the properties that
// shape it may have changed since it was made.
bool GCCProjectSystem::linkerScriptUpToDate(ProjectElement *element, const QString &configuration,
                                            const QString &memoryMapPath, const QString &placementPath,
                                            const QString &outputPath, Builder *log)
{
    const QFileInfo output(outputPath);
    if (!output.exists())
        return false;
    const QDateTime made = output.lastModified();
    const auto unchanged = [&](const char *name) {
        PropertyClass *propertyClass = findPropertyClass(QLatin1String(name));
        // A property that is not defined counts as unchanged, so its absence does not force a
        // remake each time.
        return !propertyClass || checkPropertyUpToDate(element, propertyClass, configuration, made, log, !log, false);
    };
    // Stricter than newerThan: a file with the same time as the script counts as changed, since it
    // may have been written just after.
    const auto older = [&](const QString &path) { return QFileInfo(path).lastModified() < made; };
    // Only the source in use is asked. With a map file its time decides, without one the segments
    // property does.
    if (!memoryMapPath.isEmpty() ? !older(memoryMapPath) : !unchanged("linker_section_placements_segments"))
        return false;
    // Apart from the name of the map file, these are properties that
    // linkerScriptGeneratorArguments turns into ldmake options.
    for (const char *name : {"linker_memory_map_file", "linker_memory_map_macros",
                             "arm_library_check_memory_segment_overflow", "arm_library_check_memory_section_overflow",
                             "arm_linker_script_generator_default_fill_pattern", "arm_additional_ldmake_options"})
        if (!unchanged(name))
            return false;
    if (!printfOptionsUnchanged(element, configuration, made, log) ||
        !scanfOptionsUnchanged(element, configuration, made, log) ||
        !platformOptionsUpToDate(element, configuration, made, log))
        return false;
    // With no placement file its time and properties are not asked. A changed placement macro
    // still shows in the command that linkerScriptIsUpToDate compares.
    if (placementPath.isEmpty())
        return true;
    return older(placementPath) && unchanged("linker_section_placement_file") &&
           unchanged("linker_section_placement_macros");
}

// Used both to run ldmake and to check the recorded command, so equal inputs must give the same
// arguments in the same order.
void GCCProjectSystem::linkerScriptGeneratorArguments(ProjectElement *element, const QString &configuration,
                                                      const QString &memoryMapPath, const QString &segments,
                                                      const QString &placementPath, const QString &scriptPath,
                                                      QStringList &arguments)
{
    const auto value = [&](const char *name) { return namedPropertyValue(element, name, configuration); };
    arguments << systemMacros->replaceMacros(MacroMap(), corvelDirText + QStringLiteral("/bin/ldmake$(HostEXE)"),
                                             true, true);
    // Segments win over a map file. The map option is added even for an empty path, so the caller
    // has to supply one of the two.
    if (!segments.isEmpty())
        arguments << QStringLiteral("-memory-map-segments") << segments;
    else
        arguments << QStringLiteral("-memory-map-file") << memoryMapPath;
    if (!placementPath.isEmpty())
        arguments << QStringLiteral("-section-placement-file") << placementPath;
    if (value("arm_library_check_memory_segment_overflow") == kYes)
        arguments << QStringLiteral("-check-segment-overflow");
    if (value("arm_library_check_memory_section_overflow") == kYes)
        arguments << QStringLiteral("-check-section-overflow");
    // The symbols travel as a single argument: a=1 and b=2 become a=1;b=2.
    const QStringList symbols = linkerSymbols(element, configuration);
    if (!symbols.isEmpty())
        arguments << QStringLiteral("-symbols") << symbols.join(QLatin1Char(';'));
    // Options whose value is a separate argument. One with an empty value is left out completely,
    // so that no option stands with an empty argument after it.
    static const std::pair<const char *, const char *> valued[] = {
        {"linker_memory_map_macros", "-memory-map-macros"},
        {"linker_section_placement_macros", "-section-placement-macros"},
        {"arm_linker_script_generator_default_fill_pattern", "-default-fill-pattern"}};
    for (const auto &[name, option] : valued) {
        const QString text = value(name);
        if (!text.isEmpty())
            arguments << QLatin1String(option) << text;
    }
    // The output has no option in front of it; the user's additional options follow it.
    arguments << scriptPath;
    PropertyClass *extra = findPropertyClass(QStringLiteral("arm_additional_ldmake_options"));
    // Split into separate arguments, since a single string with several options would reach ldmake
    // as one.
    if (extra)
        arguments += splitStringList(getExpandedPropertyValue(element, extra, configuration), false);
}
