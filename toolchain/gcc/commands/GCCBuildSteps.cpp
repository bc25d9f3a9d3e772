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
// Bit of the step flags that becomes noCreate; the file-name helpers are passed its negation.
constexpr unsigned kExportFlag = 0x200;
// "Auto" switches to an indirect file at this many inputs.
constexpr int kIndirectInputCount = 100;

// "/w" and "out/a.ind" give "/w/out/a.ind"; an absolute name is returned unchanged. Removals need
// this because removeFile, unlike runCommand, is given no working directory.
QString joined(const QString &directory, const QString &file)
{
    return QDir::isAbsolutePath(file) ? file : directory + QLatin1Char('/') + file;
}

// Lowercase digits without padding: 536870912 gives "0x20000000".
QString hex(uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace

// Bundles the arguments of one step and hands them to the method for its action. The three compile
// actions share compileStep, which tells them apart by buildAction; an action not listed in the
// switch produces no commands.
void GCCProjectSystem::buildStepCommands(ProjectElement *element, const QString &configuration, int buildAction,
                                         const QString &outputPath, const QString &outputFile,
                                         const QStringList &inputs, Builder *builder, unsigned stepFlags, bool, bool)
{
    // The values are positional, so their order has to match the members of StepCall. The last two
    // are derived here: the directory the commands run in, and noCreate from the flag bit.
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
    case ArchiveLibrary:
        archiveStep(step);
        break;
    case LinkExecutable:
        linkStep(step);
        break;
    default:
        break;
    }
}

// Adds either the inputs themselves or one "@file" argument for a file that lists them. The result
// is that file's name, or an empty string if there is none, and the callers use it to decide
// whether something has to be removed after the command. An archive passes link as false, which
// keeps whole-archive options out of the file.
QString GCCProjectSystem::addLinkInputs(const StepCall &step, QStringList &arguments, bool link)
{
    const QString mode = getPropertyValue(step.element, linkerUseIndirectFiles, step.configuration);
    // In "Auto" mode 99 inputs stay on the command line and 100 go to the file. A mode other than
    // "No" and "Auto" uses the file for any number of inputs.
    if (mode == kNo || (mode == QLatin1String("Auto") && step.inputs.size() < kIndirectInputCount)) {
        arguments += step.inputs;
        return QString();
    }
    const QString file = linkerIndirectFileName(step.element, step.configuration, step.outputFile,
                                                QStringLiteral(".ind"), !step.noCreate);
    writeLinkerIndirectFile(step.element, step.configuration, file, step.inputs, step.builder, link, true);
    // The argument is written with respect to the step's directory, where the command runs; the
    // returned name stays as it was, so the callers pass it through joined.
    arguments.append(QLatin1Char('@') + Path::relativeOrAbsolutePath(step.directory, file));
    return file;
}

// A compile, with its listing.
void GCCProjectSystem::compileStep(const StepCall &step)
{
    QStringList arguments;
    arguments.append(expandMacros(
        step.element, step.buildAction == CompileCpp ? QStringLiteral("$(GPLUSPLUS)") : QStringLiteral("$(GCC)"),
        step.configuration));
    clangDriverTargetOptions(step.element, step.configuration, arguments);
    // The language is stated outright, so the file's extension does not decide it: a ".c" file
    // built as CompileCpp is compiled as C++, and assembly is preprocessed whatever its suffix.
    arguments.append(step.buildAction == CompileCpp ? QStringLiteral("-xc++")
                     : step.buildAction == Assemble ? QStringLiteral("-xassembler-with-cpp")
                                                    : QStringLiteral("-xc"));
    arguments.append(QStringLiteral("-c"));
    if (isSet(step.element, compilerSetMessageLengthToZero, step.configuration))
        arguments.append(QStringLiteral("-fmessage-length=0"));
    // A refusal leaves before beginStep, so nothing runs and no step stays open.
    if (!platformCompileOptions(step.element, step.configuration, step.buildAction, step.outputPath, arguments,
                                step.builder))
        return;
    preprocessorOptions(step.element, step.configuration, step.buildAction, step.outputPath, arguments, step.noCreate);
    driverCodeGenerationOptions(step.element, step.configuration, arguments, step.builder, step.buildAction);
    // The compiler learns where modules are in one of two ways: a mapper file named in a single
    // option, left out if its name comes back empty, or one option per entry. An entry "m" with
    // the value "m.pcm" becomes "-fmodule-file=m=m.pcm".
    if (step.buildAction == CompileCpp && isSet(step.element, gccEnableModules, step.configuration)) {
        if (usesModuleMapper(step.element, step.configuration)) {
            arguments.append(QStringLiteral("-Mno-modules"));
            const QString mapper = writeModuleMapFile(step.element, step.configuration, step.outputPath, true);
            if (!mapper.isEmpty())
                arguments.append(QStringLiteral("-fmodule-mapper=") + mapper);
        } else {
            ModuleEntries entries;
            moduleMapperEntries(step.element, step.configuration, step.outputPath, entries);
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
                arguments.append(QStringLiteral("-fmodule-file=") + entry.key() + QLatin1Char('=') + entry.value());
        }
    }
    if (valueOf(step.element, "build_debug_information", step.configuration) == kYes) {
        if (isHostProjectSystem())
            arguments.append(QStringLiteral("-g"));
        else
            debuggingOptions(step.element, step.configuration, arguments);
    }
    dataTypeOptions(step.element, step.configuration, arguments);
    optimizationOptions(step.element, step.configuration, arguments,
                        isSet(step.element, gccHasOzOptimizationLevel, step.configuration));
    bool isHeader = false;
    if (step.buildAction != Assemble) {
        QString header;
        // The answer has three cases. This element itself means that it is the header to
        // precompile; another element means that its header is included ahead of the source, with
        // a warning if the precompiled form cannot be used; null adds nothing. Assembly has no
        // precompiled headers and does not ask.
        ProjectElement *headerElement = precompiledHeaderOf(step.element, step.configuration, header);
        isHeader = headerElement == step.element;
        // The "-x" in force when the input is named counts, so this one replaces the earlier "-xc"
        // or "-xc++" and has to stay ahead of the input.
        if (isHeader)
            arguments << QStringLiteral("-x")
                      << (step.buildAction == CompileCpp ? QStringLiteral("c++-header") : QStringLiteral("c-header"));
        else if (headerElement)
            arguments << QStringLiteral("-include") << header << QStringLiteral("-Winvalid-pch");
    }
    // The driver lets "-E" win over the "-c" above, so the output path receives preprocessed text
    // instead of an object.
    if (valueOf(step.element, "project_type", step.configuration) == QLatin1String("Preprocess"))
        arguments.append(QStringLiteral("-E"));
    // One source is compiled per step. For an empty list value(0) gives an empty string, where
    // indexing would be out of range.
    arguments.append(step.inputs.value(0));
    // A header compile names no output and leaves the place to the driver; GCC writes "a.h.gch"
    // for "a.h".
    if (!isHeader || step.buildAction == Assemble)
        arguments << QStringLiteral("-o") << step.outputPath;
    step.builder->beginStep(step.element, QStringLiteral("Compiling '") + elementName(step.element) + QLatin1Char('\''),
                            step.configuration, 0);
    step.builder->runCommand(step.directory, arguments, step.outputFile);
    // The listing is a disassembly of the file just compiled, so it has to follow the compile. The
    // tool prints to standard output, hence the redirected form.
    if (valueOf(step.element, "asm_generate_listing_file", step.configuration) == kYes) {
        const QString listing = intermediateFileName(step.element, step.configuration, step.outputPath,
                                                     QStringLiteral(".lst"), !step.noCreate);
        const QStringList listingCommand{expandMacros(step.element, QStringLiteral("$(OBJDUMP)"), step.configuration),
                                         step.outputPath, QStringLiteral("-d"), QStringLiteral("-S")};
        step.builder->runRedirectedCommand(step.directory, listingCommand, {QStringLiteral(">"), listing}, QString());
    }
    step.builder->endStep(step.element, step.configuration);
}

// An archive, with ranlib after it.
void GCCProjectSystem::archiveStep(const StepCall &step)
{
    QStringList arguments;
    step.builder->beginStep(step.element,
                            QStringLiteral("Archiving '") + QFileInfo(step.outputFile).fileName() + QLatin1Char('\''),
                            step.configuration, 0);
    // The "r" operation of ar adds and replaces members but keeps the others, so an object no
    // longer among the inputs would survive in an old archive. Failure is ignored because a first
    // build has nothing to remove.
    step.builder->removeFile(joined(step.directory, step.outputFile), true);
    arguments << expandMacros(step.element, QStringLiteral("$(AR)"), step.configuration) << QStringLiteral("-rcs")
              << step.outputPath;
    const QString indirect = addLinkInputs(step, arguments, false);
    step.builder->runCommand(step.directory, arguments, step.outputFile);
    if (runsRanlib(step.element, step.configuration))
        step.builder->runCommand(
            step.directory,
            {expandMacros(step.element, QStringLiteral("$(RANLIB)"), step.configuration), step.outputPath}, QString());
    // The list may go once ar has read it. An exact "No" is needed to delete it; another value
    // keeps it. Failure counts here, unlike above, as this step wrote the file itself.
    if (!indirect.isEmpty() && getPropertyValue(step.element, linkerKeepIndirectFiles, step.configuration) == kNo)
        step.builder->removeFile(joined(step.directory, indirect), false);
    step.builder->endStep(step.element, step.configuration);
}

// The link and its side commands.
void GCCProjectSystem::linkStep(const StepCall &step)
{
    // Works in three stages: the script and the whole argument list, then the link, then the
    // commands that read or change the linked file. The early returns all lie in the first stage,
    // before beginStep. In the last stage the order matters, since stripping destroys what the
    // symbol extraction reads.
    QStringList arguments;
    QString script;
    bool generated = false;
    // Evaluated from left to right: a host build does not look for a script, a script that is
    // found is used, and generation is considered just when none was found and the property asks
    // for it.
    if (!isHostProjectSystem() && !locateLinkerScript(step.element, step.configuration, script, step.builder) &&
        isSet(step.element, armGenerateLinkerScript, step.configuration)) {
        script = generateLinkerScript(step.element, step.configuration, step.outputPath, step.builder, step.stepFlags);
        // An empty name means that no script was produced, and the link is given up.
        if (script.isEmpty())
            return;
        // Marks the script as made by this step, so the cleanup after the link cannot delete one
        // that was located instead.
        generated = true;
    }
    const bool cpp = usesCPlusPlus(step.element, step.configuration);
    // The C++ driver adds the C++ runtime library to the link, which the C driver leaves out.
    arguments.append(expandMacros(step.element, cpp ? QStringLiteral("$(GPLUSPLUS)") : QStringLiteral("$(GCC)"),
                                  step.configuration));
    clangDriverTargetOptions(step.element, step.configuration, arguments);
    if (cpp) {
        const QString exceptions = valueOf(step.element, "cpp_enable_exceptions", step.configuration);
        // A value other than "Yes" and "No" adds neither option and leaves the compiler's default;
        // the same holds for the type information below.
        if (exceptions == kYes || exceptions == kNo)
            arguments.append(exceptions == kYes ? QStringLiteral("-fexceptions") : QStringLiteral("-fno-exceptions"));
        const QString rtti = valueOf(step.element, "cpp_enable_rtti", step.configuration);
        if (rtti == kYes || rtti == kNo)
            arguments.append(rtti == kYes ? QStringLiteral("-frtti") : QStringLiteral("-fno-rtti"));
    }
    // Appends to the shared list at the point of the call, so the order of the calls is the order
    // of the options.
    const auto flagIf = [&](bool condition, const char *option) {
        if (condition)
            arguments.append(QLatin1String(option));
    };
    const auto yes = [&](PropertyClass *propertyClass) {
        return isSet(step.element, propertyClass, step.configuration);
    };
    const auto named = [&](const char *name) { return valueOf(step.element, name, step.configuration); };
    // An exact "Yes" is needed for a quiet link; an unset property gives the verbose one.
    flagIf(named("build_quietly") != kYes, "-v");
    flagIf(named("build_debug_information") == kYes, "-g");
    flagIf(yes(armLinkerNoStartFiles), "-nostartfiles");
    flagIf(named("link_include_standard_libraries") == kNo, "-nodefaultlibs");
    dataTypeOptions(step.element, step.configuration, arguments);
    flagIf(yes(linkTimeOptimization), "-flto");
    // Either property is enough. The command goes to the compiler driver, so options meant for the
    // linker carry the "-Wl," prefix.
    flagIf(named("build_treat_warnings_as_errors") == kYes || yes(armLinkerTreatWarningsAsErrors),
           "-Wl,--fatal-warnings");
    flagIf(yes(armLinkerNoWarnOnMismatch), "-Wl,--no-warn-mismatch");
    flagIf(yes(armLinkerNoWarnOnRwxSegments), "-Wl,--no-warn-rwx-segments");
    flagIf(yes(armLinkerNoWarnOnExecutableStack), "-Wl,--no-warn-execstack");
    flagIf(yes(armLinkerNoEnumSizeWarning), "-Wl,--no-enum-size-warning");
    flagIf(yes(armLinkerNoWcharSizeWarning), "-Wl,--no-wchar-size-warning");
    flagIf(yes(armLinkerAllowMultipleDefinition), "-Wl,--allow-multiple-definition");
    flagIf(yes(armLinkerEmitRelocations), "-Wl,--emit-relocs");
    const QString symbolsFiles = getExpandedPropertyValue(step.element, armLinkerSymbolsFiles, step.configuration);
    if (!symbolsFiles.isEmpty())
        arguments.append(QStringLiteral("-Wl,--just-symbols=") + symbolsFiles);
    // Shared by the next three lookups. Each reads it after propertyValueIfSet has returned true,
    // so text left by an earlier property is not taken for its own.
    QString value;
    if (propertyValueIfSet(step.element, gccEntryPoint, step.configuration, value) && value != QLatin1String("None"))
        arguments.append(QStringLiteral("-Wl,-e") + value);
    // A property class that is not found skips the lookup. Empty pieces are dropped: "a=1;;b=2"
    // gives one "--defsym" for "a=1" and one for "b=2".
    if (PropertyClass *definitions = findPropertyClass(QStringLiteral("link_symbol_definitions"));
        definitions && propertyValueIfSet(step.element, definitions, step.configuration, value)) {
        const QStringList entries = value.split(QLatin1Char(';'), Qt::SkipEmptyParts) +
                                    additionalSymbolDefinitions(step.element, step.configuration);
        for (const QString &entry : entries)
            arguments.append(QStringLiteral("-Wl,--defsym=") + entry);
    }
    // "-u" makes the symbol undefined from the start, so the linker pulls in the archive member
    // that defines it even if no object refers to it.
    if (PropertyClass *keep = findPropertyClass(QStringLiteral("linker_keep_symbols"));
        keep && propertyValueIfSet(step.element, keep, step.configuration, value))
        for (const QString &symbol : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            arguments.append(QStringLiteral("-Wl,-u") + symbol);
    // Three outcomes: "Yes" and "No" each pass their option, anything else leaves the linker's
    // default.
    const QString unused = named("build_remove_unused_symbols");
    flagIf(unused == kYes, "-Wl,--gc-sections");
    flagIf(unused == kNo, "-Wl,--no-gc-sections");
    arguments += getPropertyValueList(step.element, armLinkerSearchPath, step.configuration, QStringLiteral("-L"), true,
                                      false, false);
    QString mapFile;
    if (mapFileName(step.element, step.configuration, step.outputFile, mapFile))
        arguments.append(QStringLiteral("-Wl,-Map,") + Path::relativeOrAbsolutePath(step.directory, mapFile));
    // The linker normally searches an archive once, so libraries that need each other can leave
    // symbols unresolved. A group is searched again until nothing new turns up. The two markers
    // have to enclose whatever addLinkInputs adds, be it names or an "@file".
    const bool group = yes(linkerRequiresStartGroup);
    flagIf(group, "-Wl,--start-group");
    const QString indirect = addLinkInputs(step, arguments, true);
    flagIf(group, "-Wl,--end-group");
    const QString additional = expandedValueOf(step.element, "linker_additional_options", step.configuration);
    if (!additional.isEmpty())
        arguments += splitStringList(additional, false);
    arguments << QStringLiteral("-o") << step.outputPath;
    if (!platformCompileOptions(step.element, step.configuration, LinkExecutable, step.outputPath, arguments,
                                step.builder))
        return;
    linkerScriptOptions(step.element, step.configuration, LinkExecutable, script, arguments);
    // Libraries follow the inputs because the linker takes from an archive what earlier files
    // still lack. "m" becomes "-lm".
    for (const QString &library : splitStringList(
             getExpandedPropertyValue(step.element, linkerAdditionalSystemLibraries, step.configuration), false))
        arguments.append(QStringLiteral("-l") + library);

    step.builder->beginStep(step.element,
                            QStringLiteral("Linking '") + QFileInfo(step.outputFile).fileName() + QLatin1Char('\''),
                            step.configuration, 0);
    step.builder->runCommand(step.directory, arguments, step.outputFile);
    // The linker has read the script by now. Both this removal and the next one need an exact
    // "No".
    if (generated && getPropertyValue(step.element, keepLinkerScriptFile, step.configuration) == kNo)
        step.builder->removeFile(script, false);
    if (!indirect.isEmpty() && getPropertyValue(step.element, linkerKeepIndirectFiles, step.configuration) == kNo)
        step.builder->removeFile(joined(step.directory, indirect), false);
    addLinkPatchCommand(step.element, step.configuration, step.outputFile, step.builder);
    const QString breakpadDirectory =
        getExpandedPropertyValue(step.element, linkerBreakpadSymbolsDirectory, step.configuration);
    // Has to precede both strip commands, which remove the debug information that the symbols are
    // extracted from. An empty directory skips the extraction even if the property is set.
    if (yes(linkerGenerateBreakpadSymbols) && !breakpadDirectory.isEmpty())
        step.builder->runCommand(step.directory,
                                 {QTx::installDirectory() + QStringLiteral("/bin/dumpkeep"),
                                  QStringLiteral("-extract-symbols-to-dir"), step.outputPath, breakpadDirectory},
                                 QString());
    const QString strip = expandMacros(step.element, QStringLiteral("$(STRIP)"), step.configuration);
    if (yes(gccStripSymbols))
        step.builder->runCommand(step.directory, {strip, step.outputPath}, QString());
    // Independent of the full strip: with both properties set both commands run, and this one
    // finds no debug information left.
    if (yes(linkerStripDebugInformation))
        step.builder->runCommand(step.directory, {strip, QStringLiteral("-S"), step.outputPath}, QString());
    if (yes(linkerPrintMemoryUsage)) {
        QStringList report;
        memoryUsageCommand(step.element, step.configuration, step.outputPath, report);
        step.builder->runCommand(step.directory, report, QString());
    }
    const QString format = named("linker_output_format");
    if (format != QLatin1String("None") && !format.isEmpty()) {
        const QFileInfo output(step.outputFile);
        // The last suffix is replaced: "out/app.v1.elf" with the format "bin" gives "app.v1.bin",
        // placed in the directory of the linked file.
        const QString name = output.completeBaseName() + QLatin1Char('.') + format;
        // objcopy calls these two formats "binary" and "ihex". Other names are passed on
        // unchanged, so "srec" serves both as "-Osrec" and as the suffix.
        const QString formatOption = format == QLatin1String("bin")   ? QStringLiteral("-Obinary")
                                     : format == QLatin1String("hex") ? QStringLiteral("-Oihex")
                                                                      : QStringLiteral("-O") + format;
        step.builder->runCommand(step.directory,
                                 {expandMacros(step.element, QStringLiteral("$(OBJCOPY)"), step.configuration),
                                  step.outputPath, output.path() + QLatin1Char('/') + name, formatOption},
                                 output.absolutePath() + QLatin1Char('/') + name);
    }
    step.builder->endStep(step.element, step.configuration);
}

// Writes one quoted entry per input and keeps their order, which matters to the linker. driverForm
// selects the spelling of the whole-archive options: with "-Wl," for a compiler driver, bare for
// the linker itself.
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
        // The comparison is by exact text, so a library is marked only if the expanded property
        // spells it as the input list does.
        const bool whole = marked.contains(input);
        if (whole)
            lines.append(on);
        QString quoted = input;
        // Backslashes are doubled first; done after the quotes, this would also double the ones
        // added for them. "C:\lib\a.o" is written as "C:\\lib\\a.o".
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        // A double quote inside the name would end the quoted entry early.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        lines.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        // Switched off right after the one input, or the archives that follow would be linked
        // whole as well.
        if (whole)
            lines.append(off);
    }
    builder->writeLines(path, lines);
}

// Appends the complete command to the list, program first; running it is left to the caller. The
// memory segments travel as a single comma-separated argument.
void GCCProjectSystem::memoryUsageCommand(ProjectElement *element, const QString &configuration, const QString &elfFile,
                                          QStringList &arguments)
{
    arguments << expandMacros(element, corvelDirText + QStringLiteral("/bin/elfinspect$(HostEXE)"), configuration)
              << elfFile << QStringLiteral("-memory-usage");
    MemorySegmentList list;
    memorySegments(element, configuration, false, list);
    // Holds pointers obtained from the list, so that sorting moves no segments; the list has to
    // outlive it.
    std::vector<const MemorySegment *> segments(list.begin() == list.end() ? 0 : size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        segments[size_t(i)] = list.at(i);
    std::stable_sort(segments.begin(), segments.end(), [](const MemorySegment *a, const MemorySegment *b) {
        return a->start() < b->start() && a->end() < b->end();
    });
    QStringList parts;
    // Three fields per segment: "RAM" at 0x20000000 with 0x8000 bytes gives
    // "RAM,0x20000000,0x8000". A null name becomes an empty field, which keeps the fields in step.
    for (const MemorySegment *segment : segments)
        parts << QString::fromUtf8(segment->name() ? segment->name() : "") + QLatin1Char(',') + hex(segment->start()) +
                     QLatin1Char(',') + hex(segment->size());
    // Without segments this appends an empty argument.
    arguments.append(parts.join(QLatin1Char(',')));
}
