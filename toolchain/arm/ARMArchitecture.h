#pragma once
// The ARM architecture and core enumerations shared by the project system, the ELF reader, the
// target interfaces and the debugger, with their names and the compilers' "-march="/"-mcpu=" names.
#include <QString>

enum ARMArchitecture : unsigned {
    unknownArchitecture = 0,
    v4T,
    v5TE,
    v6,
    v6T2,
    v6M,
    v7M,
    v7EM,
    v7R,
    v7A,
    v8A,
    v8R,
    v8M_Baseline,
    v8M_Mainline,
    v8_1M_Mainline,
    lastARMArchitecture = v8_1M_Mainline
};

enum ARMCoreType : unsigned {
    unknownCoreType = 0,
    ARM7TDMI,
    ARM7TDMI_S,
    ARM720T,
    ARM920T,
    ARM946E_S,
    ARM966E_S,
    ARM968E_S,
    ARM926EJ_S,
    ARM1136J_S,
    ARM1136JF_S,
    ARM1176JZ_S,
    ARM1176JZF_S,
    Cortex_M0,
    Cortex_M0plus,
    Cortex_M1,
    Cortex_M23,
    Cortex_M3,
    Cortex_M33,
    Cortex_M4,
    Cortex_M55,
    Cortex_M7,
    Cortex_M85,
    Cortex_R4,
    Cortex_R4F,
    Cortex_R5,
    Cortex_R7,
    Cortex_R8,
    Cortex_R52,
    Cortex_A5,
    Cortex_A7,
    Cortex_A8,
    Cortex_A9,
    Cortex_A15,
    Cortex_A17,
    Cortex_A32,
    Cortex_A35,
    Cortex_A53,
    Cortex_A55,
    Cortex_A57,
    Cortex_A72,
    Cortex_A73,
    Cortex_A75,
    XScale,
    lastARMCoreType = XScale
};

// "v4T" ... "v8.1M_Mainline"; "unknownArchitecture" for 0 and "error" above 14.
QString armArchitectureName(ARMArchitecture architecture);
// A name exactly, or its all-lower-case spelling; anything else is unknownArchitecture.
ARMArchitecture armArchitectureFromName(const QString &name);
// "armv7-m", "armv7-r+idiv"...; the divide flag matters for v7R and v7A only; "error" for 0 and above 14.
QString armArchitectureMarchName(ARMArchitecture architecture, bool hardwareDivide);
ARMCoreType armArchitectureDefaultCore(ARMArchitecture architecture);
// False for the M profile only (values above 14 included in the true side).
bool armArchitectureHasARMState(ARMArchitecture architecture);
bool armArchitectureIsMProfile(ARMArchitecture architecture);
// v7M, v7EM, v8M_Mainline, v8.1M_Mainline.
bool armArchitectureIsMainlineM(ARMArchitecture architecture);

// "ARM7TDMI" ... "XScale"; "unknownCoreType" for 0 and "error" above 43.
QString armCoreName(ARMCoreType core);
// Exact, case-sensitive names only; anything else is unknownCoreType.
ARMCoreType armCoreFromName(const QString &name);
// Lower-case core name, "cortex-m0plus" for Cortex-M0+, "error" above 43.
QString armCoreMcpuName(ARMCoreType core);
ARMArchitecture armCoreArchitecture(ARMCoreType core);
// The FPU the core is usually built with ("FPv4-SP-D16"...), a null text for none.
QString armCoreFpuName(ARMCoreType core);

bool armCoreIsNotMProfileOrXScale(ARMCoreType core);
bool armCoreIsV8M(ARMCoreType core);
bool armCoreIsV8_1M(ARMCoreType core);
bool armCoreIsV8AR(ARMCoreType core);
bool armCoreHasMMU(ARMCoreType core);
