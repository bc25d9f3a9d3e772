/*
 * Derives the build macros that describe the GCC toolchain and the ARM target of a project element
 * in one configuration. Target and version come first; a 64-bit target then takes a short path
 * with a fixed architecture, while a 32-bit one turns its core, architecture, FPU and ABI
 * properties into macros. Along the way the library suffix LibExt is built up piece by piece in a
 * fixed order. Later steps use or replace macros inserted earlier, so the order of the inserts
 * matters.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

namespace {
struct FPUNames
{
    const char *fpu;
    const char *fpu2;
    const char *fpu3;
    const char *libraryPart;
};

// FPU, FPU2 and FPU3 macro values and the library-suffix part of each FPU type; a null FPU keeps
// the lower-case type.
const std::pair<const char *, FPUNames> kFPUs[] = {
    {"VFP", {nullptr, "vfpv2", "vfpv2", "_vfp"}},
    {"VFP9", {nullptr, "vfpv2", "vfpv2", "_vfp"}},
    {"VFPv3-D32", {"vfpv3", "vfpv3", "vfpv3", "_vfpv3_d32"}},
    {"VFPv3-D16", {nullptr, "vfpv3_d16", "vfpv3_d16", "_vfpv3_d16"}},
    {"VFPv4-D32", {"vfpv4", "vfpv4", "vfpv4", "_vfpv4_d32"}},
    {"VFPv4-D16", {nullptr, "vfpv4_d16", "vfpv4_d16", "_vfpv4_d16"}},
    {"FPv4-SP-D16", {nullptr, "fpv4-sp", "vfpv4_sp", "_fpv4_sp_d16"}},
    {"FPv5-SP-D16", {nullptr, "fpv5-sp", "vfpv5_sp", "_fpv5_sp_d16"}},
    {"FPv5-D16", {nullptr, "fpv5_d16", "vfpv5_d16", "_fpv5_d16"}},
    {"FP-ARMv8", {nullptr, nullptr, nullptr, "_fp_armv8"}},
    {"None", {"vfp", "softvfp", "none", nullptr}},
};

// Returns a pointer into the constant table, or null for an unlisted type, so callers must test it
// before reading a field.
const FPUNames *fpuNames(const QString &fpu)
{
    for (const auto &entry : kFPUs)
        if (fpu == QLatin1String(entry.first))
            return &entry.second;
    return nullptr;
}

// v7EM gives "v7em" by plain lowering; the v8-M architectures need their own words, as lowering
// would give "v8m_baseline". An empty text means the architecture has no word.
QString libraryArchitectureWord(ARMArchitecture architecture)
{
    switch (architecture) {
    case unknownArchitecture:
    case v6T2: return QString();
    case v8M_Baseline: return QStringLiteral("v8mbl");
    case v8M_Mainline: return QStringLiteral("v8mml");
    case v8_1M_Mainline: return QStringLiteral("v81mml");
    default: return architecture <= lastARMArchitecture ? armArchitectureName(architecture).toLower() : QString();
    }
}
}

void ARMPlatformProjectSystem::addBuildMacros(ProjectElement *element, const QString &configuration,
                                              MacroMap &macros)
{
    const SystemMacros &system = *owner->systemMacros;
    // Captures macros by reference, so an expansion is given whatever has been inserted up to that
    // moment: GCCVersion is expanded with GCCTarget already present.
    const auto expand = [&](const QString &text) { return system.replaceMacros(macros, text, true, true); };
    const bool arm64 = value(element, armInstructionSet, configuration) == QLatin1String("ARM64");

    QString target;
    PropertyClass *targetClass = owner->findPropertyClass(QStringLiteral("gcc_target"));
    // Only a value stored somewhere counts; the class's ARM default would hide the 64-bit fallback.
    if (!targetClass || !owner->testPropertyValue(element, targetClass, configuration, target))
        target = arm64 ? QStringLiteral("aarch64-none-elf") : QStringLiteral("arm-none-eabi");
    macros.insert(QStringLiteral("GCCTarget"), expand(target));
    macros.insert(QStringLiteral("GCCVersion"), expand(ownerValue(element, "gcc_version", configuration)));
    // A lambda because both complete paths expand the prefix as their last step, when LibExt is
    // already in the map.
    const auto definePrefix = [&] {
        macros.insert(QStringLiteral("GCCPrefix"), expand(ownerValue(element, "gcc_prefix", configuration)));
    };
    const bool small = value(element, armLibraryOptimization, configuration) == QLatin1String("Small");

    if (arm64) {
        // With both options set this becomes "_v8a_a64_le_ilp32_small".
        QString suffix = QStringLiteral("_v8a_a64_le");
        if (value(element, arm64Abi, configuration) == QLatin1String("ilp32"))
            suffix += QLatin1String("_ilp32");
        if (small)
            suffix += QLatin1String("_small");
        macros.insert(QStringLiteral("LibExt"), suffix);
        definePrefix();
        macros.insert(QStringLiteral("Arch"), QStringLiteral("arm64"));
        return;
    }
    // Without an element the 32-bit path ends here, having set GCCTarget and GCCVersion but
    // neither LibExt nor GCCPrefix.
    if (!element)
        return;

    // An executable's instruction set for libraries is worked out separately; other project types
    // use their own setting. It decides the "_idiv" and "_t"/"_a" parts below.
    const QString libraryISA = owner->getProjectType(element, configuration) == QLatin1String("Executable")
                                   ? libraryInstructionSet(element, configuration)
                                   : value(element, armInstructionSet, configuration);
    const ARMCoreType core = coreType(element, configuration);
    if (core != unknownCoreType)
        macros.insert(QStringLiteral("CoreType"), armCoreMcpuName(core));
    const ARMArchitecture arch = architecture(element, configuration);
    if (arch != unknownArchitecture) {
        macros.insert(QStringLiteral("Arch"), armArchitectureName(arch).toLower());
        // The divide flag is passed as false, so v7R stays "armv7-r" here even when the divide
        // property is set.
        macros.insert(QStringLiteral("Arch2"), armArchitectureMarchName(arch, false).toLower());
    }

    const QString fpuType = value(element, armFpuType, configuration);
    const FPUNames *names = fpuNames(fpuType);
    // "FPv4-SP-D16" has no FPU entry and gives "fpv4-sp-d16", with "fpv4-sp" and "vfpv4_sp" as
    // FPU2 and FPU3. An unlisted type is lowered too, but sets neither of those.
    macros.insert(QStringLiteral("FPU"), names && names->fpu ? QLatin1String(names->fpu) : fpuType.toLower());
    if (names && names->fpu2) {
        macros.insert(QStringLiteral("FPU2"), QLatin1String(names->fpu2));
        macros.insert(QStringLiteral("FPU3"), QLatin1String(names->fpu3));
    }
    macros.insert(QStringLiteral("Endian"), value(element, armEndian, configuration).toLower());

    const QString libraryArchitectureValue = value(element, armLibraryArchitecture, configuration);
    // From here on the suffix follows the library architecture, which may differ from the
    // element's own; Arch and Arch2 above keep the latter.
    const ARMArchitecture libraryArch = libraryArchitectureValue == QLatin1String("Default")
                                            ? arch
                                            : armArchitectureFromName(libraryArchitectureValue);
    const QString word = libraryArchitectureWord(libraryArch);
    macros.insert(QStringLiteral("LibArch"), word);
    QString suffix = QLatin1Char('_') + word;
    // v7R needs the ARM instruction set as well, because ARMv7-R always has the divide
    // instructions in Thumb and they are optional just in ARM state.
    if (isYes(element, armV7HasDivideInstructions, configuration) &&
        (libraryArch == v7A || (libraryArch == v7R && libraryISA == QLatin1String("ARM"))))
        suffix += QLatin1String("_idiv");
    if (libraryArch == v8M_Mainline && isYes(element, armV8MHasDsp, configuration))
        suffix += QLatin1String("_dsp");

    const QString fpABI = effectiveFPABI(element, configuration, libraryArch);
    if (fpABI == QLatin1String("SoftFP") || fpABI == QLatin1String("Hard")) {
        // An unlisted FPU type adds no FPU part, yet "_hard" can still follow.
        if (names && names->libraryPart)
            suffix += QLatin1String(names->libraryPart);
        if (fpABI == QLatin1String("Hard"))
            suffix += QLatin1String("_hard");
        macros.insert(QStringLiteral("FPABI"), fpABI.toLower());
    } else {
        // Replaces the FPU value inserted earlier, so this must stay after that insert. FPU2 and
        // FPU3 keep what the FPU type gave them.
        macros.insert(QStringLiteral("FPU"), QStringLiteral("vfp"));
        macros.insert(QStringLiteral("FPABI"), QStringLiteral("soft"));
    }
    // The condition covers the whole "||" expression: an M-profile library is "_t" whatever the
    // instruction set says, as those cores run Thumb code only.
    suffix += armArchitectureIsMProfile(libraryArch) || libraryISA != QLatin1String("ARM") ? QLatin1String("_t")
                                                                                          : QLatin1String("_a");
    const QString endian = endianness(element, configuration) ? QStringLiteral("_be") : QStringLiteral("_le");
    suffix += endian;
    macros.insert(QStringLiteral("LibEndianExt"), endian);
    suffix += QLatin1String("_eabi");
    if (small)
        suffix += QLatin1String("_small");
    if (ownerValue(element, "gcc_wchar_size", configuration) == QLatin1String("16-Bit"))
        suffix += QLatin1String("_swc");
    if (ownerValue(element, "gcc_short_enum", configuration) == QLatin1String("Int Size"))
        suffix += QLatin1String("_ienum");
    // A little-endian v7EM with FPv4-SP-D16, the Hard ABI and small libraries ends as
    // "_v7em_fpv4_sp_d16_hard_t_le_eabi_small", if the wchar and enum options add nothing.
    macros.insert(QStringLiteral("LibExt"), suffix);

    // A DeviceName already in the map wins over the property.
    if (!macros.contains(QStringLiteral("DeviceName")))
        macros.insert(QStringLiteral("DeviceName"),
                      system.replaceMacros(macros, value(element, armTargetDeviceName, configuration), false, false));
    definePrefix();
}
