// The options the suite's compiler driver takes beyond gcc's, for each kind of step, in front of the
// platform's target options.
#include "TaviskGCCProjectSystem.h"
#include "ARMGapFill.h"
#include "Builder.h"
#include "PlatformProjectSystem.h"
#include "PropertyClass.h"

namespace {
const QLatin1String kYes("Yes");
const QLatin1String kNo("No");
}

bool TaviskGCCProjectSystem::platformCompileOptions(ProjectElement *element, const QString &configuration,
                                                    int buildAction, const QString &outputFile,
                                                    QStringList &arguments, Builder *builder)
{
    return appendCompilerDriverOptions(element, configuration, buildAction, outputFile, arguments, builder);
}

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
                PropertyClass *section = findPropertyClass(QLatin1String(name));
                QString text;
                if (section && testPropertyValue(element, section, configuration, text))
                    options << QLatin1String(option) + text;
            }
        } else if (buildAction == Assemble) {
            flagIf(value("arm_assembler_variant") == QLatin1String("clang"), "-clang");
        } else if (buildAction == LinkExecutable) {
            if (usesBrannocLinker(element, configuration)) {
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
                options << QStringLiteral("-fill=0x") + QString::number(fill, 16).rightJustified(2, QLatin1Char('0'));
            }
        }
    }
    return platformProjectSystem(element, configuration)
        ->buildStepTargetOptions(element, configuration, buildAction, options, builder);
}

void TaviskGCCProjectSystem::appendBrannocLinkerOptions(ProjectElement *, const QString &, const QString &,
                                                        QStringList &)
{
}
