// The "Debug" register view of the Cortex-A/R layer: the debug component's registers by number,
// with the fields of identification, power and the breakpoint and watchpoint pairs.
#include "ARMv7ARDebugInterface.h"

#include "RegisterViewFields.h"

using namespace RegisterViewFields;

// Rebuilds the list from nothing: first the registers listed for every core, then as many
// breakpoint and watchpoint pairs as DBGDIDR reports. Status and identification registers are
// entered as read-only, as is DBGDRCR, through which the layer itself requests halts. DBGDSCR, the
// transfer registers and the lock registers are not listed.
void ARMv7ARDebugInterface::buildRegisterView()
{
    DebuggerRegisterList &view = debugRegisters;
    view.clear();
    auto add = [&](uint32_t number, const QString &name, const Fields &f = {}, int access = DebuggerRegister::ReadWrite) {
        addDebuggerRegister(view, number, name, access, 4, f, false, 0);
    };
    add(DBGDIDR, "DBGDIDR",
        fields({{"Revision", 0, 3}, {"Variant", 4, 7}, bit("SE_imp", 12), bit("PCSR_imp", 13), bit("nSUHD_imp", 14),
                bit("DEVID_imp", 15), {"Version", 16, 19}, {"CTX_CMPs", 20, 23}, {"BRPs", 24, 27}, {"WRPs", 28, 31}}),
        DebuggerRegister::ReadOnly);
    for (const auto &[number, name] : {std::pair<uint32_t, const char *>{DBGWFAR, "DBGWFAR"}, {DBGVCR, "DBGVCR"},
                                       {DBGECR, "DBGECR"}, {DBGDSCCR, "DBGDSCCR"}, {DBGDSMCR, "DBGDSMCR"}})
        add(number, name);
    for (const auto &[number, name] : {std::pair<uint32_t, const char *>{DBGDRCR, "DBGDRCR"}, {DBGEACR, "DBGEACR"},
                                       {DBGPCSR, "DBGPCSR"}, {DBGCIDSR, "DBGCIDSR"}})
        add(number, name, {}, DebuggerRegister::ReadOnly);
    add(DBGPRCR, "DBGPRCR", fields({bit("CORENPDRQ", 0), bit("CWRR", 1), bit("HCWR", 2)}));
    add(DBGPRSR, "DBGPRSR", fields({bit("PU", 0), bit("SPD", 1), bit("SR", 3), bit("HALTED", 4)}),
        DebuggerRegister::ReadOnly);
    uint32_t id = 0;
    // If the read fails, the view keeps the entries above and simply has no pairs.
    if (!readCoreDebugRegister(DBGDIDR, id))
        return;
    const Fields breakpointControl =
        fields({bit("E", 0),
                {"PMC", 1, 2,
                 values({{0, "User,System,Supervisor"}, {1, "System,Supervisor,IRQ,FIQ,Abort,Undef"}, {2, "User"},
                         {3, "Any"}})},
                {"BAS", 5, 8}, bit("HMC", 13), {"SSC", 14, 15}, {"LBN", 16, 19}, {"BT", 20, 23}});
    // The field holds the count less one, hence the inclusive bound: 5 lists pairs 0 to 5.
    for (uint32_t n = 0; n <= (id >> 24 & 0xF); ++n) {
        add(DBGBVR + n, QString("DBGBVR%1").arg(n));
        add(DBGBCR + n, QString("DBGBCR%1").arg(n), breakpointControl);
    }
    // The byte select field is eight bits wide here, against four for breakpoints, so a watchpoint
    // can pick bytes within a doubleword.
    const Fields watchpointControl =
        fields({bit("E", 0), {"PAC", 1, 2, values({{1, "System,Supervisor,IRQ,FIQ,Abort,Undef"}, {2, "User"}, {3, "Any"}})},
                {"LSC", 3, 4, values({{1, "Load"}, {2, "Store"}, {3, "Load/Store"}})}, {"BAS", 5, 12}, {"SSC", 14, 15},
                {"LBN", 16, 19}, bit("WT", 20), {"MASK", 24, 28}});
    for (uint32_t n = 0; n <= (id >> 28); ++n) {
        add(DBGWVR + n, QString("DBGWVR%1").arg(n));
        add(DBGWCR + n, QString("DBGWCR%1").arg(n), watchpointControl);
    }
}
