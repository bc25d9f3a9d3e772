/*
 * Builds the target options for the assembler, preprocessor, LTO bridge, build steps and Clang
 * driver. Most start from the list gccTargetOptions, clangTargetOptions or compilerTargetOptions
 * fills and then remove or replace entries the tool at hand does not take. The edits match exact
 * option texts, so a change in how those functions spell an option has to be followed here. Order
 * matters: an edit finds only what was appended before it.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

void ARMPlatformProjectSystem::assemblerTargetOptions(bool useGCC, ProjectElement *element,
                                                      const QString &configuration, QStringList &options)
{
    if (useGCC) {
        gccTargetOptions(element, configuration, options, false);
        // The assembler takes no alignment option.
        options.removeAll(QStringLiteral("-mno-unaligned-access"));
        options.removeAll(QStringLiteral("-munaligned-access"));
    } else {
        // "-mllvm" hands just the next argument to LLVM, so the two entries must stay adjacent.
        clangTargetOptions(element, configuration, options, false);
        options << QStringLiteral("-mllvm") << QStringLiteral("-arm-add-build-attributes");
    }
}

void ARMPlatformProjectSystem::preprocessorTargetOptions(bool useGCC, ProjectElement *element,
                                                         const QString &configuration, QStringList &options)
{
    if (useGCC)
        gccTargetOptions(element, configuration, options, false);
    else
        clangTargetOptions(element, configuration, options, true);
}

void ARMPlatformProjectSystem::ltoBridgeTargetOptions(ProjectElement *element, const QString &configuration,
                                                      QStringList &options)
{
    const ARMCoreType core = coreType(element, configuration);
    // The installed LLVM rejects Cortex-M85; its code is generated for the architecture of the objects.
    if (core != unknownCoreType && core != Cortex_M85)
        options << QStringLiteral("-mcpu=") + armCoreMcpuName(core);
    // The effective ABI is asked, not the stored one, so a v6M element with "Hard" still in its
    // property gets no hard-float option. The spelling is LLVM's own, without the "m" of the
    // compiler drivers.
    if (effectiveFPABI(element, configuration, architecture(element, configuration)) == QLatin1String("Hard"))
        options << QStringLiteral("-float-abi=hard");
}

bool ARMPlatformProjectSystem::buildStepTargetOptions(ProjectElement *element, const QString &configuration,
                                                      int stepKind, QStringList &options, Builder *builder)
{
    // This check comes before anything is appended, which is what keeps the list untouched on
    // refusal.
    if (!checkCapability(element, configuration, builder))
        return false;
    const bool compilerDriver = ownerValue(element, "use_compiler_driver", configuration) == QLatin1String("Yes");
    const bool arm64 = instructionSet(element, configuration) == QLatin1String("ARM64");
    switch (stepKind) {
    case StandardProjectSystem::CompileC:
    case StandardProjectSystem::CompileCpp:
    case StandardProjectSystem::Assemble:
        // The GCC form is used even when Clang compiles; the one option Clang does not know is
        // taken out below.
        compilerTargetOptions(true, element, configuration, options);
        if (!compilerDriver) {
            if (ownerValue(element, "use_clang_not_gcc", configuration) == QLatin1String("Yes"))
                options.removeAll(QStringLiteral("-mfp16-format=ieee"));
            return true;
        }
        if (arm64)
            options << QStringLiteral("-arm64");
        if (value(element, armLinkerHeapSize, configuration) != QLatin1String("None"))
            options << QStringLiteral("-D__HEAP_SIZE__=") + stackSizeText(element, armLinkerHeapSize, configuration);
        return true;
    case StandardProjectSystem::LinkExecutable:
        break;
    default:
        // Other kinds of step need no target options, and that is a success, not a refusal.
        return true;
    }

    // Without the compiler driver a link gets the architecture options only; the library choices
    // below are meant for the driver.
    if (!compilerDriver) {
        gccArchitectureOptions(element, configuration, options, false);
        return true;
    }
    if (arm64)
        options << QStringLiteral("-arm64");
    else
        gccTargetOptions(element, configuration, options, false);
    if (propertyIsBE8(element, configuration)) {
        // BE-8 replaces plain big-endian, so the list does not carry both "-be" and "-be8".
        options.removeAll(QStringLiteral("-be"));
        options << QStringLiteral("-be8");
    }
    const QString importLibrary = expandedValue(element, armLinkerCmseImportLibraryFileName, configuration);
    if (!importLibrary.isEmpty())
        options << QStringLiteral("-cmselib=") + importLibrary;
    const QString optimization = value(element, armLibraryOptimization, configuration);
    if (optimization == QLatin1String("Small"))
        options << QStringLiteral("-Oz");
    else if (optimization == QLatin1String("Balanced"))
        options << QStringLiteral("-Os");
    else if (optimization == QLatin1String("Fast"))
        options << QStringLiteral("-O2");
    // The library setting overrides the instruction set of the code for the link. With "ARM", a
    // "-mthumb" from the target options is replaced by "-marm"; with "Thumb", "-mthumb" is added
    // only if it is absent; "Default" leaves the list alone.
    const QString libraryISA = value(element, armLibraryInstructionSet, configuration);
    if (libraryISA == QLatin1String("ARM")) {
        options.removeAll(QStringLiteral("-mthumb"));
        options << QStringLiteral("-marm");
    } else if (libraryISA == QLatin1String("Thumb") && !options.contains(QStringLiteral("-mthumb"))) {
        options << QStringLiteral("-mthumb");
    }
    // The first "-march=" entry is rewritten and none is added, so this must follow the target
    // options and has no effect on a list without such an entry.
    const QString libraryArchitecture = value(element, armLibraryArchitecture, configuration);
    // A value that names no architecture gives "-march=error": the driver then refuses the link
    // instead of quietly choosing libraries for another architecture.
    if (libraryArchitecture != QLatin1String("Default"))
        for (QString &entry : options)
            if (entry.startsWith(QLatin1String("-march="))) {
                entry = QStringLiteral("-march=") +
                        armArchitectureMarchName(armArchitectureFromName(libraryArchitecture), false);
                break;
            }
    return true;
}

void ARMPlatformProjectSystem::clangDriverTargetOptions(ProjectElement *element, const QString &configuration,
                                                        QStringList &options)
{
    options << QStringLiteral("-target") << QStringLiteral("arm-none-eabi");
    gccTargetOptions(element, configuration, options, true);
    options.removeAll(QStringLiteral("-mfp16-format=ieee"));
    options.removeAll(QStringLiteral("-mno-outline-atomics"));
    // GCC marks the small multiplier by a suffix on the core name, which Clang does not know:
    // "-mcpu=cortex-m0.small-multiply" is cut to "-mcpu=cortex-m0". One entry at most is expected,
    // so the search stops there.
    for (QString &entry : options) {
        const int at = entry.indexOf(QLatin1String(".small-multiply"));
        if (at >= 0) {
            entry.truncate(at);
            break;
        }
    }
    // Clang takes the ARM-state divide of armv7-r as a target feature and not as an architecture
    // suffix. Each "-Xclang" forwards only the one argument after it, hence the two pairs, whose
    // order must be kept.
    const int idiv = options.indexOf(QStringLiteral("-march=armv7-r+idiv"));
    if (idiv >= 0) {
        options[idiv] = QStringLiteral("-march=armv7-r");
        options << QStringLiteral("-Xclang") << QStringLiteral("-target-feature") << QStringLiteral("-Xclang")
                << QStringLiteral("+hwdiv-arm");
        return;
    }
    // Without divide the plain architecture name is enough, and no feature is added.
    const int noidiv = options.indexOf(QStringLiteral("-march=armv7-r+noidiv"));
    if (noidiv >= 0)
        options[noidiv] = QStringLiteral("-march=armv7-r");
}
