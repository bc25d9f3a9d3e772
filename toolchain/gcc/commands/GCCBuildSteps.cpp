// The build steps of the GCC and Clang drivers: compiles with their listings, archives and links
// with their indirect input files, symbol extraction, stripping, memory report and extra formats.
#include "GCCProjectSystem.h"
#include "Builder.h"
#include "InstallDirectories.h"
#include "MacroMaps.h"
#include "MemorySegmentList.h"
#include "Path.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
constexpr unsigned kExportFlag = 0x200;
// "Auto" switches to an indirect file at this many inputs.
constexpr int kIndirectInputCount = 100;

QString joined(const QString &directory, const QString &file)
{
    return QDir::isAbsolutePath(file) ? file : directory + QLatin1Char('/') + file;
}

QString hex(uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace

void GCCProjectSystem::buildStepCommands(ProjectElement *element, const QString &configuration, int buildAction,
                                         const QString &outputPath, const QString &outputFile,
                                         const QStringList &inputs, Builder *builder, unsigned stepFlags, bool, bool)
{
    const StepCall step{element,
                        configuration,
                        buildAction,
                        outputPath,
                        outputFile,
                        inputs,
                        builder,
                        stepFlags,
                        baseDirectory(element),
                        bool(stepFlags & kExportFlag)};
    switch (buildAction) {
    case CompileC:
    case CompileCpp:
    case Assemble:
        compileStep(step);
        break;
    case Archive:
        archiveStep(step);
        break;
    case Link:
        linkStep(step);
        break;
    default:
        break;
    }
}

QString GCCProjectSystem::addLinkInputs(const StepCall &step, QStringList &arguments, bool link)
{
    const QString mode = getPropertyValue(step.element, linkerUseIndirectFiles, step.configuration);
    if (mode == kNo || (mode == QLatin1String("Auto") && step.inputs.size() < kIndirectInputCount)) {
        arguments += step.inputs;
        return QString();
    }
    const QString file = linkerIndirectFileName(step.element, step.configuration, step.outputFile,
                                                QStringLiteral(".ind"), !step.noCreate);
    writeLinkerIndirectFile(step.element, step.configuration, file, step.inputs, step.builder, link, true);
    arguments.append(QLatin1Char('@') + Path::relativeOrAbsolutePath(step.directory, file));
    return file;
}

// A compile, with its listing.
void GCCProjectSystem::compileStep(const StepCall &step)
{
    ProjectElement *element = step.element;
    const QString &configuration = step.configuration;
    const int buildAction = step.buildAction;
    const QString &outputPath = step.outputPath;
    const QString &outputFile = step.outputFile;
    const QStringList &inputs = step.inputs;
    Builder *builder = step.builder;
    const QString &directory = step.directory;
    const bool noCreate = step.noCreate;
    QStringList arguments;
    arguments.append(expandMacros(
        element, buildAction == CompileCpp ? QStringLiteral("$(GPLUSPLUS)") : QStringLiteral("$(GCC)"), configuration));
    clangDriverTargetOptions(element, configuration, arguments);
    arguments.append(buildAction == CompileCpp ? QStringLiteral("-xc++")
                     : buildAction == Assemble ? QStringLiteral("-xassembler-with-cpp")
                                               : QStringLiteral("-xc"));
    arguments.append(QStringLiteral("-c"));
    if (isSet(element, compilerSetMessageLengthToZero, configuration))
        arguments.append(QStringLiteral("-fmessage-length=0"));
    if (!platformCompileOptions(element, configuration, buildAction, outputPath, arguments, builder))
        return;
    preprocessorOptions(element, configuration, buildAction, outputPath, arguments, noCreate);
    driverCodeGenerationOptions(element, configuration, arguments, builder, buildAction);
    if (buildAction == CompileCpp && isSet(element, gccEnableModules, configuration)) {
        if (usesModuleMapper(element, configuration)) {
            arguments.append(QStringLiteral("-Mno-modules"));
            const QString mapper = writeModuleMapperFile(element, configuration, outputPath);
            if (!mapper.isEmpty())
                arguments.append(QStringLiteral("-fmodule-mapper=") + mapper);
        } else {
            ModuleEntries entries;
            moduleMapperEntries(element, configuration, outputPath, entries);
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
                arguments.append(QStringLiteral("-fmodule-file=") + entry.key() + QLatin1Char('=') + entry.value());
        }
    }
    if (valueOf(element, "build_debug_information", configuration) == kYes) {
        if (isHostProjectSystem())
            arguments.append(QStringLiteral("-g"));
        else
            debuggingOptions(element, configuration, arguments);
    }
    dataTypeOptions(element, configuration, arguments);
    optimizationOptions(element, configuration, arguments, isSet(element, gccHasOzOptimizationLevel, configuration));
    bool isHeader = false;
    if (buildAction != Assemble) {
        QString header;
        ProjectElement *headerElement = precompiledHeaderOf(element, configuration, header);
        isHeader = headerElement == element;
        if (isHeader)
            arguments << QStringLiteral("-x")
                      << (buildAction == CompileCpp ? QStringLiteral("c++-header") : QStringLiteral("c-header"));
        else if (headerElement)
            arguments << QStringLiteral("-include") << header << QStringLiteral("-Winvalid-pch");
    }
    if (valueOf(element, "project_type", configuration) == QLatin1String("Preprocess"))
        arguments.append(QStringLiteral("-E"));
    arguments.append(inputs.value(0));
    if (!isHeader || buildAction == Assemble)
        arguments << QStringLiteral("-o") << outputPath;
    builder->beginStep(element, QStringLiteral("Compiling '") + elementName(element) + QLatin1Char('\''), configuration,
                       0);
    builder->runCommand(directory, arguments, outputFile);
    if (valueOf(element, "asm_generate_listing_file", configuration) == kYes) {
        const QString listing =
            intermediateFileName(element, configuration, outputPath, QStringLiteral(".lst"), !noCreate);
        const QStringList listingCommand{expandMacros(element, QStringLiteral("$(OBJDUMP)"), configuration), outputPath,
                                         QStringLiteral("-d"), QStringLiteral("-S")};
        builder->runRedirectedCommand(directory, listingCommand, {QStringLiteral(">"), listing}, QString());
    }
    builder->endStep(element, configuration);
}

// An archive, with ranlib after it.
void GCCProjectSystem::archiveStep(const StepCall &step)
{
    ProjectElement *element = step.element;
    const QString &configuration = step.configuration;
    const QString &outputPath = step.outputPath;
    const QString &outputFile = step.outputFile;
    Builder *builder = step.builder;
    const QString &directory = step.directory;
    QStringList arguments;
    builder->beginStep(element, QStringLiteral("Archiving '") + QFileInfo(outputFile).fileName() + QLatin1Char('\''),
                       configuration, 0);
    builder->removeFile(joined(directory, outputFile), true);
    arguments << expandMacros(element, QStringLiteral("$(AR)"), configuration) << QStringLiteral("-rcs") << outputPath;
    const QString indirect = addLinkInputs(step, arguments, false);
    builder->runCommand(directory, arguments, outputFile);
    if (runsRanlib(element, configuration))
        builder->runCommand(directory, {expandMacros(element, QStringLiteral("$(RANLIB)"), configuration), outputPath},
                            QString());
    if (!indirect.isEmpty() && getPropertyValue(element, linkerKeepIndirectFiles, configuration) == kNo)
        builder->removeFile(joined(directory, indirect), false);
    builder->endStep(element, configuration);
}

// The link and its side commands.
void GCCProjectSystem::linkStep(const StepCall &step)
{
    ProjectElement *element = step.element;
    const QString &configuration = step.configuration;
    const QString &outputPath = step.outputPath;
    const QString &outputFile = step.outputFile;
    Builder *builder = step.builder;
    const QString &directory = step.directory;
    QStringList arguments;
    QString script;
    bool generated = false;
    if (!isHostProjectSystem() && !locateLinkerScript(element, configuration, script, builder) &&
        isSet(element, armGenerateLinkerScript, configuration)) {
        script = generateLinkerScript(element, configuration, outputPath, builder, step.stepFlags);
        if (script.isEmpty())
            return;
        generated = true;
    }
    const bool cpp = usesCPlusPlus(element, configuration);
    arguments.append(
        expandMacros(element, cpp ? QStringLiteral("$(GPLUSPLUS)") : QStringLiteral("$(GCC)"), configuration));
    clangDriverTargetOptions(element, configuration, arguments);
    if (cpp) {
        const QString exceptions = valueOf(element, "cpp_enable_exceptions", configuration);
        if (exceptions == kYes || exceptions == kNo)
            arguments.append(exceptions == kYes ? QStringLiteral("-fexceptions") : QStringLiteral("-fno-exceptions"));
        const QString rtti = valueOf(element, "cpp_enable_rtti", configuration);
        if (rtti == kYes || rtti == kNo)
            arguments.append(rtti == kYes ? QStringLiteral("-frtti") : QStringLiteral("-fno-rtti"));
    }
    const auto flagIf = [&](bool condition, const char *option) {
        if (condition)
            arguments.append(QLatin1String(option));
    };
    const auto yes = [&](PropertyClass *propertyClass) { return isSet(element, propertyClass, configuration); };
    const auto named = [&](const char *name) { return valueOf(element, name, configuration); };
    flagIf(named("build_quietly") != kYes, "-v");
    flagIf(named("build_debug_information") == kYes, "-g");
    flagIf(yes(armLinkerNoStartFiles), "-nostartfiles");
    flagIf(named("link_include_standard_libraries") == kNo, "-nodefaultlibs");
    dataTypeOptions(element, configuration, arguments);
    flagIf(yes(linkTimeOptimization), "-flto");
    flagIf(named("build_treat_warnings_as_errors") == kYes || yes(armLinkerTreatWarningsAsErrors),
           "-Wl,--fatal-warnings");
    flagIf(yes(armLinkerNoWarnOnMismatch), "-Wl,--no-warn-mismatch");
    flagIf(yes(armLinkerNoWarnOnRwxSegments), "-Wl,--no-warn-rwx-segments");
    flagIf(yes(armLinkerNoWarnOnExecutableStack), "-Wl,--no-warn-execstack");
    flagIf(yes(armLinkerNoEnumSizeWarning), "-Wl,--no-enum-size-warning");
    flagIf(yes(armLinkerNoWcharSizeWarning), "-Wl,--no-wchar-size-warning");
    flagIf(yes(armLinkerAllowMultipleDefinition), "-Wl,--allow-multiple-definition");
    flagIf(yes(armLinkerEmitRelocations), "-Wl,--emit-relocs");
    const QString symbolsFiles = getExpandedPropertyValue(element, armLinkerSymbolsFiles, configuration);
    if (!symbolsFiles.isEmpty())
        arguments.append(QStringLiteral("-Wl,--just-symbols=") + symbolsFiles);
    QString value;
    if (propertyValueIfSet(element, gccEntryPoint, configuration, value) && value != QLatin1String("None"))
        arguments.append(QStringLiteral("-Wl,-e") + value);
    if (PropertyClass *definitions = findPropertyClass(QStringLiteral("link_symbol_definitions"));
        definitions && propertyValueIfSet(element, definitions, configuration, value)) {
        const QStringList entries =
            value.split(QLatin1Char(';'), Qt::SkipEmptyParts) + additionalSymbolDefinitions(element, configuration);
        for (const QString &entry : entries)
            arguments.append(QStringLiteral("-Wl,--defsym=") + entry);
    }
    if (PropertyClass *keep = findPropertyClass(QStringLiteral("linker_keep_symbols"));
        keep && propertyValueIfSet(element, keep, configuration, value))
        for (const QString &symbol : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            arguments.append(QStringLiteral("-Wl,-u") + symbol);
    const QString unused = named("build_remove_unused_symbols");
    flagIf(unused == kYes, "-Wl,--gc-sections");
    flagIf(unused == kNo, "-Wl,--no-gc-sections");
    arguments +=
        getPropertyValueList(element, armLinkerSearchPath, configuration, QStringLiteral("-L"), true, false, false);
    QString mapFile;
    if (mapFileName(element, configuration, outputFile, mapFile))
        arguments.append(QStringLiteral("-Wl,-Map,") + Path::relativeOrAbsolutePath(directory, mapFile));
    const bool group = yes(linkerRequiresStartGroup);
    flagIf(group, "-Wl,--start-group");
    const QString indirect = addLinkInputs(step, arguments, true);
    flagIf(group, "-Wl,--end-group");
    const QString additional = expandedValueOf(element, "linker_additional_options", configuration);
    if (!additional.isEmpty())
        arguments += splitStringList(additional, false);
    arguments << QStringLiteral("-o") << outputPath;
    if (!platformCompileOptions(element, configuration, Link, outputPath, arguments, builder))
        return;
    if (!script.isEmpty())
        arguments.append(QStringLiteral("-T") + script);
    for (const QString &library :
         splitStringList(getExpandedPropertyValue(element, linkerAdditionalSystemLibraries, configuration), false))
        arguments.append(QStringLiteral("-l") + library);

    builder->beginStep(element, QStringLiteral("Linking '") + QFileInfo(outputFile).fileName() + QLatin1Char('\''),
                       configuration, 0);
    builder->runCommand(directory, arguments, outputFile);
    if (generated && getPropertyValue(element, keepLinkerScriptFile, configuration) == kNo)
        builder->removeFile(script, false);
    if (!indirect.isEmpty() && getPropertyValue(element, linkerKeepIndirectFiles, configuration) == kNo)
        builder->removeFile(joined(directory, indirect), false);
    addLinkPatchCommand(element, configuration, outputFile, builder);
    const QString breakpadDirectory = getExpandedPropertyValue(element, linkerBreakpadSymbolsDirectory, configuration);
    if (yes(linkerGenerateBreakpadSymbols) && !breakpadDirectory.isEmpty())
        builder->runCommand(directory,
                            {QTx::installDirectory() + QStringLiteral("/bin/dumpkeep"),
                             QStringLiteral("-extract-symbols-to-dir"), outputPath, breakpadDirectory},
                            QString());
    const QString strip = expandMacros(element, QStringLiteral("$(STRIP)"), configuration);
    if (yes(gccStripSymbols))
        builder->runCommand(directory, {strip, outputPath}, QString());
    if (yes(linkerStripDebugInformation))
        builder->runCommand(directory, {strip, QStringLiteral("-S"), outputPath}, QString());
    if (yes(linkerPrintMemoryUsage)) {
        QStringList report;
        memoryUsageCommand(element, configuration, outputPath, report);
        builder->runCommand(directory, report, QString());
    }
    const QString format = named("linker_output_format");
    if (format != QLatin1String("None") && !format.isEmpty()) {
        const QFileInfo output(outputFile);
        const QString name = output.completeBaseName() + QLatin1Char('.') + format;
        const QString formatOption = format == QLatin1String("bin")   ? QStringLiteral("-Obinary")
                                     : format == QLatin1String("hex") ? QStringLiteral("-Oihex")
                                                                      : QStringLiteral("-O") + format;
        builder->runCommand(directory,
                            {expandMacros(element, QStringLiteral("$(OBJCOPY)"), configuration), outputPath,
                             output.path() + QLatin1Char('/') + name, formatOption},
                            output.absolutePath() + QLatin1Char('/') + name);
    }
    builder->endStep(element, configuration);
}

void GCCProjectSystem::writeLinkerIndirectFile(ProjectElement *element, const QString &configuration,
                                               const QString &path, const QStringList &inputs, Builder *builder,
                                               bool wholeArchive, bool driverForm)
{
    const QStringList marked =
        wholeArchive ? splitStringList(getExpandedPropertyValue(element, armLinkerWholeArchive, configuration), false)
                     : QStringList();
    const QString on = driverForm ? QStringLiteral("-Wl,--whole-archive\n") : QStringLiteral("--whole-archive\n");
    const QString off =
        driverForm ? QStringLiteral("-Wl,--no-whole-archive\n") : QStringLiteral("--no-whole-archive\n");
    QStringList lines;
    for (const QString &input : inputs) {
        const bool whole = marked.contains(input);
        if (whole)
            lines.append(on);
        QString quoted = input;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        // A double quote inside the name would end the quoted entry early.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        lines.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        if (whole)
            lines.append(off);
    }
    builder->writeLines(path, lines);
}

void GCCProjectSystem::memoryUsageCommand(ProjectElement *element, const QString &configuration, const QString &elfFile,
                                          QStringList &arguments)
{
    arguments << expandMacros(element, corvelDirText + QStringLiteral("/bin/elfinspect$(HostEXE)"), configuration)
              << elfFile << QStringLiteral("-memory-usage");
    MemorySegmentList list;
    memorySegments(element, configuration, false, list);
    std::vector<const MemorySegment *> segments(list.begin() == list.end() ? 0 : size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        segments[size_t(i)] = list.at(i);
    std::stable_sort(segments.begin(), segments.end(), [](const MemorySegment *a, const MemorySegment *b) {
        return a->start() < b->start() && a->end() < b->end();
    });
    QStringList parts;
    for (const MemorySegment *segment : segments)
        parts << QString::fromUtf8(segment->name() ? segment->name() : "") + QLatin1Char(',') + hex(segment->start()) +
                     QLatin1Char(',') + hex(segment->size());
    arguments.append(parts.join(QLatin1Char(',')));
}
