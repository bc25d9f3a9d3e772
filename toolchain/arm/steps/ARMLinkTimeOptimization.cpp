// Link-time optimisation before the final link: resmake, lto1 and the assembler for GCC objects,
// ltobridge (and Clang's assembler when assembly is kept) for Clang bitcode.
#include "TaviskGCCProjectSystem.h"
#include "ARMStepFiles.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "PlatformProjectSystem.h"

namespace {
const QString kYes = QStringLiteral("Yes");

// The "-O" word ltobridge takes for the optimisation level; none for the size levels it lacks.
QString ltoOptimizationLevel(const QString &level)
{
    // The level names are compared as exact, case-sensitive text, and both names for an
    // unoptimised build lead to the same word.
    if (level == QLatin1String("Debug") || level == QLatin1String("Level 0"))
        return QStringLiteral("-O0");
    if (level == QLatin1String("Level 1"))
        return QStringLiteral("-O1");
    // The prefix match takes in the variants of a level, so "Level 2 balanced" also gives "-O2".
    // Optimising for size shares that word.
    if (level.startsWith(QLatin1String("Level 2")) || level == QLatin1String("Optimize For Size"))
        return QStringLiteral("-O2");
    if (level.startsWith(QLatin1String("Level 3")))
        return QStringLiteral("-O3");
    // The caller tests for this empty result and then passes no level word, instead of handing the
    // bridge an empty argument.
    return QString();
}
}

// Rewrites the caller's link inputs in place. On entry indirectFile names the list of files to
// optimise. On return libraries holds just the optimised object, indirectFile names the
// "_link.ind" list that was handed to resmake or ltobridge, and temporaries has gained the files
// that must last until the link has read them.
void TaviskGCCProjectSystem::linkTimeOptimizationStep(const ARMStepFiles &files, QStringList &libraries,
                                                      QString &indirectFile, QStringList &temporaries)
{
    ProjectElement *element = files.element;
    const QString &configuration = files.configuration;
    PlatformProjectSystem *target = platformProjectSystem(element, configuration);
    const bool keepAssembly = files.yes("arm_keep_assembly");
    // Copied because indirectFile is reassigned at the end, while the old name is still needed as
    // a tool argument and as a temporary.
    const QString inputList = indirectFile;
    const QString linkList = files.intermediate(QStringLiteral("_link.ind"));
    const QString assembly = files.intermediate(QStringLiteral("_lto.s"));
    const QString object = files.intermediate(QStringLiteral("_lto.o"));
    // Skipping empty parts keeps an unset property from adding a blank argument; "a;;b" gives two
    // symbols.
    const QStringList keepSymbols = files.value("linker_keep_symbols").split(QLatin1Char(';'), Qt::SkipEmptyParts);

    files.builder->beginStep(element, QStringLiteral("Link Time Optimization"), configuration, 0);
    if (files.value("arm_compiler_variant") == QLatin1String("gcc")) {
        // resmake has to run first: lto1 takes the resolution file through "-fresolution=" and
        // ltoInputs as its "@" response file.
        const QString resolution = files.intermediate(QStringLiteral(".res"));
        const QString ltoInputs = files.intermediate(QStringLiteral("_lto.ind"));
        const QString ltoText = files.intermediate(QStringLiteral("_lto.txt"));
        files.run(QStringList{files.suiteProgram("/bin/resmake$(HostEXE)"), files.commandForm(inputList),
                              files.commandForm(resolution), files.commandForm(linkList),
                              files.commandForm(ltoInputs), files.commandForm(ltoText)} +
                      keepSymbols,
                  resolution);
        QStringList optimise{files.expand(QStringLiteral("$(LTO1)")),
                             files.yes("build_quietly") ? QStringLiteral("-quiet") : QStringLiteral("-v")};
        target->compilerTargetOptions(true, element, configuration, optimise);
        codeGenerationOptions(true, element, configuration, optimise);
        // Without partitioning lto1 treats the program as one unit, which fits the single assembly
        // file named below.
        optimise << QStringLiteral("-flto-partition=none")
                 << QStringLiteral("-fresolution=") + files.commandForm(resolution)
                 << QStringLiteral("-flinker-output=exec");
        // The user's options follow the generated ones, so where the last of two options counts,
        // the user's holds.
        optimise += splitStringList(files.expanded("lto_additional_options"), false);
        optimise << QLatin1Char('@') + files.commandForm(ltoInputs) << QStringLiteral("-o")
                 << files.commandForm(assembly);
        files.run(optimise, assembly);
        temporaries << resolution << ltoInputs << ltoText;
        QStringList assemble;
        assemblerCommandStart(true, element, configuration, assemble);
        target->assemblerTargetOptions(true, element, configuration, assemble);
        assemble << files.commandForm(assembly) << QStringLiteral("-o") << files.commandForm(object);
        files.run(assemble, object);
        // The assembler has read the file by now. A kept file is not added to temporaries either,
        // so it outlives the link.
        if (!keepAssembly)
            files.remove(assembly);
    } else {
        QStringList bridge{files.suiteProgram("/bin/ltobridge$(HostEXE)")};
        const auto add = [&](bool condition, const char *option) {
            if (condition)
                bridge << QLatin1String(option);
        };
        // Both properties must be exactly "No". With exceptions off but unwind tables on, the
        // option is left out.
        add(files.value("cpp_enable_exceptions") == QLatin1String("No") &&
                files.value("arm_unwind_tables") == QLatin1String("No"),
            "-fnoexceptions");
        add(files.yes("gcc_function_sections"), "-ffunction-sections");
        add(files.yes("gcc_data_sections"), "-fdata-sections");
        add(files.yes("build_debug_information"), "-g");
        const QString level = ltoOptimizationLevel(files.value("gcc_optimization_level"));
        if (!level.isEmpty())
            bridge << level;
        add(files.yes("gcc_disable_function_inlining"), "-disable-inlining");
        target->ltoBridgeTargetOptions(element, configuration, bridge);
        // "-S", the output name below and the separate assembler run all depend on keepAssembly
        // and must change together.
        add(keepAssembly, "-S");
        QStringList extra;
        for (const QString &item :
             getPropertyValueList(element, ltoAdditionalOptions, configuration, QString(), true, false, false))
            extra += splitStringList(item, false);
        // "-opts" takes its options as one argument, so "-a" and "-b" are joined to "-a -b"; with
        // nothing to join the word itself is left out too.
        if (!extra.isEmpty())
            bridge << QStringLiteral("-opts") << extra.join(QLatin1Char(' '));
        bridge << files.expand(QStringLiteral("$(LIBLTO)")) << files.commandForm(inputList)
               << files.commandForm(linkList) << files.commandForm(keepAssembly ? assembly : object);
        files.run(bridge + keepSymbols, QString());
        if (keepAssembly) {
            QStringList assemble;
            assemblerCommandStart(false, element, configuration, assemble);
            target->assemblerTargetOptions(false, element, configuration, assemble);
            assemble << files.commandForm(assembly) << QStringLiteral("-o") << files.commandForm(object);
            files.run(assemble, object);
        }
    }
    libraries = QStringList{files.commandForm(object)};
    // The linker still has to read the object, so it is left to the caller to delete after the
    // link.
    temporaries << object << inputList;
    indirectFile = linkList;
    files.builder->endStep(element, configuration);
}
