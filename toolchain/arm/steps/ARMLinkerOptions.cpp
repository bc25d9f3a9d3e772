// Options of the compiler driver and of the Brannoc linker, and the symbol definitions every
// link receives.
#include "ARMProjectSystem.h"
#include "ARMGapFill.h"
#include "Builder.h"
#include "MemorySegmentList.h"
#include "PlatformProjectSystem.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// The memory access classes whose padding and alignment the Brannoc linker can be told.
const char *const kSectionClasses[] = {"ro", "rw", "rx", "zi"};


QString hexText(uint64_t value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
}

// The link output's directory and complete base name with the suffix.
QString besideOutput(const QString &outputFile, const char *suffix)
{
    const QFileInfo output(outputFile);
    return output.path() + QLatin1Char('/') + output.completeBaseName() + QLatin1String(suffix);
}
}

QStringList ARMProjectSystem::linkerSymbols(ProjectElement *element, const QString &configuration)
{
    const auto value = [&](const char *name) { return namedPropertyValue(element, name, configuration); };
    if (value("link_supply_library_linker_symbols") == kNo)
        return {};
    QStringList symbols = platformProjectSystem(element, configuration)->linkerSymbolDefinitions(element, configuration);
    if (value("use_external_gcc") == kYes || value("link_include_standard_libraries") == kNo)
        return symbols;
    symbols << QStringLiteral("__vfprintf=__vfprintf_") + printfLibraryVariant(element, configuration)
            << QStringLiteral("__vfscanf=__vfscanf_") + scanfLibraryVariant(element, configuration);
    const QString dsoHandle = value("link_dso_handle_value");
    if (usesCPlusPlus(element, configuration) && !dsoHandle.isEmpty())
        symbols << QStringLiteral("__dso_handle=") + dsoHandle;
    return symbols;
}

QStringList ARMProjectSystem::additionalSymbolDefinitions(ProjectElement *element, const QString &configuration)
{
    return linkerSymbols(element, configuration);
}

bool ARMProjectSystem::platformCompileOptions(ProjectElement *element, const QString &configuration,
                                              int buildAction, const QString &outputFile, QStringList &arguments,
                                              Builder *builder)
{
    return appendCompilerDriverOptions(element, configuration, buildAction, outputFile, arguments, builder);
}

bool ARMProjectSystem::appendCompilerDriverOptions(ProjectElement *element, const QString &configuration,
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
                PropertyClass *section = findPropertyClass(QLatin1String(name));
                QString text;
                if (section && testPropertyValue(element, section, configuration, text))
                    options << QLatin1String(option) + text;
            }
        } else if (buildAction == Assemble) {
            flagIf(value("arm_assembler_variant") == QLatin1String("clang"), "-clang");
        } else if (buildAction == Link) {
            if (value("arm_linker_variant") == QLatin1String("BRANNOC")) {
                options << QStringLiteral("-brannoc-ld");
                QStringList linker;
                appendBrannocLinkerOptions(element, configuration, file, linker);
                for (const QString &entry : linker)
                    options << QStringLiteral("-Wl,") + entry;
                for (const QString &symbol : linkerSymbols(element, configuration))
                    options << QStringLiteral("-Wl,--defsym=") + symbol;
            }
            if (compiler == QLatin1String("clang"))
                options << QStringLiteral("-clang");
            else if (compiler == QLatin1String("BRANNOC"))
                options << QStringLiteral("-brannoc");
            flagIf(value("link_keep_lto_files") == kYes, "-klto");
            // The driver fills with one byte: a wider value is reported rather than cut to its low byte.
            const QString fillText = value("arm_linker_additional_output_file_gap_fill");
            const uint32_t fill = gapFillValue(fillText);
            if (fill > 0xff) {
                if (builder)
                    builder->error(gapFillTooWide(fillText));
            } else if (fill != 0) {
                options << QStringLiteral("-fill=0x") + hexText(fill, 2);
            }
        }
    }
    return platformProjectSystem(element, configuration)
        ->buildStepTargetOptions(element, configuration, buildAction, options, builder);
}

void ARMProjectSystem::appendBrannocLinkerOptions(ProjectElement *element, const QString &configuration,
                                                  const QString &outputFile, QStringList &options)
{
    const auto value = [&](const QString &name) {
        return namedPropertyValue(element, name.toLatin1().constData(), configuration);
    };
    MemorySegmentList list;
    if (value(QStringLiteral("linker_supply_memory_segments")) == kYes &&
        memorySegments(element, configuration, false, list)) {
        std::vector<const MemorySegment *> segments;
        for (int i = 0; i < list.count(); ++i)
            segments.push_back(list.at(i));
        std::stable_sort(segments.begin(), segments.end(),
                         [](const MemorySegment *a, const MemorySegment *b) { return a->start() < b->start(); });
        for (const MemorySegment *segment : segments)
            options << QStringLiteral("--add-region:") + QString::fromUtf8(segment->name() ? segment->name() : "") +
                           QStringLiteral("=0x") + hexText(segment->size(), 8) +
                           QStringLiteral("@0x") + hexText(segment->start(), 8);
    }
    const QString headers = value(QStringLiteral("link_section_headers"));
    if (headers == QLatin1String("Full") || headers == QLatin1String("Block") || headers == QLatin1String("Minimal"))
        options << QStringLiteral("--") + headers.toLower() + QStringLiteral("-section-headers");
    static const std::pair<const char *, const char *> pairs[] = {{"link_dedupe_code", "dedupe-code"},
                                                                 {"link_dedupe_data", "dedupe-data"},
                                                                 {"link_inline", "inline"},
                                                                 {"link_merge_sections", "merge-sections"},
                                                                 {"link_merge_strings", "merge-strings"}};
    for (const auto &[name, option] : pairs) {
        const QString setting = value(QLatin1String(name));
        if (setting == kYes || setting == kNo)
            options << (setting == kYes ? QStringLiteral("--") : QStringLiteral("--no-")) + QLatin1String(option);
    }
    for (const char *sectionClass : kSectionClasses)
        if (value(QStringLiteral("link_pad_") + QLatin1String(sectionClass)) == kYes)
            options << QStringLiteral("--pad-") + QLatin1String(sectionClass);
    const QString fill = value(QStringLiteral("arm_linker_additional_output_file_gap_fill"));
    if (!fill.isEmpty())
        options << QStringLiteral("--program-segment-fill=0x") + hexText(gapFillValue(fill), 2);
    for (const char *sectionClass : kSectionClasses) {
        const QString align = value(QStringLiteral("link_align_") + QLatin1String(sectionClass));
        if (!align.isNull() && align != QLatin1String("None"))
            options << QStringLiteral("--min-align-") + QLatin1String(sectionClass) + QLatin1Char('=') + align;
    }
    const QString map = value(QStringLiteral("link_map_file"));
    if (!map.isNull() && map != QLatin1String("None")) {
        const bool html = value(QStringLiteral("link_map_file_format")) == QLatin1String("HTML");
        options << (html ? QStringLiteral("--map-html") : QStringLiteral("--map-text"))
                << QStringLiteral("--map-file=") + besideOutput(outputFile, html ? ".htm" : ".map");
        if (map == QLatin1String("Compact") || map == QLatin1String("Standard") || map == QLatin1String("Detailed") ||
            map == QLatin1String("Full"))
            options << QStringLiteral("--map-") + map.toLower();
    }
    if (value(QStringLiteral("linker_log_file")) == kYes)
        options << QStringLiteral("--log-file") << besideOutput(outputFile, ".log");
    const QString undefineds = value(QStringLiteral("link_list_all_undefineds"));
    if (undefineds == kYes || undefineds == kNo)
        options << (undefineds == kYes ? QStringLiteral("--list-all-undefineds")
                                       : QStringLiteral("--no-list-all-undefineds"));
}
