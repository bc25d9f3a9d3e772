// The options the suite's compiler driver takes beyond gcc's, for each kind of step, in front of the
// platform's target options; and those of the Brannoc toolchain's linker, which the driver hands on.
#include "TaviskGCCProjectSystem.h"
#include "ARMGapFill.h"
#include "Builder.h"
#include "MemorySegmentList.h"
#include "PlatformProjectSystem.h"
#include "PropertyClass.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
const QLatin1String kYes("Yes");
const QLatin1String kNo("No");

// Pads with zeros up to the given number of digits and does not cut longer values: 0x1f with 8
// digits gives 0000001f, while 0x123456789 keeps its nine digits. The 0x prefix is left to the
// caller.
QString hexText(uint64_t value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
}

// The link output's directory and complete base name with the suffix.
QString besideOutput(const QString &outputFile, const char *suffix)
{
    // The complete base name loses just the last suffix, so out/app.v2.elf with .map gives
    // out/app.v2.map.
    const QFileInfo output(outputFile);
    return output.path() + QLatin1Char('/') + output.completeBaseName() + QLatin1String(suffix);
}

// The option a property value selects from its list of choices; none for any other value.
struct Choice {
    const char *value;
    const char *option;
};

// The first match ends the search. An empty or unlisted value adds nothing, which leaves the
// matter to the tool's own default.
void appendChoice(const QString &value, std::initializer_list<Choice> choices, QStringList &options)
{
    for (const Choice &choice : choices)
        if (value == QLatin1String(choice.value)) {
            options << QLatin1String(choice.option);
            return;
        }
}
}

bool TaviskGCCProjectSystem::platformCompileOptions(ProjectElement *element, const QString &configuration,
                                                    int buildAction, const QString &outputFile,
                                                    QStringList &arguments, Builder *builder)
{
    return appendCompilerDriverOptions(element, configuration, buildAction, outputFile, arguments, builder);
}

// Without the compiler driver, just the platform's options are added. The result is the one the
// platform's call returns, so on false the list may already hold the driver options. The file name
// is read in one case, a link with the Brannoc linker, to name the map and log files.
bool TaviskGCCProjectSystem::appendCompilerDriverOptions(ProjectElement *element, const QString &configuration,
                                                         int buildAction, const QString &file, QStringList &options,
                                                         Builder *builder)
{
    const auto value = [&](const char *name) { return namedPropertyValue(element, name, configuration); };
    const auto flagIf = [&](bool condition, const char *option) {
        if (condition)
            options << QLatin1String(option);
    };
    if (usesCompilerDriver(element, configuration)) {
        const QString compiler = value("arm_compiler_variant");
        if (buildAction == CompileC || buildAction == CompileCpp) {
            flagIf(compiler == QLatin1String("clang"), "-clang");
            flagIf(value("generate_stack_sizes") == kYes, "-stack-sizes");
            flagIf(value("arm_unwind_tables") == kYes, "-unwindtables");
            flagIf(value("compiler_diagnostics_show_caret") == kNo, "-fno-diagnostics-show-caret");
            flagIf(value("compiler_color_diagnostics") == kYes, "-fdiagnostics-color=always");
            static const std::pair<const char *, const char *> sections[] = {{"default_code_section", "-Rc,"},
                                                                            {"default_data_section", "-Rd,"},
                                                                            {"default_zeroed_section", "-Rz,"},
                                                                            {"default_const_section", "-Rk,"}};
            for (const auto &[name, option] : sections) {
                // A section class that is not registered is skipped, as is one for which
                // testPropertyValue yields no value. The section name follows the comma directly:
                // .fast as the default code section gives -Rc,.fast.
                PropertyClass *section = findPropertyClass(QLatin1String(name));
                QString text;
                if (section && testPropertyValue(element, section, configuration, text))
                    options << QLatin1String(option) + text;
            }
        } else if (buildAction == Assemble) {
            // The assembler has its own variant property, so a project can assemble with clang
            // while it compiles with another compiler.
            flagIf(value("arm_assembler_variant") == QLatin1String("clang"), "-clang");
        } else if (buildAction == LinkExecutable) {
            if (usesBrannocLinker(element, configuration)) {
                options << QStringLiteral("-brannoc-ld");
                // The linker's options are gathered in a list of their own because each entry
                // needs the -Wl, prefix. An option with a separate argument becomes two prefixed
                // entries in a row, so their order must be kept.
                QStringList linker;
                appendBrannocLinkerOptions(element, configuration, file, linker);
                for (const QString &entry : linker)
                    options << QStringLiteral("-Wl,") + entry;
                for (const QString &symbol : linkerSymbols(element, configuration))
                    options << QStringLiteral("-Wl,--defsym=") + symbol;
            }
            // Compiler and linker are chosen independently: a link can carry -brannoc-ld together
            // with -clang. Other variants, gcc among them, add no option here.
            if (compiler == QLatin1String("clang"))
                options << QStringLiteral("-clang");
            else if (compiler == QLatin1String("BRANNOC"))
                options << QStringLiteral("-brannoc");
            flagIf(value("link_keep_lto_files") == kYes, "-klto");
            // The driver fills with one byte, the low one of the value.
            const uint8_t fill = uint8_t(gapFillValue(value("arm_linker_additional_output_file_gap_fill")));
            if (fill != 0)
                options << QStringLiteral("-fill=0x") + hexText(fill, 2);
        }
    }
    // Runs for every kind of step, with or without the driver.
    return platformProjectSystem(element, configuration)
        ->buildStepTargetOptions(element, configuration, buildAction, options, builder);
}

// Writes the options in the linker's own spelling, without -Wl,; appendCompilerDriverOptions adds
// that prefix. The output file serves to name the map and log files beside it.
void TaviskGCCProjectSystem::appendBrannocLinkerOptions(ProjectElement *element, const QString &configuration,
                                                        const QString &outputFile, QStringList &options)
{
    // Most of these options are registered only in the edition that ships the Brannoc tools, so
    // they are read through their classes, not by name.
    const auto value = [&](PropertyClass *propertyClass) {
        return getPropertyValue(element, propertyClass, configuration);
    };
    MemorySegmentList list;
    // The segments are fetched just when the property asks for them, and no region is written if
    // that fails.
    if (value(linkerSupplyMemorySegments) == kYes && memorySegments(element, configuration, false, list)) {
        // These pointers refer to segments reached through the list, which must therefore outlive
        // the vector.
        std::vector<const MemorySegment *> segments;
        for (int i = 0; i < list.count(); ++i)
            segments.push_back(list.at(i));
        // Regions go out in ascending start address; segments with equal starts keep their order
        // in the list.
        std::stable_sort(segments.begin(), segments.end(),
                         [](const MemorySegment *a, const MemorySegment *b) { return a->start() < b->start(); });
        // Size comes before start: a segment FLASH of 0x80000 bytes at 0x8000000 gives
        // --add-region:FLASH=0x00080000@0x08000000.
        for (const MemorySegment *segment : segments)
            options << QStringLiteral("--add-region:") + QString::fromUtf8(segment->name() ? segment->name() : "") +
                           QStringLiteral("=0x") + hexText(segment->size(), 8) + QStringLiteral("@0x") +
                           hexText(segment->start(), 8);
    }
    appendChoice(value(linkSectionHeaders),
                 {{"Full", "--full-section-headers"},
                  {"Block", "--block-section-headers"},
                  {"Minimal", "--minimal-section-headers"}},
                 options);
    // Yes and No are both passed explicitly. Any other value passes neither option, so the
    // linker's default holds.
    const struct {
        PropertyClass *propertyClass;
        const char *yes;
        const char *no;
    } pairs[] = {{linkDedupeCode, "--dedupe-code", "--no-dedupe-code"},
                 {linkDedupeData, "--dedupe-data", "--no-dedupe-data"},
                 {linkInline, "--inline", "--no-inline"},
                 {linkMergeSections, "--merge-sections", "--no-merge-sections"},
                 {linkMergeStrings, "--merge-strings", "--no-merge-strings"}};
    for (const auto &pair : pairs)
        appendChoice(value(pair.propertyClass), {{"Yes", pair.yes}, {"No", pair.no}}, options);
    // The names are matched to the properties by index, so both lists must keep the same order and
    // length; the alignment lists further down work the same way.
    for (size_t i = 0; i < padSectionOptions.size(); ++i)
        if (value(padSectionOptions[i]) == kYes)
            options << QStringLiteral("--pad-") + padSectionNames.at(int(i));
    // An empty property is what leaves this option out; a value of zero is still written, as 0x00.
    // Unlike the driver's -fill, the value is not reduced to one byte, and two digits are a
    // minimum.
    const QString fill = value(armLinkerAdditionalOutputFileGapFill);
    if (!fill.isEmpty())
        options << QStringLiteral("--program-segment-fill=0x") + hexText(gapFillValue(fill), 2);
    for (size_t i = 0; i < alignSectionOptions.size(); ++i) {
        const QString align = value(alignSectionOptions[i]);
        // None stands for no option; other text is passed on unchanged, so 8 ends the option with
        // =8.
        if (align != QLatin1String("None"))
            options << QStringLiteral("--min-align-") + alignSectionNames.at(int(i)) + QLatin1Char('=') + align;
    }
    const QString map = value(linkMapFile);
    if (map != QLatin1String("None")) {
        // The format decides both the option and the suffix, so they agree: HTML writes app.htm
        // for app.elf, any other format app.map.
        const bool html = value(linkMapFileFormat) == QLatin1String("HTML");
        options << (html ? QStringLiteral("--map-html") : QStringLiteral("--map-text"))
                << QStringLiteral("--map-file=") + besideOutput(outputFile, html ? ".htm" : ".map");
        // A value outside these four still produces a map, with the level of detail left to the
        // linker.
        appendChoice(map,
                     {{"Compact", "--map-compact"},
                      {"Standard", "--map-standard"},
                      {"Detailed", "--map-detailed"},
                      {"Full", "--map-full"}},
                     options);
    }
    // The path is a separate entry, unlike that of --map-file, and must directly follow its
    // option.
    if (value(linkerLogFile) == kYes)
        options << QStringLiteral("--log-file") << besideOutput(outputFile, ".log");
    appendChoice(value(linkListAllUndefineds),
                 {{"Yes", "--list-all-undefineds"}, {"No", "--no-list-all-undefineds"}}, options);
}
