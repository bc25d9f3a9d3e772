/*
 * Turns the ARM settings of an element into preprocessor options and into the name of the library
 * variant to link with. Both methods first ask for the architecture and the effective
 * floating-point ABI, then append what the remaining properties call for, in a fixed order. The
 * two lookup functions give null where there is nothing to define, and the caller then adds no
 * option.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

namespace {
// A table and not a text conversion, since the macros do not follow the property's spelling:
// "v8.1M_Mainline" becomes 81M_MAINLINE.
const char *architectureDefine(ARMArchitecture architecture)
{
    switch (architecture) {
    case v4T: return "-D__ARM_ARCH_4T__";
    case v5TE: return "-D__ARM_ARCH_5TE__";
    case v6: return "-D__ARM_ARCH_6__";
    case v6M: return "-D__ARM_ARCH_6M__";
    case v7M: return "-D__ARM_ARCH_7M__";
    case v7EM: return "-D__ARM_ARCH_7EM__";
    case v7R: return "-D__ARM_ARCH_7R__";
    case v7A: return "-D__ARM_ARCH_7A__";
    case v8A: return "-D__ARM_ARCH_8A__";
    case v8R: return "-D__ARM_ARCH_8R__";
    case v8M_Baseline: return "-D__ARM_ARCH_8M_BASELINE__";
    case v8M_Mainline: return "-D__ARM_ARCH_8M_MAINLINE__";
    case v8_1M_Mainline: return "-D__ARM_ARCH_81M_MAINLINE__";
    default: return nullptr;
    }
}

const char *fpuDefine(const QString &fpu)
{
    const std::pair<const char *, const char *> macros[] = {
        {"VFP", "-D__ARM_ARCH_VFP__"},
        {"VFP9", "-D__ARM_ARCH_VFP__"},
        {"VFPv3-D32", "-D__ARM_ARCH_VFP3_D32__"},
        {"VFPv3-D16", "-D__ARM_ARCH_VFP3_D16__"},
        {"VFPv4-D32", "-D__ARM_ARCH_VFP4_D32__"},
        {"VFPv4-D16", "-D__ARM_ARCH_VFP4_D16__"},
        {"FPv4-SP-D16", "-D__ARM_ARCH_FPV4_SP_D16__"},
        {"FPv5-SP-D16", "-D__ARM_ARCH_FPV5_SP_D16__"},
        {"FPv5-D16", "-D__ARM_ARCH_FPV5_D16__"},
        {"FP-ARMv8", "-D__ARM_ARCH_FP_ARMv8__"},
    };
    // The match is exact and case-sensitive. "VFP9" yields the same macro as "VFP", while "None"
    // finds no entry and ends in null.
    for (const auto &entry : macros)
        if (fpu == QLatin1String(entry.first))
            return entry.second;
    return nullptr;
}
}

void ARMPlatformProjectSystem::predefinedMacros(ProjectElement *element, const QString &configuration,
                                                QStringList &options)
{
    const ARMArchitecture arch = architecture(element, configuration);
    if (const char *macro = architectureDefine(arch))
        options << QLatin1String(macro);
    options << QStringLiteral("-D__QUENMARK_ARM");
    const QString fpABI = effectiveFPABI(element, configuration, arch);
    // The FPU type may stay set while the ABI is soft, so the ABI is tested first. FPv4-SP-D16
    // with "Hard" defines __ARM_ARCH_FPV4_SP_D16__; with "Soft" it defines nothing.
    if (fpABI == QLatin1String("SoftFP") || fpABI == QLatin1String("Hard"))
        if (const char *macro = fpuDefine(value(element, armFpuType, configuration)))
            options << QLatin1String(macro);
    // Only the text "None" suppresses the macro; a heap size of 0 still defines it.
    if (value(element, armLinkerHeapSize, configuration) != QLatin1String("None"))
        options << QStringLiteral("-D__HEAP_SIZE__=") + stackSizeText(element, armLinkerHeapSize, configuration);
    const ARMCoreType core = coreType(element, configuration);
    // Only an unknown core and these four named ones get the extra system include directory.
    if (core == unknownCoreType || core == ARM7TDMI || core == ARM7TDMI_S || core == ARM966E_S || core == XScale)
        options << owner->expandMacros(element, QStringLiteral("-isystem$(PackagesDir)/include"), configuration);
}

// The words are joined with spaces, so their order is part of the name. A little-endian v7EM
// target with FPv4-SP-D16, "Hard", "Fast", 32-bit wchar_t, minimal enums and no overflow
// prevention gives "V7EM FPv4-SP-D16 THUMB LE Hard Fast WCHAR32 EnumMinSize Release".
QString ARMPlatformProjectSystem::libraryConfigurationName(ProjectElement *element, const QString &configuration)
{
    const ARMArchitecture arch = architecture(element, configuration);
    const QString fpABI = effectiveFPABI(element, configuration, arch);
    const QString libraryISA = libraryInstructionSet(element, configuration);
    const bool arm64 = libraryISA == QLatin1String("ARM64");
    QStringList words;
    switch (arch) {
    case v8M_Mainline:
        words << (isYes(element, armV8MHasDsp, configuration) ? QStringLiteral("V8M Mainline DSP")
                                                              : QStringLiteral("V8M Mainline"));
        break;
    case v8M_Baseline:
        words << QStringLiteral("V8M Baseline");
        break;
    case v8_1M_Mainline:
        words << QStringLiteral("V81M Mainline");
        break;
    case v7R:
    case v7A:
        words << armArchitectureName(arch).toUpper() +
                     (isYes(element, armV7HasDivideInstructions, configuration) ? QStringLiteral("_IDIV") : QString());
        break;
    default:
        words << armArchitectureName(arch).toUpper();
    }
    if (fpABI != QLatin1String("Soft"))
        words << value(element, armFpuType, configuration);
    // M-profile cores execute Thumb code only, so the library instruction set is not consulted for
    // them.
    if (armArchitectureIsMProfile(arch))
        words << QStringLiteral("THUMB");
    else
        words << (libraryISA == QLatin1String("ARM") ? QStringLiteral("ARM")
                  : arm64                            ? QStringLiteral("ARM64")
                                                     : QStringLiteral("THUMB"));
    words << (endianness(element, configuration) ? QStringLiteral("BE") : QStringLiteral("LE"));
    // A 64-bit library carries no float-ABI word; only its data model can add one.
    if (!arm64)
        words << fpABI;
    else if (value(element, arm64Abi, configuration) == QLatin1String("ilp32"))
        words << QStringLiteral("ILP32");
    const QString optimization = value(element, armLibraryOptimization, configuration);
    if (optimization == QLatin1String("Small") || optimization == QLatin1String("Balanced") ||
        optimization == QLatin1String("Fast"))
        words << optimization;
    if (!arm64) {
        // Anything but the exact text "16-Bit", a null text included, counts as 32-bit.
        words << (ownerValue(element, "gcc_wchar_size", configuration) == QLatin1String("16-Bit")
                      ? QStringLiteral("WCHAR16")
                      : QStringLiteral("WCHAR32"));
        words << (ownerValue(element, "gcc_short_enum", configuration) == QLatin1String("Int Size")
                      ? QStringLiteral("EnumIntSize")
                      : QStringLiteral("EnumMinSize"));
    }
    if (isYes(element, stackOverflowPrevention, configuration))
        words << QStringLiteral("STOP");
    // Fixed, whatever configuration was passed in.
    words << QStringLiteral("Release");
    return words.join(QLatin1Char(' '));
}
