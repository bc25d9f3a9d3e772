// The link step: standard libraries named as files, the indirect input file, link-time
// optimisation, the linker script, the GNU, LLVM or Brannoc linker run directly, and the
// post-link commands (gap fill, patch, strip, memory report, additional output file).
#include "ARMGapFill.h"
#include "TaviskGCCProjectSystem.h"
#include "ARMStepFiles.h"
#include "GenericProjectOptions.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "PlatformProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// "Auto" writes an indirect file from this many inputs on.
constexpr int kAutoIndirectInputs = 101;

// Pads to two digits and does not shorten longer numbers: 10 gives "0x0a", 255 gives "0xff" and
// 4660 gives "0x1234".
QString byteText(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, QLatin1Char('0'));
}

// Empty parts are dropped, so an empty property adds no option and "a;;b" gives two entries.
QStringList semicolonList(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
}

// The inputs and standard libraries are first gathered in one list, which may then move into an
// indirect file. The linker script is settled before the command line is built, and a failure
// there returns before the linker runs. After the link the temporary inputs are removed, and the
// post-link commands change the output file one after another. The additional output file comes
// last, so it is converted from the image in its final state.
void TaviskGCCProjectSystem::linkStep(const ARMStepFiles &files, const QStringList &inputs, unsigned stepFlags)
{
    ProjectElement *element = files.element;
    const QString &configuration = files.configuration;
    PlatformProjectSystem *target = platformProjectSystem(element, configuration);
    const QString linker = getPropertyValue(element, armLinkerVariant, configuration);
    const bool brannoc = linker == QLatin1String("BRANNOC");
    // A variant that is neither of these two is run as GNU ld.
    const bool llvm = linker == QLatin1String("LLVM");
    const bool lto = files.yes("link_time_optimization");
    const bool cpp = usesCPlusPlus(element, configuration);
    const bool exceptions = files.yes("cpp_enable_exceptions");
    QStringList libraries = inputs;

    if (files.yes("link_include_standard_libraries")) {
        const QString directory = files.value("link_standard_libraries_directory");
        const auto library = [&](const char *name) {
            // The name is expanded together with the directory and ".a" is added afterwards. If
            // $(LibExt) were "_x", "/libc$(LibExt)" would give "/libc_x.a".
            libraries << files.expand(directory + QLatin1String(name)) + QStringLiteral(".a");
        };
        library("/libm$(LibExt)");
        library("/libc$(LibExt)");
        target->addRuntimeLibraries(element, configuration, directory, libraries, files.builder);
        if (cpp)
            library(exceptions ? "/libcxxabi$(LibExt)" : "/libcxxabi_noexcept$(LibExt)");
        // The unwinder is needed by C++ exceptions, and also by plain C once unwind tables are not
        // switched off.
        if (files.value("arm_unwind_tables") != kNo || (cpp && exceptions))
            library("/libunwind$(LibExt)");
    }
    // The linker does not create missing directories for its output.
    if (files.createDirectories)
        QDir().mkpath(QFileInfo(files.outputPath).absolutePath());

    QString indirect;
    const QString indirectMode = files.value("linker_use_indirect_files");
    // The count includes the standard libraries added above: 99 inputs plus libm and libc reach
    // the limit of 101. Link-time optimisation uses the file whatever the setting.
    if (indirectMode == kYes || (indirectMode == QLatin1String("Auto") && libraries.size() >= kAutoIndirectInputs) ||
        lto) {
        indirect = linkerIndirectFileName(element, configuration, files.outputPath, QStringLiteral("_files.ind"),
                                          files.createDirectories);
        writeLinkerIndirectFile(element, configuration, indirect, libraries, files.builder, !brannoc, false);
        // The names are now in the file; left in the list, they would reach the linker twice. From
        // here on a non-empty indirect marks that the file is in use.
        libraries.clear();
    }
    QStringList temporaries;
    // Follows the writing of the indirect file, since with this optimisation the list is already
    // empty and the inputs are named only there.
    if (lto)
        linkTimeOptimizationStep(files, libraries, indirect, temporaries);

    QString script;
    bool generated = false;
    if (!locateLinkerScript(element, configuration, script, files.builder)) {
        // Brannoc gets no generated script, so a missing one is an error for it.
        if (brannoc) {
            files.builder->beginStep(element, QStringLiteral("Checking Linker Control Files"), configuration, 0);
            files.builder->error(QStringLiteral("linker script must be specified"));
            files.builder->endStep(element, configuration);
            return;
        }
        script = generateLinkerScript(element, configuration, files.outputFile, files.builder, stepFlags);
        if (script.isEmpty())
            return;
        // Remembers that the script was made here, so that the cleanup never deletes one the
        // project supplies.
        generated = true;
    }

    QStringList arguments;
    const auto add = [&](bool condition, const char *option) {
        if (condition)
            arguments << QLatin1String(option);
    };
    if (llvm) {
        arguments << systemMacros->replaceMacros(QStringLiteral("$(LLD:$(CorvelDir)/llvm/bin/ld.lld$(HostEXE))"));
    } else if (brannoc) {
        arguments << files.expand(QStringLiteral("$(SLINK)"));
        appendBrannocLinkerOptions(element, configuration, files.outputFile, arguments);
    } else {
        // -X drops temporary local symbols, and --omagic does away with page alignment of the
        // data, which an image without paged memory does not need.
        arguments << files.expand(QStringLiteral("$(LD)")) << QStringLiteral("-X") << QStringLiteral("--omagic");
    }
    const QString entry = files.value("gcc_entry_point");
    if (entry != QLatin1String("None") && !entry.isEmpty())
        arguments << QStringLiteral("-e") + entry;
    target->linkerTargetOptions(element, configuration, arguments);
    // Quiet GNU and LLVM links need no option, while Brannoc has to be told to be silent.
    if (files.value("build_quietly") != kYes)
        arguments << QStringLiteral("-v");
    else if (brannoc)
        arguments << QStringLiteral("--silent");
    add(files.yes("build_treat_warnings_as_errors") || files.yes("arm_linker_treat_warnings_as_errors"),
        "--fatal-warnings");
    if (!brannoc) {
        add(files.yes("arm_linker_no_warn_on_mismatch"), "--no-warn-mismatch");
        add(files.yes("arm_linker_no_warn_on_rwx_segments"), "--no-warn-rwx-segments");
        add(files.yes("arm_linker_no_warn_on_executable_stack"), "--no-warn-execstack");
    }
    appendAdditionalOptions(true, element, configuration, LinkExecutable, arguments, files.builder);
    if (!brannoc) {
        add(files.yes("build_remove_unused_symbols"), "--gc-sections");
        for (const QString &directory : semicolonList(files.value("arm_linker_search_path")))
            arguments << QStringLiteral("-L") + files.expand(directory);
    }
    linkerScriptOptions(element, configuration, LinkExecutable, files.commandForm(script), arguments);
    QString mapFile;
    if (!brannoc && mapFileName(element, configuration, files.outputPath, mapFile))
        arguments << QStringLiteral("-Map") << files.commandForm(mapFile);
    // Project definitions and those from linkerSymbols take the same form: "A=1;B=2" gives
    // "--defsym=A=1" and "--defsym=B=2".
    for (const QString &definition :
         semicolonList(files.value("link_symbol_definitions")) + linkerSymbols(element, configuration))
        arguments << QStringLiteral("--defsym=") + definition;
    // -u enters the symbol as undefined, which pulls in the archive member defining it and keeps
    // it through --gc-sections.
    for (const QString &symbol : semicolonList(files.value("linker_keep_symbols")))
        arguments << QStringLiteral("-u") + symbol;
    arguments << QStringLiteral("-o") << files.commandForm(files.outputPath);
    if (!brannoc) {
        add(files.yes("arm_linker_allow_multiple_definition"), "--allow-multiple-definition");
        add(files.yes("arm_linker_emit_relocations"), "--emit-relocs");
    }
    QStringList symbolsFiles;
    appendLinkerSymbolFiles(element, configuration, symbolsFiles);
    // Only the symbol addresses are read from these files; their code is not linked in.
    for (const QString &symbolsFile : symbolsFiles)
        arguments << QStringLiteral("--just-symbols=") + symbolsFile;
    if (currentOptionSet)
        appendOptions(currentOptionSet->linkOptionClasses(), element, configuration, arguments,
                      brannoc ? QStringLiteral("brannoc") : QStringLiteral("gnu"));
    // The same flag picks the opening and the closing option, and the libraries and the indirect
    // file must stand between the two. A group is searched repeatedly, so libraries that refer to
    // each other resolve in any order.
    const bool wholeArchive = files.yes("linker_treat_libraries_as_object_files");
    if (!brannoc)
        arguments << (wholeArchive ? QStringLiteral("--whole-archive") : QStringLiteral("--start-group"));
    arguments += libraries;
    if (!indirect.isEmpty())
        arguments << QLatin1Char('@') + files.commandForm(indirect);
    if (!brannoc) {
        arguments << (wholeArchive ? QStringLiteral("--no-whole-archive") : QStringLiteral("--end-group"));
        QString searchPath;
        // The system libraries are named with -l, so they are added only when a search path is set
        // in which the linker can look for them.
        if (testPropertyValue(element, armLinkerSearchPath, configuration, searchPath))
            for (const QString &name : splitStringList(
                     getExpandedPropertyValue(element, linkerAdditionalSystemLibraries, configuration), false))
                arguments << QStringLiteral("-l") + name;
    }

    files.builder->beginStep(element,
                             QStringLiteral("Linking '") + QFileInfo(files.outputPath).fileName() + QLatin1Char('\''),
                             configuration, 0);
    files.run(arguments, files.outputPath);
    // The script, the indirect file and the optimiser's temporaries are inputs of the link, so
    // they are removed only after it. Each goes when its setting is exactly "No".
    if (generated && files.value("keep_linker_script_file") == kNo)
        files.remove(script);
    if (!indirect.isEmpty() && files.value("linker_keep_indirect_files") == kNo)
        files.remove(indirect);
    if (lto && files.value("link_keep_lto_files") == kNo)
        for (const QString &temporary : temporaries)
            files.remove(temporary);

    const QString objcopy = files.expand(QStringLiteral("$(OBJCOPY)"));
    // The older property fills with one byte; its range keeps it there unless a file was edited by hand.
    const uint8_t gap = static_cast<uint8_t>(gapFillValue(files.value("arm_linker_gap_fill")));
    // Zero means no filling, and text that is no number also reads as zero. "0xFF" gives
    // "--gap-fill 0xff", written back into the same file.
    if (gap != 0)
        files.run({objcopy, files.outputFile, files.outputFile, QStringLiteral("--gap-fill"), byteText(gap)},
                  QString());
    addLinkPatchCommand(element, configuration, files.outputPath, files.builder);
    const QString strip = files.expand(QStringLiteral("$(STRIP)"));
    // Plain strip removes the symbol table as well, whereas -S below removes debug information and
    // leaves the other symbols.
    if (files.yes("gcc_strip_symbols"))
        files.run({strip, files.outputFile}, QString());
    if (files.yes("linker_strip_debug_information"))
        files.run({strip, QStringLiteral("-S"), files.outputFile, QStringLiteral("-o"), files.outputFile}, QString());
    if (files.yes("linker_print_memory_usage")) {
        QStringList report;
        memoryUsageCommand(element, configuration, files.outputFile, report);
        files.run(report, QString());
    }
    const QString format = files.value("linker_output_format");
    if (!format.isEmpty() && format != QLatin1String("None")) {
        const QFileInfo output(files.outputPath);
        // Only the last suffix is replaced: "app.v2.elf" with format "hex" becomes "app.v2.hex".
        const QString name = output.completeBaseName() + QLatin1Char('.') + format;
        // "bin" and "hex" are translated to objcopy's own names; any other format is passed on as
        // written, so "srec" gives "-Osrec".
        QStringList convert{objcopy, files.outputFile,
                            files.commandForm(output.path() + QLatin1Char('/') + name),
                            format == QLatin1String("bin")   ? QStringLiteral("-Obinary")
                            : format == QLatin1String("hex") ? QStringLiteral("-Oihex")
                                                             : QStringLiteral("-O") + format};
        const QString fill = files.value("arm_linker_additional_output_file_gap_fill");
        // Here an empty text, not zero, means no filling, so "0" still gives "--gap-fill 0x00".
        if (!fill.isEmpty())
            convert << QStringLiteral("--gap-fill") << byteText(gapFillValue(fill));
        files.run(convert, output.absolutePath() + QLatin1Char('/') + name);
    }
    files.builder->endStep(element, configuration);
}
