// The assemble step: optional C preprocessing, the GNU, Clang or Brannoc assembler, the Clang
// listing and the renaming of default sections into the project's own.
#include "TaviskGCCProjectSystem.h"
#include "ARMStepFiles.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "PlatformProjectSystem.h"
#include "PropertyClass.h"

#include <algorithm>
#include <iterator>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNone = QStringLiteral("None");

// The assembler debug options by DWARF version: GNU as words, then Clang's.
void assemblerDebugOptions(bool gnu, const QString &dwarf, QStringList &arguments)
{
    static const char *const versions[] = {"dwarf-2", "dwarf-3", "dwarf-4", "dwarf-5"};
    // A value outside the table adds no version option, except that Clang gets version 3 for
    // "None". With "dwarf-4", GNU as receives "-g -gdwarf-4", while Clang receives
    // "-dwarf-version=4", built from the last character of the text.
    const bool known = std::any_of(std::begin(versions), std::end(versions),
                                   [&](const char *version) { return dwarf == QLatin1String(version); });
    if (gnu) {
        arguments << QStringLiteral("-g");
        if (known)
            arguments << QStringLiteral("-g") + dwarf;
        return;
    }
    if (known)
        arguments << QStringLiteral("-dwarf-version=") + dwarf.right(1);
    else if (dwarf == kNone)
        arguments << QStringLiteral("-dwarf-version=3");
}
}

// One builder step holds the whole sequence, so both ways out must end it. A preprocessing pass,
// when asked for, writes a file that then replaces the source as the assembler's input. The
// commands after the assembler work on the object it wrote, so their order matters: the Clang
// listing reads it, then objcopy rewrites it under the new section names. Only the first entry of
// inputs is used, and an empty list gives an empty name.
void TaviskGCCProjectSystem::assembleStep(const ARMStepFiles &files, const QStringList &inputs)
{
    ProjectElement *element = files.element;
    const QString &configuration = files.configuration;
    PlatformProjectSystem *target = platformProjectSystem(element, configuration);
    const QString variant = files.value("arm_assembler_variant");
    const bool brannoc = variant == QLatin1String("BRANNOC");
    // Brannoc counts as GCC style, so the shared helpers are told GCC for it, and the places where
    // it differs test brannoc separately. Any variant other than the two named here is handled as
    // Clang.
    const bool gccStyle = brannoc || variant == QLatin1String("gcc");
    const QString source = files.source(inputs.value(0));
    const bool preprocessOnly = files.value("project_type") == QLatin1String("Preprocess");
    const bool preprocess = files.yes("arm_preprocess_assembly_code");
    const bool listing = files.yes("asm_generate_listing_file");
    const QString listingFile = files.intermediate(QStringLiteral(".lst"));

    files.builder->beginStep(element,
                             (preprocessOnly ? QStringLiteral("Preprocessing '") : QStringLiteral("Assembling '")) +
                                 elementName(element) + QLatin1Char('\''),
                             configuration, 0);
    QString preprocessed;
    if (preprocessOnly || preprocess) {
        QStringList arguments;
        cc1CommandStart(gccStyle, element, configuration, arguments, false);
        arguments << QStringLiteral("-E");
        // -P leaves out the line markers. They are kept for a debug build because the assembler
        // needs them to tie its line information to the original source instead of the
        // preprocessed file.
        if (!files.yes("build_debug_information"))
            arguments << QStringLiteral("-P");
        target->preprocessorTargetOptions(gccStyle, element, configuration, arguments);
        appendPreprocessorOptions(gccStyle, element, configuration, Assemble, files.outputFile, arguments,
                                  files.absoluteMode, !files.createDirectories);
        files.warningOptions(arguments);
        files.verbosityOption(gccStyle, arguments);
        arguments << source;
        appendGenericOptions(element, configuration, Assemble,
                             gccStyle ? QStringLiteral("gcc") : QStringLiteral("clang"), arguments);
        preprocessed = preprocessOnly ? files.expanded("build_preprocess_output_file_name")
                                      : files.intermediate(QStringLiteral("_PP.s"));
        arguments << QStringLiteral("-o") << files.commandForm(preprocessed);
        files.run(arguments, preprocessed);
        // For a Preprocess project the text just written is the final result, so the step is
        // closed here and no assembler runs.
        if (preprocessOnly) {
            files.builder->endStep(element, configuration);
            return;
        }
    }

    QStringList arguments;
    if (brannoc) {
        arguments << files.expand(QStringLiteral("$(SASM)")) << QStringLiteral("--silent");
    } else {
        assemblerCommandStart(gccStyle, element, configuration, arguments);
        arguments += getPathList(element, configuration, Assemble, true, false);
    }
    target->assemblerTargetOptions(gccStyle, element, configuration, arguments);
    appendAdditionalOptions(gccStyle, element, configuration, Assemble, arguments, files.builder);
    // --MD is passed only when the assembler reads the source itself; on the preprocessed text it
    // would record the intermediate file as the dependency.
    if (preprocess) {
        arguments << files.commandForm(preprocessed);
    } else {
        if (gccStyle && files.value("build_generate_dependency_file") != QLatin1String("No"))
            arguments << QStringLiteral("--MD")
                      << dependencyFileName(element, configuration, files.outputFile, files.absoluteMode,
                                            files.createDirectories);
        arguments << files.commandForm(TaviskGCCProjectSystem::makeAbsolutePath(source, files.baseDirectory));
    }
    arguments << QStringLiteral("-o") << files.outputFile;
    // GNU as and Brannoc write the listing while they assemble. Clang gets no option here, and its
    // listing comes from objdump once the object exists.
    if (listing && brannoc)
        arguments << QStringLiteral("--list-file=") + listingFile;
    else if (listing && gccStyle)
        arguments << QStringLiteral("-adhlns=") + listingFile;
    if (!brannoc) {
        // Debug options need both settings: debug information on, and a level other than "None".
        if (files.yes("build_debug_information") && files.value("gcc_debugging_level") != kNone) {
            assemblerDebugOptions(gccStyle, files.value("gcc_dwarf_version"), arguments);
            if (!gccStyle)
                arguments << QStringLiteral("-debug-info-kind=standalone") << QStringLiteral("-debugger-tuning=gdb");
        }
        if (gccStyle && files.yes("build_treat_warnings_as_errors"))
            arguments << QStringLiteral("--fatal-warnings");
        if (gccStyle && files.yes("build_suppress_warnings"))
            arguments << QStringLiteral("--no-warn");
    }
    files.run(arguments, files.outputPath);
    // The preprocessed file is the assembler's input, so it can go only after that run.
    if (preprocess && !files.yes("arm_keep_preprocessor_output"))
        files.remove(files.commandForm(preprocessed));
    // This comes before the renaming below, so the listing shows the section names as they were
    // assembled.
    if (listing && !gccStyle)
        files.builder->runRedirectedCommand(files.baseDirectory,
                                            {files.expand(QStringLiteral("$(OBJDUMP)")), files.outputFile,
                                             QStringLiteral("-d"), QStringLiteral("-S")},
                                            {QStringLiteral(">"), listingFile}, QString());

    // Each second entry ends in "=", ready to take the property's value: a default_code_section of
    // ".fast" gives "--rename-section .text=.fast".
    static const std::pair<const char *, const char *> sections[] = {{"default_code_section", ".text="},
                                                                    {"default_data_section", ".data="},
                                                                    {"default_zeroed_section", ".bss="},
                                                                    {"default_const_section", ".rodata="}};
    QStringList renames;
    // A property class that is not found is skipped, and its section keeps its name.
    for (const auto &[name, from] : sections)
        if (PropertyClass *section = findPropertyClass(QLatin1String(name))) {
            const QString text = getPropertyValue(element, section, configuration);
            // A section still at its default needs no renaming; when that holds for each of them,
            // objcopy is not run.
            if (text != section->defaultValue())
                renames << QStringLiteral("--rename-section") << QLatin1String(from) + text;
        }
    if (!renames.isEmpty()) {
        // objcopy writes to a separate file and the move then puts it over the object, so the
        // object keeps its old content until the copy is complete. One run carries all the
        // renamings.
        const QString renamed = files.intermediate(QStringLiteral(".renamed"));
        files.run(QStringList{files.expand(QStringLiteral("$(OBJCOPY)")), files.outputFile, renamed} + renames,
                  renamed);
        files.run({QStringLiteral("filemove"), QStringLiteral("-f"), renamed, files.outputFile}, QString());
    }
    files.builder->endStep(element, configuration);
}
