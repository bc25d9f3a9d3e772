#include "ARMArchitecture.h"

namespace {

struct ArchitectureRow
{
    const char *name;
    const char *lowerName;
    const char *march;
    const char *marchWithDivide;
    ARMCoreType defaultCore;
};

const ArchitectureRow architectures[] = {
    {"unknownArchitecture", nullptr, "error", "error", unknownCoreType},
    {"v4T", "v4t", "armv4t", "armv4t", ARM7TDMI_S},
    {"v5TE", "v5te", "armv5te", "armv5te", ARM926EJ_S},
    {"v6", "v6", "armv6", "armv6", ARM1136J_S},
    {"v6T2", "v6t2", "armv6t2", "armv6t2", ARM1136J_S},
    {"v6M", "v6m", "armv6-m", "armv6-m", Cortex_M0},
    {"v7M", "v7m", "armv7-m", "armv7-m", Cortex_M3},
    {"v7EM", "v7em", "armv7e-m", "armv7e-m", Cortex_M4},
    {"v7R", "v7r", "armv7-r", "armv7-r+idiv", Cortex_R5},
    {"v7A", "v7a", "armv7-a", "armv7ve", Cortex_A7},
    {"v8A", "v8a", "armv8-a", "armv8-a", Cortex_A53},
    {"v8R", "v8r", "armv8-r", "armv8-r", Cortex_R52},
    {"v8M_Baseline", "v8m_baseline", "armv8-m.base", "armv8-m.base", Cortex_M23},
    {"v8M_Mainline", "v8m_mainline", "armv8-m.main", "armv8-m.main", Cortex_M33},
    {"v8.1M_Mainline", "v8.1m_mainline", "armv8.1-m.main", "armv8.1-m.main", Cortex_M55},
};

struct CoreRow
{
    const char *name;
    ARMArchitecture architecture;
    const char *fpu;
};

const CoreRow cores[] = {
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

bool knownArchitecture(ARMArchitecture a)
{
    return a <= lastARMArchitecture;
}

bool knownCore(ARMCoreType c)
{
    return c <= lastARMCoreType;
}

} // namespace

QString armArchitectureName(ARMArchitecture architecture)
{
    return QLatin1String(knownArchitecture(architecture) ? architectures[architecture].name : "error");
}

ARMArchitecture armArchitectureFromName(const QString &name)
{
    for (unsigned a = 1; a <= lastARMArchitecture; ++a)
        if (name == QLatin1String(architectures[a].name) || name == QLatin1String(architectures[a].lowerName))
            return ARMArchitecture(a);
    return unknownArchitecture;
}

QString armArchitectureMarchName(ARMArchitecture architecture, bool hardwareDivide)
{
    if (!knownArchitecture(architecture))
        return QStringLiteral("error");
    const ArchitectureRow &row = architectures[architecture];
    return QLatin1String(hardwareDivide ? row.marchWithDivide : row.march);
}

ARMCoreType armArchitectureDefaultCore(ARMArchitecture architecture)
{
    return knownArchitecture(architecture) ? architectures[architecture].defaultCore : unknownCoreType;
}

bool armArchitectureIsMProfile(ARMArchitecture architecture)
{
    switch (architecture) {
    case v6M:
    case v7M:
    case v7EM:
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline: return true;
    default: return false;
    }
}

bool armArchitectureHasARMState(ARMArchitecture architecture)
{
    return !armArchitectureIsMProfile(architecture);
}

bool armArchitectureIsMainlineM(ARMArchitecture architecture)
{
    return architecture == v7M || architecture == v7EM || architecture == v8M_Mainline ||
           architecture == v8_1M_Mainline;
}

QString armCoreName(ARMCoreType core)
{
    return QLatin1String(knownCore(core) ? cores[core].name : "error");
}

ARMCoreType armCoreFromName(const QString &name)
{
    for (unsigned c = 1; c <= lastARMCoreType; ++c)
        if (name == QLatin1String(cores[c].name))
            return ARMCoreType(c);
    return unknownCoreType;
}

QString armCoreMcpuName(ARMCoreType core)
{
    return core == Cortex_M0plus ? QStringLiteral("cortex-m0plus") : armCoreName(core).toLower();
}

ARMArchitecture armCoreArchitecture(ARMCoreType core)
{
    return knownCore(core) ? cores[core].architecture : unknownArchitecture;
}

QString armCoreFpuName(ARMCoreType core)
{
    return knownCore(core) && cores[core].fpu ? QString::fromLatin1(cores[core].fpu) : QString();
}

bool armCoreIsNotMProfileOrXScale(ARMCoreType core)
{
    return !((core >= Cortex_M0 && core <= Cortex_M85) || core == XScale);
}

bool armCoreIsV8M(ARMCoreType core)
{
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
    return core == ARM720T || core == ARM920T || core == ARM926EJ_S || (core >= ARM1136J_S && core <= ARM1176JZF_S) ||
           (core >= Cortex_A5 && core <= Cortex_A75) || core == XScale;
}
