/*
 * Answers lookups about ARM architectures and cores from three constant tables indexed directly by
 * enumerator value. The name searches walk the same tables the other way and fall back to the
 * unknown enumerator 0. Reads by enumerator check the upper bound first, so an out-of-range number
 * yields "error", an unknown value or a null text. The yes/no queries on cores use no table: they
 * compare enumerators, some as ranges, and so depend on the order in the header.
 */
#include "ARMArchitecture.h"

namespace {
struct ArchitectureEntry
{
    const char *name;
    const char *march;
};

// Indexed by ARMArchitecture, so the rows must follow the enum's order: v7EM is 7 and reads
// "armv7e-m". A new architecture needs a row here and one in kDefaultCores.
const ArchitectureEntry kArchitectures[] = {
    {"unknownArchitecture", "error"}, {"v4T", "armv4t"},
    {"v5TE", "armv5te"},              {"v6", "armv6"},
    {"v6T2", "armv6t2"},              {"v6M", "armv6-m"},
    {"v7M", "armv7-m"},               {"v7EM", "armv7e-m"},
    {"v7R", "armv7-r"},               {"v7A", "armv7-a"},
    {"v8A", "armv8-a"},               {"v8R", "armv8-r"},
    {"v8M_Baseline", "armv8-m.base"}, {"v8M_Mainline", "armv8-m.main"},
    {"v8.1M_Mainline", "armv8.1-m.main"},
};

struct CoreEntry
{
    const char *name;
    ARMArchitecture architecture;
    const char *fpu;
};

// Indexed by ARMCoreType, again in enum order; a missing row would shift the answers for the cores
// behind it and let lastARMCoreType read past the end.
const CoreEntry kCores[] = {
    {"unknownCoreType", unknownArchitecture, nullptr},
    {"ARM7TDMI", v4T, nullptr},
    {"ARM7TDMI-S", v4T, nullptr},
    {"ARM720T", v4T, nullptr},
    {"ARM920T", v4T, nullptr},
    {"ARM946E-S", v5TE, nullptr},
    {"ARM966E-S", v5TE, nullptr},
    {"ARM968E-S", v5TE, nullptr},
    {"ARM926EJ-S", v5TE, nullptr},
    {"ARM1136J-S", v6, nullptr},
    {"ARM1136JF-S", v6, "VFP"},
    {"ARM1176JZ-S", v6, nullptr},
    {"ARM1176JZF-S", v6, "VFP"},
    {"Cortex-M0", v6M, nullptr},
    {"Cortex-M0+", v6M, nullptr},
    {"Cortex-M1", v6M, nullptr},
    {"Cortex-M23", v8M_Baseline, nullptr},
    {"Cortex-M3", v7M, nullptr},
    {"Cortex-M33", v8M_Mainline, "FPv5-SP-D16"},
    {"Cortex-M4", v7EM, "FPv4-SP-D16"},
    {"Cortex-M55", v8_1M_Mainline, "FPv5-SP-D16"},
    {"Cortex-M7", v7EM, "FPv5-SP-D16"},
    {"Cortex-M85", v8_1M_Mainline, "FPv5-D16"},
    {"Cortex-R4", v7R, "VFPv3-D16"},
    {"Cortex-R4F", v7R, "VFPv3-D16"},
    {"Cortex-R5", v7R, "VFPv3-D16"},
    {"Cortex-R7", v7R, "VFPv3-D16"},
    {"Cortex-R8", v7R, "VFPv3-D16"},
    {"Cortex-R52", v8R, "FPv5-SP-D16"},
    {"Cortex-A5", v7A, "VFPv4-D16"},
    {"Cortex-A7", v7A, "VFPv4-D16"},
    {"Cortex-A8", v7A, "VFPv3-D32"},
    {"Cortex-A9", v7A, "VFPv3-D32"},
    {"Cortex-A15", v7A, "VFPv4-D32"},
    {"Cortex-A17", v7A, "VFPv4-D32"},
    {"Cortex-A32", v8A, "FP-ARMv8"},
    {"Cortex-A35", v8A, "FP-ARMv8"},
    {"Cortex-A53", v8A, "FP-ARMv8"},
    {"Cortex-A55", v8A, nullptr},
    {"Cortex-A57", v8A, "FP-ARMv8"},
    {"Cortex-A72", v8A, "FP-ARMv8"},
    {"Cortex-A73", v8A, "FP-ARMv8"},
    {"Cortex-A75", v8A, "FP-ARMv8"},
    {"XScale", v5TE, nullptr},
};

// Also indexed by architecture. The mapping does not always reverse: v6T2 gives ARM1136J_S, whose
// own architecture in kCores is v6.
const ARMCoreType kDefaultCores[] = {unknownCoreType, ARM7TDMI_S, ARM926EJ_S, ARM1136J_S, ARM1136J_S,
                                     Cortex_M0,       Cortex_M3,  Cortex_M4,  Cortex_R5,  Cortex_A7,
                                     Cortex_A53,      Cortex_R52, Cortex_M23, Cortex_M33, Cortex_M55};

// One comparison is enough, as the enum's underlying type is unsigned and has no negative values.
bool knownCore(ARMCoreType core)
{
    return core <= lastARMCoreType;
}
}

QString armArchitectureName(ARMArchitecture architecture)
{
    return QLatin1String(architecture <= lastARMArchitecture ? kArchitectures[architecture].name : "error");
}

ARMArchitecture armArchitectureFromName(const QString &name)
{
    for (unsigned value = v4T; value <= lastARMArchitecture; ++value) {
        const QString known = QLatin1String(kArchitectures[value].name);
        // "v7em" is accepted beside "v7EM", but "V7EM" is not, since the known name is lowered and
        // the argument is not.
        if (name == known || name == known.toLower())
            return ARMArchitecture(value);
    }
    return unknownArchitecture;
}

QString armArchitectureMarchName(ARMArchitecture architecture, bool hardwareDivide)
{
    // Plain "armv7-r" does not let GCC use divides in ARM state; the suffix adds them. For v7A the
    // whole name changes instead.
    if (hardwareDivide && architecture == v7R)
        return QStringLiteral("armv7-r+idiv");
    if (hardwareDivide && architecture == v7A)
        return QStringLiteral("armv7ve");
    return QLatin1String(architecture <= lastARMArchitecture ? kArchitectures[architecture].march : "error");
}

ARMCoreType armArchitectureDefaultCore(ARMArchitecture architecture)
{
    return architecture <= lastARMArchitecture ? kDefaultCores[architecture] : unknownCoreType;
}

bool armArchitectureIsMProfile(ARMArchitecture architecture)
{
    switch (architecture) {
    case v6M:
    case v7M:
    case v7EM:
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline:
        return true;
    default:
        return false;
    }
}

bool armArchitectureHasARMState(ARMArchitecture architecture)
{
    // unknownArchitecture counts as having ARM state too.
    return !armArchitectureIsMProfile(architecture);
}

bool armArchitectureIsMainlineM(ARMArchitecture architecture)
{
    return armArchitectureIsMProfile(architecture) && architecture != v6M && architecture != v8M_Baseline;
}

QString armCoreName(ARMCoreType core)
{
    return QLatin1String(knownCore(core) ? kCores[core].name : "error");
}

ARMCoreType armCoreFromName(const QString &name)
{
    for (unsigned value = ARM7TDMI; value <= lastARMCoreType; ++value)
        if (name == QLatin1String(kCores[value].name))
            return ARMCoreType(value);
    return unknownCoreType;
}

QString armCoreMcpuName(ARMCoreType core)
{
    // Lowering the table name would give "cortex-m0+", which is not the spelling GCC takes.
    return core == Cortex_M0plus ? QStringLiteral("cortex-m0plus") : armCoreName(core).toLower();
}

ARMArchitecture armCoreArchitecture(ARMCoreType core)
{
    return knownCore(core) ? kCores[core].architecture : unknownArchitecture;
}

QString armCoreFpuName(ARMCoreType core)
{
    return knownCore(core) && kCores[core].fpu ? QLatin1String(kCores[core].fpu) : QString();
}

bool armCoreIsNotMProfileOrXScale(ARMCoreType core)
{
    // Relies on Cortex_M0 to Cortex_M85 being contiguous in the enum. unknownCoreType gives true.
    return !((core >= Cortex_M0 && core <= Cortex_M85) || core == XScale);
}

bool armCoreIsV8M(ARMCoreType core)
{
    // Listed singly because v7 cores sit between these in the enum, such as Cortex_M3 between
    // Cortex_M23 and Cortex_M33.
    return core == Cortex_M23 || core == Cortex_M33 || core == Cortex_M55 || core == Cortex_M85;
}

bool armCoreIsV8_1M(ARMCoreType core)
{
    return core == Cortex_M55 || core == Cortex_M85;
}

bool armCoreIsV8AR(ARMCoreType core)
{
    return core == Cortex_R52 || (core >= Cortex_A32 && core <= Cortex_A57);
}

bool armCoreHasMMU(ARMCoreType core)
{
    // The early cores are named one by one because ARM946E_S, ARM966E_S and ARM968E_S, which are
    // left out, lie between ARM920T and ARM926EJ_S.
    return core == ARM720T || core == ARM920T || core == ARM926EJ_S || (core >= ARM1136J_S && core <= ARM1176JZF_S) ||
           (core >= Cortex_A5 && core <= Cortex_A75) || core == XScale;
}
